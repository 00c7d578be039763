/*
 * Draws the main window's banners, pointer and icon with QPainter, and turns a finished picture
 * into the bytes of an artwork file. Each picture starts as a transparent image from blankImage()
 * and is painted from back to front, with the stumps and the ball as shared parts. Both icon
 * functions end in drawWindowIcon(), so the icon has one drawing for all its sizes. Painting works
 * in ARGB32; storedPixels() changes to the stored format at the end.
 */
#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace quilbo::mainwindow {
namespace {

const QColor kPitchGreen(46, 125, 50);
const QColor kDeepGreen(27, 80, 32);
const QColor kBallRed(183, 28, 28);
const QColor kWillow(236, 214, 160);

// The highlight sits a third of the radius up and left of the centre. Pen widths follow the radius
// but stay at least 1: radius 24 gives an outline of 3, radius 7 would give 0.875 and gets 1. Pen
// and brush are left changed for the caller.
void paintBall(QPainter& painter, QPointF centre, qreal radius) {
    QRadialGradient shine(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    shine.setColorAt(0, kBallRed.lighter(150));
    shine.setColorAt(1, kBallRed.darker(130));
    painter.setPen(QPen(kBallRed.darker(200), qMax<qreal>(1, radius / 8)));
    painter.setBrush(shine);
    painter.drawEllipse(centre, radius, radius);
    // the seam
    painter.setPen(QPen(QColor(250, 240, 220), qMax<qreal>(1, radius / 7)));
    painter.setBrush(Qt::NoBrush);
    // drawArc() counts sixteenths of a degree, anticlockwise from three o'clock. Starting at 90
    // degrees and spanning 180 draws the left half of a narrow ellipse, from the top of the ball
    // to its bottom.
    painter.drawArc(
        QRectF(centre.x() - radius * 0.45, centre.y() - radius, radius * 0.9, radius * 2), 90 * 16,
        180 * 16);
}

// Five equal columns hold three stumps and two gaps: a box 34 wide gives columns of 6.8 and stumps
// at 0, 13.6 and 27.2. The top 6.8 is kept for the two bails, which are 3.4 high and 2 apart.
void paintStumps(QPainter& painter, QRectF box) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kWillow);
    const qreal stumpWidth = box.width() / 5;
    for (int i = 0; i < 3; ++i)
        painter.drawRoundedRect(QRectF(box.left() + i * 2 * stumpWidth, box.top() + stumpWidth,
                                       stumpWidth, box.height() - stumpWidth),
                                2, 2);
    painter.setBrush(kWillow.darker(115));
    painter.drawRect(QRectF(box.left(), box.top(), box.width() / 2 - 1, stumpWidth / 2));
    painter.drawRect(QRectF(box.center().x() + 1, box.top(), box.width() / 2 - 1, stumpWidth / 2));
}

QImage blankImage(QSize size) {
    // A new QImage has undefined pixels, so it must be filled before anything is painted with
    // transparency.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage paintFirstBanner() {
    QImage image = blankImage(kFirstBannerSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient grass(0, 0, 0, kFirstBannerSize.height());
    grass.setColorAt(0, kPitchGreen.lighter(120));
    grass.setColorAt(1, kDeepGreen);
    painter.fillRect(image.rect(), grass);
    // mown stripes
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 18));
    // The stripes start at 0, 60 and so on up to 360, each 30 wide, so the last one ends at 390 of
    // 400.
    for (int x = 0; x < kFirstBannerSize.width(); x += 60)
        painter.drawRect(x, 0, 30, kFirstBannerSize.height());
    paintStumps(painter, QRectF(22, 22, 34, 60));
    paintBall(painter, QPointF(360, 50), 24);
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels keeps the lettering independent of the image's dots per inch.
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    // The shadow goes first, 2 pixels right of and below the white text that then covers most of
    // it.
    painter.setPen(QColor(0, 0, 0, 90));
    painter.drawText(QRectF(72, 12, 260, 60), Qt::AlignCenter, QStringLiteral("QUILBO"));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(70, 10, 260, 60), Qt::AlignCenter, QStringLiteral("QUILBO"));
    font.setPixelSize(16);
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(kWillow);
    painter.drawText(QRectF(70, 64, 260, 26), Qt::AlignCenter,
                     QStringLiteral("cricket management"));
    return image;
}

