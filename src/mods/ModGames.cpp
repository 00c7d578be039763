#include "ModGames.h"

#include "files/GameDirectory.h"
#include "files/GameFiles.h"
#include "ui/Feedback.h"

#include <QCoreApplication>
#include <QDir>

namespace quilbo::mods {
namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("quilbo::mods::ModGames", text);
}

std::unique_ptr<GameData> readWhole(QWidget* owner, const QString& title, const QString& what,
                                    std::unique_ptr<GameData> game) {
    if (game->loadReport.bothFilesOpened())
        return game;
    ui::showCritical(owner, title,
                     tr("The game in %1 could not be read. %2 Nothing was changed.")
                         .arg(what, gameNotReadMessage(game->loadReport)));
    return nullptr;
}

} // namespace

std::unique_ptr<GameData> openOtherGame(QWidget* owner, const QString& title,
                                        const QString& folder) {
    return readWhole(owner, title, QDir::toNativeSeparators(folder), openGameDirectory(folder));
}

std::unique_ptr<GameData> openBackupGame(QWidget* owner, const QString& title,
                                         const QString& gameDirectory, const BackupFolder& backup) {
    return readWhole(owner, title, QDir::toNativeSeparators(backup.path),
                     openBackup(gameDirectory, backup));
}

QStringList patchFileFilters() {
    return {tr("Patches (*.quilbo-patch *.json)"), tr("All files (*)")};
}

QString countText(qsizetype count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(tr(count == 1 ? one : many));
}

} // namespace quilbo::mods
