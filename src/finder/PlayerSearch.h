#pragma once

#include "model/GameData.h"
#include "model/SquadOperations.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace quilbo::finder {

struct PlayerSearchHit {
    int number = 0;
    QString name;     // "Surname, Forename"; the one part alone when the other is empty
    int team = 0;     // the team whose squad shows him in the team browser; 0 for none
    QString teamName; // that team's name, or "no squad"

    bool operator==(const PlayerSearchHit&) const = default;
};

// Finds players by name. The names are folded once and kept; each search first compares the
// kept names with the records and folds again only those that changed, so that a name edited,
// undone or loaded with another game since the last search is found as it is now.
class PlayerSearch {
public:
    explicit PlayerSearch(const GameData& data);

    // The players (numbers 1 to highestPlayerNumber that hold one) whose forename, surname or
    // "forename surname" contains the text, folded alike; in the order of surname, then forename
    // (both folded), then number. A text that is empty or only blanks finds no one.
    QList<PlayerSearchHit> find(const QString& text);

private:
    struct Entry {
        QString forename; // as the record held them when they were folded
        QString surname;
        QString foldedForename;
        QString foldedSurname;
        QString foldedName; // "forename surname" folded; one part alone when the other is empty
        QString shownName;  // "Surname, Forename"
    };
    // Folds the names that changed since the last search and puts them in their place.
    void update();
    // Surname, then forename (both folded), then number.
    std::function<bool(int, int)> inOrder() const;
    void sortOrder();
    // The index of the squads as they are now, built again only when a squad has changed.
    const SquadIndex& squadIndex();
    // More renamed players than this at once are sorted afresh with all the others.
    static constexpr std::size_t kMostMovedInPlace = 32;

    const GameData& data_;
    std::vector<Entry> entries_; // by player number; entry 0 unused
    std::vector<int> order_;     // the player numbers in the order of the hits
    std::optional<SquadIndex> squads_;
    std::vector<Squad> indexedSquads_; // of teams 1 to lastScannedTeam(), as squads_ found them
};

} // namespace quilbo::finder
