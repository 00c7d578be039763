// A bare Qt window of the main window's size: the yardstick for the editor's start-up. With
// --caption it shows one line of text, which costs the font system's start.
#include "startup_probe.h"

#include <QLabel>

int main(int argc, char* argv[]) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    QWidget window;
    window.resize(576, 420);
    if (argc > 1 && qstrcmp(argv[1], "--caption") == 0)
        new QLabel(QStringLiteral("QUILBO editor"), &window);
    QuitWhenShown quit(window, sinceMain);
    window.show();
    return app.exec();
}
