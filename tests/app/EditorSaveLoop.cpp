// A helper of tst_editor_save_kills: the editor on the game folder named by its one argument, as
// start-up opens it, saving with Ctrl+S again and again until it is killed. Each save gives the
// shown player the surname "P<n>" and the shown team the name "T<n>" through their boxes, so that
// a pair on disk tells which save wrote each file. Every message box is answered with its default
// button. It writes "ready PLAYER TEAM" (their numbers) once the window is shown, then the number
// of each save done.
#include "files/Settings.h"
#include "main/MainWindow.h"
#include "main/StartUp.h"
#include "support/Driver.h"
#include "ui/ControlTable.h"
#include "ui/Feedback.h"
#include "ui/RecordFields.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

using namespace quilbo;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (QApplication::arguments().size() != 2)
        return 2;
    ui::setMessageBoxHandler([](const ui::MessageBoxRequest& request) {
        return request.defaultButton == QMessageBox::NoButton ? QMessageBox::Ok
                                                              : request.defaultButton;
    });
    GameData data;
    GameEditor editor(data);
    const SettingsFile settings(QDir::tempPath() + QStringLiteral("/no-program"),
                                QDir::tempPath() + QStringLiteral("/no-config"));
    mainwindow::StartUpInputs inputs;
    inputs.commandLineDirectory = QApplication::arguments().at(1);
    const std::unique_ptr<mainwindow::MainWindow> window =
        mainwindow::startUp(editor, settings, inputs);
    if (!window)
        return 2;
    // Ctrl+S reaches the active window.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return 2;
    auto* surname = ui::control<QLineEdit>(window->clientArea(), ui::kSurnameControl.name);
    auto* teamName = ui::control<QLineEdit>(window->clientArea(), "Text1(8)");
    std::printf("ready %d %d\n", window->shownPlayerNumber().value_or(0),
                window->shownTeamNumber().value_or(0));
    std::fflush(stdout);
    for (int save = 1;; ++save) {
        test::typeOver(surname, QStringLiteral("P%1").arg(save));
        test::typeOver(teamName, QStringLiteral("T%1").arg(save));
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        std::printf("%d\n", save);
        std::fflush(stdout);
    }
}
