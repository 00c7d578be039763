// The yardstick for the editor's start-up: a bare Qt window of the main window's size showing one
// label, which costs the font system's start as the editor does. Runs until it is ended.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(576, 420);
    new QLabel(QStringLiteral("QUILBO editor"), &window);
    window.show();
    return app.exec();
}
