// libFuzzer target: any pair of game files loads, and what it loads saves to a fixed point;
// number lines read the same through the quick and the general reader.
// Run with --write-seeds=DIR to write the starting corpus with the program's own writer.
#include "FuzzSeeds.h"
#include "GameFilesRoundTrip.h"
#include "SampleGame.h"
#include "files/GameBytes.h"

#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace quilbo;

// Puts both files into the single byte string that splitInput takes apart again in the fuzz
// target.
QByteArray savedGame(const GameData& data) {
    return fuzz::joinInput(playersFileBytes(data).bytes, teamsFileBytes(data).bytes);
}

using fuzz::writeSeed;

std::unique_ptr<GameData> smallGame(int players, int teams, int minSquad, int maxSquad) {
    // Designated initializers must follow the order in which the struct declares its members, so
    // teams come first here although the parameters begin with players.
    return makeSampleGame(SampleGameOptions{
        .teams = teams, .minSquad = minSquad, .maxSquad = maxSquad, .players = players});
}

void writeSeeds(const QString& directory) {
    QDir().mkpath(directory);
    writeSeed(directory, "empty-game", savedGame(GameData{}));
    writeSeed(directory, "small-game", savedGame(*smallGame(6, 2, 2, 3)));
    // A squad has 20 slots, so this one has none empty, and at least two of the 22 players are
    // outside it.
    writeSeed(directory, "full-squad", savedGame(*smallGame(22, 1, 20, 20)));

    // Outer spaces, a hash sign, control characters and both ends of the 16-bit range go into the
    // fields. The highest number is set to 6 although only 5 players were made, and the squad has
    // empty slots between its two members.
    auto odd = smallGame(5, 2, 1, 2);
    odd->players.find(2)->forename = QStringLiteral("  Spaced ");
    odd->players.find(2)->surname = QStringLiteral("Hash#");
    odd->players.find(3)->surname = QString::fromUtf8("\r€Ÿ\x01");
    odd->players.find(3)->nationality = 29;
    odd->players.find(3)->reserved = -32768;
    odd->players.find(4)->batSkill = 32767;
    *odd->players.find(5) = PlayerRecord{}; // a gap
    odd->players.find(5)->number = 0;
    odd->highestPlayerNumber = 6;
    odd->teams.find(2)->squad = Squad{4, 0, 0, 1};
    writeSeed(directory, "odd-values", savedGame(*odd));

    // Hand-made departures from the writer's own form.
    const QByteArray small = savedGame(*smallGame(3, 1, 2, 2));
    // replace works in place, so each variant edits its own copy and `small` stays whole for the
    // next one.
    QByteArray bareLineFeeds = small;
    writeSeed(directory, "bare-line-feeds", bareLineFeeds.replace("\r\n", "\n"));
    // The cut is made by size alone and takes no heed of where a line or a file ends.
    writeSeed(directory, "cut-short", small.first(small.size() * 2 / 3));
    QByteArray oddNumbers = small;
    writeSeed(
        directory, "odd-numbers",
        oddNumbers.replace("\r\n1\r\n", "\r\n +1.5 \r\n").replace("\r\n2\r\n", "\r\n70000\r\n"));
    const fuzz::GameFileInput parts = fuzz::splitInput(small);
    writeSeed(directory, "byte-order-marks",
              fuzz::joinInput("\xEF\xBB\xBF" + parts.players, "\xEF\xBB\xBF" + parts.teams));
    // The first half of the players file comes twice, the second time with its first byte replaced
    // by 2001. That replace works on a temporary, so `parts` is not changed.
    writeSeed(
        directory, "repeated-and-out-of-table",
        fuzz::joinInput(parts.players.first(parts.players.size() / 2) +
                            parts.players.first(parts.players.size() / 2).replace(0, 1, "2001"),
                        parts.teams));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    quilbo::fuzz::writeSeedsWhenAsked(*argc, *argv, writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = quilbo::fuzz::inputOf(data, size);
    // The number readers are compared on the whole input, before it is split. The round trip runs
    // only when they agree, so one input reports at most one fault.
    QString fault = quilbo::fuzz::numberReadingFault(input);
    if (fault.isEmpty())
        fault = quilbo::fuzz::roundTripFault(quilbo::fuzz::splitInput(input));
    quilbo::fuzz::abortOnFault("round trip", fault);
    return 0;
}
