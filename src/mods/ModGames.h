#pragma once

#include "files/Backups.h"
#include "model/GameData.h"

#include <QString>
#include <QStringList>
#include <memory>

class QLabel;
class QWidget;

namespace quilbo::mods {

// The game in `folder`, read whole into fresh tables; nullptr when it cannot be read, after a
// message box titled `title` has told why and that nothing was changed.
std::unique_ptr<GameData> openOtherGame(QWidget* owner, const QString& title,
                                        const QString& folder);

// The same for a backup of the game directory.
std::unique_ptr<GameData> openBackupGame(QWidget* owner, const QString& title,
                                         const QString& gameDirectory, const BackupFolder& backup);

// The file dialog's filters for patch files, and the suffix a typed name gets.
QStringList patchFileFilters();
inline const QString kPatchFileSuffix = QStringLiteral("quilbo-patch");

// The wrapped plain text at the top of a window, named "intro".
QLabel* introLabel(const QString& text, QWidget* parent);
// Gives the window the size of so many average characters and lines of its font.
void resizeInCharacters(QWidget& window, int columns, int lines);

// `one` for a count of 1, else `many` ("%1 changes") with the count.
QString countText(qsizetype count, const QString& one, const QString& many);

} // namespace quilbo::mods
