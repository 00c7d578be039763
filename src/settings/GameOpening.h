#pragma once

#include "files/Settings.h"
#include "model/GameEditor.h"
#include "ui/MainWindowLinks.h"

#include <QString>

class QWidget;

namespace quilbo::settings {

// Opens the game in `directory` in place of the one in use, as the Options window's OK does:
// asks the main window first about unsaved changes, reads the game whole into fresh tables (or
// keeps the one in use, saying why), remembers the directory in editor.dat, shows the game afresh
// and tells what the load left out. True when the other game is open; false when nothing changed.
bool openAnotherGame(QWidget* owner, const QString& directory, GameEditor& editor,
                     const SettingsFile& settings, ui::MainWindowReset& mainWindow);

} // namespace quilbo::settings
