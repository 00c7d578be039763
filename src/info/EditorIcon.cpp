/*
 * Paints the editor's icon in code, so no image resource is loaded. The shapes are drawn from back
 * to front on a true-colour picture, with colours taken by index from one palette, and the result
 * is then converted to an indexed image with that same palette.
 */
#include "EditorIcon.h"

#include <QPainter>
#include <QPolygon>

namespace quilbo::info {
namespace {

// The 16-colour palette: black, the eight dark colours, grey, then the bright ones.
QList<QRgb> sixteenColours() {
    // The positions matter: the constants in editorIcon() are indexes into this list, such as 2
    // for (0, 128, 0).
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

} // namespace

QImage editorIcon() {
    const QList<QRgb> colours = sixteenColours();
    const auto colour = [&colours](int index) { return QColor::fromRgb(colours[index]); };
    constexpr int kGreen = 2, kOlive = 3, kNavy = 4, kMaroon = 1, kYellow = 11, kWhite = 15,
                  kBlack = 0, kRed = 9, kSilver = 7;

    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(colour(kNavy));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false); // no blended colours

    // the pitch
    painter.setPen(Qt::NoPen);
    // Without a pen a rectangle covers exactly its width and height: the grass fills rows 22 to
    // 31, and the strip columns 10 to 21.
    painter.setBrush(colour(kGreen));
    painter.drawRect(0, 22, 32, 10);
    painter.setBrush(colour(kOlive));
    painter.drawRect(10, 22, 12, 10);

    // the stumps and bails
    painter.setBrush(colour(kWhite));
    // Each stump is two pixels wide, which leaves columns 14 and 17 free between them. They cover
    // rows 12 to 23 and so stand two rows deep in the pitch.
    for (int x : {12, 15, 18})
        painter.drawRect(x, 12, 2, 12);
    painter.drawRect(12, 11, 8, 1);

    // the bat, leaning over the stumps
    const QPolygon blade({QPoint(3, 19), QPoint(7, 21), QPoint(17, 6), QPoint(13, 4)});
    painter.setBrush(colour(kYellow));
    painter.setPen(colour(kBlack));
    painter.drawPolygon(blade);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour(kMaroon));
    const QPolygon handle({QPoint(15, 4), QPoint(17, 5), QPoint(21, 0), QPoint(19, -1)});
    painter.drawPolygon(handle);

    // the ball, with its seam
    painter.setBrush(colour(kRed));
    painter.setPen(colour(kBlack));
    painter.drawEllipse(22, 13, 8, 8);
    painter.setPen(colour(kSilver));
    painter.drawLine(24, 15, 28, 19);
    painter.end();

    // Every colour painted is in the table and none is blended, so each pixel finds its exact
    // entry.
    return picture.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither);
}

} // namespace quilbo::info