QImage paintSecondBanner() {
    QImage image = blankImage(kSecondBannerSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kSecondBannerSize.height());
    sky.setColorAt(0, QColor(144, 202, 249));
    // Two stops this close make a sharp horizon: on 135 rows they fall at about 74 and 76, where
    // the pitch begins.
    sky.setColorAt(0.55, QColor(227, 242, 253));
    sky.setColorAt(0.56, kPitchGreen);
    sky.setColorAt(1, kDeepGreen);
    painter.fillRect(image.rect(), sky);
    // the pitch, in perspective
    QPainterPath pitch;
    // The far edge is 40 wide and the near edge 100, both centred on x = 135, the middle of the
    // banner.
    pitch.moveTo(115, 76);
    pitch.lineTo(155, 76);
    pitch.lineTo(185, 135);
    pitch.lineTo(85, 135);
    pitch.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(205, 180, 120));
    painter.drawPath(pitch);
    paintStumps(painter, QRectF(124, 58, 22, 36));
    // a bat leaning on the stumps
    painter.save();
    // The bat is drawn upright above the origin, then moved and turned 25 degrees anticlockwise,
    // so it leans left towards the stumps. restore() brings back the plain coordinates for the
    // ball and the title.
    painter.translate(200, 120);
    painter.rotate(-25);
    painter.setBrush(kWillow);
    painter.setPen(QPen(kWillow.darker(140), 1));
    painter.drawRoundedRect(QRectF(-9, -60, 18, 60), 4, 4);
    painter.setBrush(QColor(60, 60, 60));
    painter.drawRoundedRect(QRectF(-3, -84, 6, 26), 2, 2);
    painter.restore();
    paintBall(painter, QPointF(60, 108), 12);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(13, 71, 161));
    painter.drawText(QRectF(0, 8, kSecondBannerSize.width(), 34), Qt::AlignCenter,
                     QStringLiteral("Cricket pages"));
    return image;
}

QImage paintPointer() {
    QImage image = blankImage(kPointerSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    // The tip must stay at kPointerHotSpot, or clicks would land beside it.
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 22);
    arrow.lineTo(6, 17);
    arrow.lineTo(10, 26);
    arrow.lineTo(14, 24);
    arrow.lineTo(10, 16);
    arrow.lineTo(17, 16);
    arrow.closeSubpath();
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::white);
    painter.drawPath(arrow);
    paintBall(painter, QPointF(24, 24), 7);
    painter.end();
    return image;
}

void drawWindowIcon(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPitchGreen);
    painter.drawRoundedRect(QRectF(0, 0, 32, 32), 6, 6);
    paintStumps(painter, QRectF(4, 5, 11, 22));
    paintBall(painter, QPointF(22, 19), 8);
}

QImage paintWindowIcon() {
    return paintWindowIconAt(kIconSize.width());
}

// The drawing is 32 units wide, so side 64 scales it by 2. The side must be above zero, since an
// image without a size cannot be painted on.
QImage paintWindowIconAt(int side) {
    QImage image = blankImage(QSize(side, side));
    QPainter painter(&image);
    if (side != kIconSize.width())
        painter.scale(qreal(side) / kIconSize.width(), qreal(side) / kIconSize.height());
    drawWindowIcon(painter);
    painter.end();
    return image;
}

// Rows are copied one by one, without any padding between them: 400 x 100 pixels give 160000
// bytes, the size that loadPicture() checks for.
QByteArray storedPixels(const QImage& picture) {
    const QImage stored = picture.convertToFormat(kStoredFormat);
    QByteArray pixels;
    for (int y = 0; y < stored.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(stored.constScanLine(y)),
                      stored.width() * kBytesPerPixel);
    return pixels;
}

} // namespace quilbo::mainwindow
