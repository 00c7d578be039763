#include "RecentGames.h"

#include <QDir>

namespace quilbo {
namespace {

const QString kKey = QStringLiteral("recentGames");

// One folder written two ways ("/games/a/", "/games//a") is one entry.
QString sameFolder(const QString& folder) {
    return QDir::cleanPath(QDir::fromNativeSeparators(folder));
}

} // namespace

QStringList RecentGames::folders() const {
    QStringList folders = store_.value(kKey).toStringList();
    folders.removeAll(QString());
    return folders.mid(0, kKept);
}

void RecentGames::opened(const QString& folder) {
    if (folder.isEmpty())
        return;
    QStringList folders = this->folders();
    folders.removeIf(
        [&folder](const QString& kept) { return sameFolder(kept) == sameFolder(folder); });
    folders.prepend(folder);
    store(folders.mid(0, kKept));
}

void RecentGames::forget(const QString& folder) {
    QStringList folders = this->folders();
    folders.removeIf(
        [&folder](const QString& kept) { return sameFolder(kept) == sameFolder(folder); });
    store(folders);
}

void RecentGames::store(const QStringList& folders) {
    store_.setValue(kKey, folders);
    store_.sync();
}

} // namespace quilbo
