#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <utility>

namespace quilbo {

// The last files or folders used, newest first, kept in the user's settings (QSettings, not
// editor.dat, which names only the game the next start opens) under a key of their own.
class RecentPaths {
public:
    RecentPaths(QSettings& store, QString key, int kept)
        : store_(store), key_(std::move(key)), kept_(kept) {}

    QStringList paths() const;
    // The path goes first; the oldest beyond the number kept goes.
    void used(const QString& path);
    void forget(const QString& path);

private:
    void store(const QStringList& paths);

    QSettings& store_;
    QString key_;
    int kept_;
};

// The last game folders opened.
class RecentGames : public RecentPaths {
public:
    static constexpr int kKept = 5;

    explicit RecentGames(QSettings& store)
        : RecentPaths(store, QStringLiteral("recentGames"), kKept) {}

    QStringList folders() const { return paths(); }
    void opened(const QString& folder) { used(folder); }
};

} // namespace quilbo
