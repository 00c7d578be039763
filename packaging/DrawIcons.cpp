// Draws the installed icons from the window icon's own drawing code:
//   quilbo-draw-icons DIR NAME SIZE...
// writes DIR/<SIZE>x<SIZE>/apps/NAME.png for each SIZE and DIR/scalable/apps/NAME.svg, the layout
// of the hicolor icon theme.
#include "main/Artwork.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QSvgGenerator>
#include <QTextStream>

namespace {

bool makeFolderFor(const QString& path) {
    return QDir().mkpath(QFileInfo(path).absolutePath());
}

bool writePng(const QString& path, int side) {
    return makeFolderFor(path) && quilbo::mainwindow::paintWindowIconAt(side).save(path, "PNG");
}

bool writeSvg(const QString& path, const QString& title) {
    if (!makeFolderFor(path))
        return false;
    const QSize side = quilbo::mainwindow::kIconSize;
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setTitle(title);
    svg.setSize(side);
    svg.setViewBox(QRect(QPoint(0, 0), side));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    // The icon has no text, but the generator writes the painter's font into every group; without
    // a font of some size Qt's own SVG reader warns about it.
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(16);
    painter.setFont(font);
    quilbo::mainwindow::drawWindowIcon(painter);
    return painter.end() && QFileInfo(path).size() > 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    QTextStream err(stderr);
    if (arguments.size() < 3) {
        err << "usage: quilbo-draw-icons DIR NAME SIZE...\n";
        return 2;
    }
    const QDir folder(arguments[0]);
    const QString& name = arguments[1];
    for (const QString& sizeText : arguments.mid(2)) {
        bool isNumber = false;
        const int side = sizeText.toInt(&isNumber);
        const QString path =
            folder.filePath(QStringLiteral("%1x%1/apps/%2.png").arg(sizeText, name));
        if (!isNumber || side <= 0 || !writePng(path, side)) {
            err << "could not write " << path << "\n";
            return 1;
        }
    }
    const QString svgPath = folder.filePath(QStringLiteral("scalable/apps/%1.svg").arg(name));
    if (!writeSvg(svgPath, QStringLiteral("QUILBO editor"))) {
        err << "could not write " << svgPath << "\n";
        return 1;
    }
    return 0;
}
