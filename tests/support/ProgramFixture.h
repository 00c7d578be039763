#pragma once

#include "GameFixture.h"
#include "app/EditorWindows.h"
#include "files/GameDirectory.h"
#include "files/Settings.h"
#include "main/MainWindow.h"
#include "ui/AppStyle.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace quilbo::test {

// The editor as its program wires it, for the tests that drive it whole: a main window over the
// one game, the windows it opens, and editor.dat and the recent games in a folder of the test's
// own. A test class derives from it, starts it in init() and stops it in cleanup().
struct ProgramFixture {
    std::unique_ptr<QTemporaryDir> directory;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<QSettings> userSettings;
    std::unique_ptr<Game> game;
    std::unique_ptr<mainwindow::MainWindow> window;
    std::unique_ptr<app::EditorWindows> windows;

    // The program's style and font, and numbers in British English: once, in initTestCase().
    static void prepareApplication() {
        ui::applyApplicationStyle(*qApp);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    // An empty game in a main window that is not shown yet.
    bool startProgram() {
        directory = std::make_unique<QTemporaryDir>();
        if (!directory->isValid())
            return false;
        settings = std::make_unique<SettingsFile>(directory->filePath(QStringLiteral("program")),
                                                  directory->filePath(QStringLiteral("config")));
        userSettings = std::make_unique<QSettings>(directory->filePath(QStringLiteral("user.ini")),
                                                   QSettings::IniFormat);
        game = std::make_unique<Game>();
        window = std::make_unique<mainwindow::MainWindow>(*game->editor);
        windows =
            std::make_unique<app::EditorWindows>(*game->editor, *settings, *userSettings, *window);
        return true;
    }

    // The game in the main window, as start-up ends: the first group shown and the window shown
    // and active. The write-back timer is stopped: the tests write back when they mean to.
    bool showGame(GameData&& opened, const QString& title = {}, OpenedGame opening = {}) {
        game->editor->replaceGame(std::move(opened));
        window->gameOpened(std::move(opening));
        if (!title.isEmpty())
            window->setMainWindowTitle(title);
        window->showFirstGroupAfterReload();
        window->findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
        window->show();
        return QTest::qWaitForWindowActive(window.get());
    }

    // The game in `folder` opened and shown as start-up does.
    bool openGame(const QString& folder, const QString& title) {
        OpenedGame opening;
        std::unique_ptr<GameData> opened = openGameDirectory(folder, opening);
        return showGame(std::move(*opened), title, std::move(opening));
    }

    // In the order the program ends.
    void stopProgram() {
        windows.reset();
        window.reset();
        game.reset();
        userSettings.reset();
        settings.reset();
        directory.reset();
    }

    GameData& data() { return *game->data; }
};

} // namespace quilbo::test
