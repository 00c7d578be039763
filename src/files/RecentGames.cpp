/*
 * Keeps a short list of paths under one settings key. Each change reads the stored list, edits it
 * and writes it back whole, so no copy in memory can go stale.
 */
#include "RecentGames.h"

#include <QDir>

namespace quilbo {
namespace {

// One path written two ways ("/games/a/", "/games//a") is one entry.
QString samePath(const QString& path) {
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

} // namespace

QStringList RecentPaths::paths() const {
    QStringList paths = store_.value(key_).toStringList();
    // Empty entries go before the cut, so they take no place from real paths.
    paths.removeAll(QString());
    return paths.mid(0, kept_);
}

void RecentPaths::used(const QString& path) {
    if (path.isEmpty())
        return;
    QStringList paths = this->paths();
    paths.removeIf([&path](const QString& kept) { return samePath(kept) == samePath(path); });
    paths.prepend(path);
    store(paths.mid(0, kept_));
}

void RecentPaths::forget(const QString& path) {
    QStringList paths = this->paths();
    paths.removeIf([&path](const QString& kept) { return samePath(kept) == samePath(path); });
    store(paths);
}

void RecentPaths::store(const QStringList& paths) {
    store_.setValue(key_, paths);
    store_.sync();
}

} // namespace quilbo
