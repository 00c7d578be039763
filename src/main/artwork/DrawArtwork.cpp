// Draws the main window's pictures into the files the program shows: quilbo-draw-artwork DIR
// Run it after changing the paint functions and commit the files it writes; with --png it writes
// PNG files to look at instead.
#include "main/Artwork.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool png = arguments.contains(QStringLiteral("--png"));
    const QStringList folders =
        QStringList(arguments).filter(QRegularExpression(QStringLiteral("^[^-]")));
    if (folders.size() != 1) {
        QTextStream(stderr) << "usage: quilbo-draw-artwork [--png] DIR\n";
        return 2;
    }
    const QDir folder(folders.first());
    const std::pair<const char*, QImage> pictures[] = {
        {"banner1", quilbo::mainwindow::paintFirstBanner()},
        {"banner2", quilbo::mainwindow::paintSecondBanner()},
        {"pointer", quilbo::mainwindow::paintPointer()},
        {"icon", quilbo::mainwindow::paintWindowIcon()},
    };
    for (const auto& [name, picture] : pictures) {
        const QString path = folder.filePath(QString::fromLatin1(name) + (png ? ".png" : ".rgba"));
        QFile file(path);
        const bool written = png ? picture.save(path, "PNG")
                                 : file.open(QIODevice::WriteOnly) &&
                                       file.write(quilbo::mainwindow::storedPixels(picture)) ==
                                           picture.width() * picture.height() * 4;
        if (!written) {
            QTextStream(stderr) << "could not write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
