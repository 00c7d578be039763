#pragma once

#include "files/Settings.h"
#include "model/GameEditor.h"
#include "ui/MainWindowLinks.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace quilbo::settings {

class FirstStartGuide;

// The sample game that the start-up window offers: the folder it is installed in (empty when it
// is not installed) and where the user's own copy goes.
struct SampleGameOffer {
    QString installed;
    QString copy;
};

inline constexpr const char* kDataFilesFoundStatus = QT_TRANSLATE_NOOP(
    "quilbo::settings::OptionsWindow", "Files teams.dat and players.dat found in this directory.");
inline constexpr const char* kDataFilesNotFoundStatus =
    QT_TRANSLATE_NOOP("quilbo::settings::OptionsWindow",
                      "Files teams.dat and players.dat NOT found in current directory.");

// Where the user chooses the game directory, the one that holds teams.dat and players.dat.
// Dir1 lists the open folder's path from the root down and then its subfolders: a click only
// highlights a folder, a double click or Enter opens it, and the open folder is the one chosen.
// Browse… opens the folder chosen in the desktop's folder dialog as a double click would.
class OptionsWindow : public QDialog {
    Q_OBJECT

public:
    enum class Mode {
        StartUp, // Command1: accepts a directory with both files, else the program ends
        Menu,    // Command2: accepts a directory with both files and reloads the game from it
    };

    // `editor` and `mainWindow` are needed in menu mode only.
    OptionsWindow(Mode mode, GameEditor* editor, const SettingsFile& settings,
                  ui::MainWindowReset* mainWindow, QWidget* owner);

    // Shows the window modally. Returns the accepted directory, having written editor.dat; an
    // empty string when the user closed the window or the chosen directory lacked the files
    // (after saying so). With a sample game, the guide beside the window offers it: its copy is
    // then the accepted directory.
    static QString chooseAtStartUp(QWidget* owner, const SettingsFile& settings,
                                   const std::optional<SampleGameOffer>& sample = std::nullopt);

    // Shows the window modally; an accepted directory is stored, the game is reloaded from it
    // and the main window shows it afresh; true then. Closing the window changes nothing.
    static bool openFromMenu(QWidget* owner, GameEditor& editor, const SettingsFile& settings,
                             ui::MainWindowReset& mainWindow);

    // The folder Dir1 has open, as it reports it.
    QString chosenDirectory() const { return openDirectory_; }

    // Start-up mode: shows the guide beside the window whenever the window is shown.
    void offerSampleGame(const SampleGameOffer& sample);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Controls {
        QLabel* status = nullptr;
        QComboBox* drives = nullptr;
        QListWidget* directories = nullptr;
        QListWidget* files = nullptr;
        QPushButton* startUpOk = nullptr;
        QPushButton* menuOk = nullptr;
        QPushButton* browse = nullptr;
    };
    void findControls();
    void fillDriveList();
    void showDrive(const QString& rootPath);
    void chooseDrive(int index);
    void openDirectory(const QString& path);
    void openDirectoryEntry(QListWidgetItem* entry);
    void openChosenFolder(const QString& path);
    void browseForFolder();
    void fillDirectoryList();
    void fillFileList();
    QStringList listedFileNames() const;
    void acceptAtStartUp();
    void acceptFromMenu();
    void useSampleGame();
    void browseFromGuide();

    Mode mode_;
    GameEditor* editor_;
    const SettingsFile& settings_;
    Controls controls_;
    ui::MainWindowReset* mainWindow_;
    QString openDirectory_;
    QString shownDrive_;
    FirstStartGuide* guide_ = nullptr;
    SampleGameOffer sample_;
};

} // namespace quilbo::settings
