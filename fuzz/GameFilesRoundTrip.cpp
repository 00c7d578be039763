/*
 * Checks that loading and saving the game files settles after one pass. Two arbitrary byte strings
 * are loaded and saved, and the saved bytes are loaded and saved again; both saves must match, and
 * so must the counters and records of the two loads. A separate check holds two readers of number
 * lines against each other on the same kind of raw input.
 */
#include "GameFilesRoundTrip.h"

#include "files/GameBytes.h"
#include "files/GameLoad.h"
#include "model/NumberText.h"

#include <memory>

namespace quilbo::fuzz {

// The first separator cuts; without one, all the bytes are players.dat and teams.dat is empty.
GameFileInput splitInput(const QByteArray& input) {
    const QByteArrayView separator(kFileSeparator);
    const qsizetype at = input.indexOf(separator);
    if (at < 0)
        return {input, {}};
    return {input.first(at), input.sliced(at + separator.size())};
}

QByteArray joinInput(const QByteArray& players, const QByteArray& teams) {
    return players + QByteArray(kFileSeparator) + teams;
}

QString roundTripFault(const GameFileInput& input) {
    auto first = std::make_unique<GameData>();
    loadGameFromBytes(*first, input.players, input.teams);
    const FileBytes players = playersFileBytes(*first);
    const FileBytes teams = teamsFileBytes(*first);
    // Whatever bytes were loaded, the resulting game must be one that can be written.
    if (!players.error.isEmpty() || !teams.error.isEmpty())
        return QStringLiteral("a loaded game cannot be saved: ") + players.error + teams.error;

    auto second = std::make_unique<GameData>();
    loadGameFromBytes(*second, players.bytes, teams.bytes);
    if (playersFileBytes(*second).bytes != players.bytes)
        return QStringLiteral("players.dat changes when saved a second time");
    if (teamsFileBytes(*second).bytes != teams.bytes)
        return QStringLiteral("teams.dat changes when saved a second time");

    if (second->highestPlayerNumber != first->highestPlayerNumber)
        return QStringLiteral("the highest player number changes");
    if (second->teamCounter != first->teamCounter)
        return QStringLiteral("the team counter changes");
    if (!(*second->players.find(0) == PlayerRecord{}))
        return QStringLiteral("entry 0 of the player table is not blank");
    // Runs through the whole table, not just to the counter, so that a record past the highest
    // number must survive as well.
    for (int n = 1; n <= PlayerTable::kHighestNumber; ++n) {
        const PlayerRecord& loaded = *first->players.find(n);
        const PlayerRecord& reloaded = *second->players.find(n);
        // An entry the first load never reached is saved, within the counter, as a blank record
        // that carries its number.
        PlayerRecord expected = loaded;
        // With a highest number of 5 and entry 4 still at number 0, the reloaded entry 4 must be
        // blank but for the number 4.
        if (loaded.number == 0 && n <= first->highestPlayerNumber)
            expected.number = static_cast<i16>(n);
        if (!(reloaded == expected))
            return QStringLiteral("player %1 is not saved as it was loaded").arg(n);
    }
    for (int t = 1; t <= first->loadedTeamCount(); ++t) {
        if (!(*second->teams.find(t) == *first->teams.find(t)))
            return QStringLiteral("team %1 is not saved as it was loaded").arg(t);
    }
    return {};
}

QString numberReadingFault(const QByteArray& input) {
    for (QByteArrayView line : input.split('\n')) {
        // Drops a single carriage return, so that lines ending in CR LF read like those ending in
        // LF; a second one stays in the line.
        if (line.endsWith('\r'))
            line.chop(1);
        const int quick = readFileNumberAsInt(line);
        const int general = detail::readAnyFileNumber(line);
        // Stops at the first line that differs and shows it percent-encoded, so that unprintable
        // bytes can be read in the message.
        if (quick != general)
            return QStringLiteral("the line \"%1\" reads as %2 but as %3 in general")
                .arg(QString::fromLatin1(line.toByteArray().toPercentEncoding()))
                .arg(quick)
                .arg(general);
    }
    return {};
}

} // namespace quilbo::fuzz
