#pragma once

#include "files/GameFiles.h"
#include "model/GameData.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace quilbo::datatool {

// One thing wrong with a game directory, for a modder to mend by hand.
struct Finding {
    enum class Subject { File, Player, Team };

    QString file; // "players.dat" or "teams.dat"
    QString kind; // a stable identifier, e.g. "stat-out-of-range"
    Subject subject = Subject::File;
    int number = 0;     // the player or team number, when the subject is one
    QString name;       // the player's or team's name, when known
    qsizetype line = 0; // the record's first line in the file, when known
    QString message;    // what is wrong, in plain words

    bool operator==(const Finding&) const = default;
};

// What the loader reported: files not read, missing end markers, records it could not store.
QList<Finding> loadReportFindings(const LoadReport& report, const GameData& data);

// The loaded records themselves: squads against clubs, slots, statistics, codes, names and gaps.
QList<Finding> recordFindings(const GameData& data);

// "players.dat: player 5 (Ann Lee): Bat skill is 61, outside the game's range 0 - 60."
QString findingLine(const Finding& finding);

// {"directory": ..., "findings": [{"file", "kind", "player" or "team", "name", "line", "message"}]}
QByteArray findingsJson(const QString& directory, const QList<Finding>& findings);

} // namespace quilbo::datatool
