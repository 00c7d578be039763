#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

namespace quilbo {

// The last game folders opened, newest first, kept in the user's settings (QSettings, not
// editor.dat, which names only the game the next start opens).
class RecentGames {
public:
    static constexpr int kKept = 5;

    explicit RecentGames(QSettings& store) : store_(store) {}

    QStringList folders() const;
    // The folder goes first; the oldest beyond kKept goes.
    void opened(const QString& folder);
    void forget(const QString& folder);

private:
    void store(const QStringList& folders);

    QSettings& store_;
};

} // namespace quilbo
