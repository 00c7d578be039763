#pragma once

#include "files/GameFiles.h"
#include "model/GameData.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace quilbo {
struct PlayerField;
}

namespace quilbo::datatool {

// One thing wrong with a game directory, for a modder to mend by hand.
struct Finding {
    enum class Subject { File, Player, Team };

    QString file; // "players.dat" or "teams.dat"
    QString kind; // a stable identifier, e.g. "stat-out-of-range"
    Subject subject = Subject::File;
    int number = 0;     // the player or team number, when the subject is one
    QString field;      // the key of the field found wrong, when the finding is about one
    QString name;       // the player's or team's name, when known
    qsizetype line = 0; // the record's first line in the file, when known
    QString message;    // what is wrong, in plain words

    bool operator==(const Finding&) const = default;
};

// What the loader reported: files not read, missing end markers, records it could not store.
QList<Finding> loadReportFindings(const LoadReport& report, const GameData& data);

// The loaded records themselves: squads against clubs, slots, statistics, codes, names and gaps.
QList<Finding> recordFindings(const GameData& data);

// A finding's one sound mend: a field of a player set to a value. A statistic outside the game's
// range goes to the nearest end of the range; a club that disagrees with the one squad holding
// the player becomes that team; a club whose squad does not hold the player, when no squad does,
// becomes 0.
struct Mend {
    int player = 0;
    const PlayerField* field = nullptr;
    i16 value = 0;
};

// The mend of each finding in the game as it stands, in the findings' order: nullopt for one that
// has no sound mend, or that the game no longer shows.
std::vector<std::optional<Mend>> soundMends(const GameData& data, const QList<Finding>& findings);

// The players as the mends leave them, each once, in number order.
std::vector<PlayerRecord> mendedPlayers(const GameData& data, const std::vector<Mend>& mends);

// "players.dat: player 5 (Ann Lee): Bat skill is 61, outside the game's range 0 - 60."
QString findingLine(const Finding& finding);

// {"directory": ..., "findings": [{"file", "kind", "player" or "team", "name", "line", "message"}]}
QByteArray findingsJson(const QString& directory, const QList<Finding>& findings);

} // namespace quilbo::datatool
