/*
 * Gives the compare and merge windows their shared helpers: reading a second game from a folder or
 * a backup, and small pieces of text and layout. Both ways of reading end in readWhole, which
 * returns the game or tells the user why not and returns nullptr, so callers need no message of
 * their own.
 */
#include "ModGames.h"

#include "files/GameDirectory.h"
#include "files/LoadMessages.h"
#include "ui/Feedback.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>

namespace quilbo::mods {
namespace {

std::unique_ptr<GameData> readWhole(QWidget* owner, const QString& title, const QString& what,
                                    std::unique_ptr<GameData> game) {
    // One opened file is not enough: a half-read game is dropped here, since its missing records
    // would pass for differences. The game pointer itself must not be null.
    if (game->loadReport.bothFilesOpened())
        return game;
    // Both values go into one arg call, so a folder name that contains "%2" is not taken for a
    // placeholder.
    ui::showCritical(owner, title,
                     QCoreApplication::translate("quilbo::mods::ModGames",
                                                 "The game in %1 could not be read. %2 Nothing "
                                                 "was changed.")
                         .arg(what, gameNotReadMessage(game->loadReport)));
    return nullptr;
}

} // namespace

std::unique_ptr<GameData> openOtherGame(QWidget* owner, const QString& title,
                                        const QString& folder) {
    // Its own opening: the bookkeeping of the game in the editor is not this game's.
    OpenedGame opened;
    return readWhole(owner, title, QDir::toNativeSeparators(folder),
                     openGameDirectory(folder, opened));
}

std::unique_ptr<GameData> openBackupGame(QWidget* owner, const QString& title,
                                         const QString& gameDirectory, const BackupFolder& backup) {
    return readWhole(owner, title, QDir::toNativeSeparators(backup.path),
                     openBackup(gameDirectory, backup));
}

QStringList patchFileFilters() {
    return {
        QCoreApplication::translate("quilbo::mods::ModGames", "Patches (*.quilbo-patch *.json)"),
        QCoreApplication::translate("quilbo::mods::ModGames", "All files (*)")};
}

QLabel* introLabel(const QString& text, QWidget* parent) {
    auto* intro = new QLabel(text, parent);
    intro->setObjectName(QStringLiteral("intro"));
    intro->setWordWrap(true);
    // Intro texts can contain folder paths, and plain text keeps characters such as < from being
    // read as markup.
    intro->setTextFormat(Qt::PlainText);
    return intro;
}

void resizeInCharacters(QWidget& window, int columns, int lines) {
    const QFontMetrics metrics = window.fontMetrics();
    window.resize(metrics.averageCharWidth() * columns, metrics.height() * lines);
}

QString countText(qsizetype count, const QString& one, const QString& many) {
    // The text for many needs a %1 for the number, and it serves zero as well: 0 gives "0
    // differences".
    return count == 1 ? one : many.arg(count);
}

} // namespace quilbo::mods
