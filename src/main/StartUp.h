#pragma once

#include "MainWindow.h"

#include <QString>
#include <functional>
#include <memory>

namespace quilbo {
class SettingsFile;
}

namespace quilbo::mainwindow {

// Asks the user for the game directory at start-up (the Options window in its start-up mode),
// owned by `owner`; returns the accepted directory, or an empty text when the user gave none.
using ChooseDirectoryAtStartUp = std::function<QString(QWidget* owner)>;

struct StartUpInputs {
    // The directory named on the command line, used for this run in place of editor.dat; empty
    // when none was given.
    QString commandLineDirectory;
    // With no hook, asking for a directory is the same as the user closing the window unanswered.
    ChooseDirectoryAtStartUp chooseDirectoryAtStartUp;
};

// The whole start-up: finds the game directory, loads both files, shows the first group, team and
// squad member, starts the write-back and shows the window centred. Returns nothing when the
// program is to end.
std::unique_ptr<MainWindow> startUp(GameEditor& editor, const SettingsFile& settings,
                                    const StartUpInputs& inputs);

} // namespace quilbo::mainwindow
