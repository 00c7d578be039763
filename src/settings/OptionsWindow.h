#pragma once

#include "files/Settings.h"
#include "model/GameData.h"
#include "ui/ControlTable.h"
#include "ui/MainWindowLinks.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QListWidgetItem;

namespace quilbo::settings {

// The places are twips in the window's client area, which is 4740 x 4485.
inline constexpr ui::ControlEntry kOptionsWindowControls[] = {
    {"Label2(1)", ui::ControlKind::Label, 180, 180, 3735, 315,
     "Set your Default QUILBO directory :-"},
    {"Label2(0)", ui::ControlKind::Label, 180, 480, 3735, 435,
     "Please note that the files Players.dat and teams.dat must be present in the directory."},
    {"Drive1", ui::ControlKind::DropDown, 180, 960, 1935, 315, nullptr},
    {"Dir1", ui::ControlKind::ListBox, 180, 1380, 2295, 2340, nullptr},
    {"File1", ui::ControlKind::ListBox, 2640, 1380, 2055, 2430, nullptr},
    {"Command1", ui::ControlKind::Button, 1620, 3960, 1455, 375, "OK"},
    {"Command2", ui::ControlKind::Button, 1620, 3960, 1455, 375, "OK"},
};
inline constexpr int kOptionsWindowWidth = 4740;
inline constexpr int kOptionsWindowHeight = 4485;

inline const QString kDataFilesFoundStatus =
    QStringLiteral("Files teams.dat and players.dat found in this directory.");
inline const QString kDataFilesNotFoundStatus =
    QStringLiteral("Files teams.dat and players.dat NOT found in current directory.");

// Where the user chooses the game directory, the one that holds teams.dat and players.dat.
// Dir1 lists the open folder's path from the root down and then its subfolders: a click only
// highlights a folder, a double click or Enter opens it, and the open folder is the one chosen.
class OptionsWindow : public QDialog {
    Q_OBJECT

public:
    enum class Mode {
        StartUp, // Command1: accepts a directory with both files, else the program ends
        Menu,    // Command2: accepts a directory with both files and reloads the game from it
    };

    // `mainWindow` is needed in menu mode only.
    OptionsWindow(Mode mode, GameData& data, const SettingsFile& settings,
                  ui::MainWindowReset* mainWindow, QWidget* owner);

    // Shows the window modally. Returns the accepted directory, having set data.dataDirectory
    // and written editor.dat; an empty string when the user closed the window or the chosen
    // directory lacked the files (after saying so).
    static QString chooseAtStartUp(QWidget* owner, GameData& data, const SettingsFile& settings);

    // Shows the window modally; an accepted directory is stored, the game is reloaded from it
    // and the main window shows it afresh. Closing the window changes nothing.
    static void openFromMenu(QWidget* owner, GameData& data, const SettingsFile& settings,
                             ui::MainWindowReset& mainWindow);

    // The folder Dir1 has open, as it reports it.
    QString chosenDirectory() const { return openDirectory_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillDriveList();
    void showDrive(const QString& rootPath);
    void chooseDrive(int index);
    void openDirectory(const QString& path);
    void openDirectoryEntry(QListWidgetItem* entry);
    void fillDirectoryList();
    void fillFileList();
    QStringList listedFileNames() const;
    void acceptAtStartUp();
    void acceptFromMenu();

    Mode mode_;
    GameData& data_;
    const SettingsFile& settings_;
    ui::MainWindowReset* mainWindow_;
    QString openDirectory_;
    QString shownDrive_;
};

} // namespace quilbo::settings
