// libFuzzer target: any text is refused as a patch or read as one that writes out to the same
// patch, and applied to a small game it changes no record it does not name.
// Run with --write-seeds=DIR to write the starting corpus with the program's own diff.
#include "FuzzBaseGame.h"
#include "FuzzSeeds.h"
#include "PatchFuzzing.h"
#include "exchange/GameDiff.h"
#include "exchange/GamePatch.h"
#include "model/SquadOperations.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace quilbo;

// The edit is made on a copy, so every seed starts from the same base. As `edit` is a plain
// function pointer, only lambdas that capture nothing can be passed.
QByteArray patchFrom(const GameData& base, void (*edit)(GameData&)) {
    auto changed = std::make_unique<GameData>(base);
    edit(*changed);
    return datatool::patchJson(datatool::diffGames(base, *changed));
}

void writeSeeds(const QString& directory) {
    QDir().mkpath(directory);
    const std::unique_ptr<GameData> base = fuzz::fuzzBaseGame();
    using fuzz::writeSeed;
    writeSeed(directory, "fields", patchFrom(*base, [](GameData& b) {
                  b.players.find(2)->batSkill = 45;
                  b.players.find(3)->surname = QStringLiteral("O\"Brien \u00e9");
                  b.players.find(4)->club = 3;
                  b.teams.find(1)->name = QStringLiteral("Lions, North");
              }));
    writeSeed(directory, "squads", patchFrom(*base, [](GameData& b) {
                  // Player 1 leaves his old squad before he joins team 3. In the other order this
                  // call would take him out of the new squad too. The swap in team 2 then changes
                  // the order of a squad but not its members.
                  takeOutOfEverySquad(b, 1);
                  putIntoFirstEmptySlot(b.teams.find(3)->squad, 1);
                  b.players.find(1)->club = 3;
                  std::swap(b.teams.find(2)->squad[0], b.teams.find(2)->squad[2]);
              }));
    writeSeed(directory, "created", patchFrom(*base, [](GameData& b) {
                  // Numbers 13 and 14 follow the base's highest, 12, and the counter is raised to
                  // match. The new team's squad mixes them with player 11, who is already in the
                  // base.
                  for (int n = 13; n <= 14; ++n) {
                      PlayerRecord& player = *b.players.find(n);
                      player.number = static_cast<i16>(n);
                      player.surname = QStringLiteral("New");
                      player.club = 4;
                  }
                  b.highestPlayerNumber = 14;
                  TeamRecord& team = *b.teams.find(4);
                  team.name = QStringLiteral("New Club");
                  team.squad = {13, 14, 11};
                  // The counter moves by one for each team: 5 in the base, 6 with team 4 added,
                  // and 4 in the next seed, where team 3 is removed.
                  b.teamCounter = 6;
              }));
    writeSeed(directory, "removed", patchFrom(*base, [](GameData& b) {
                  *b.players.find(12) = PlayerRecord{};
                  // Clearing the last player lowers the highest number from 12 to 11. The cleared
                  // team is given its number 3 again, since the blank record replaced that as
                  // well.
                  b.highestPlayerNumber = 11;
                  *b.teams.find(3) = TeamRecord{};
                  b.teams.find(3)->number = 3;
                  b.teamCounter = 4;
              }));
    // Written by hand to hold a repeated key and extreme numbers. 1e400 is beyond the largest
    // double, about 1.8e308, while 1e300 and -1e20 fit a double but no 64-bit integer. The
    // adjacent literals join into one text, so the break inside highestPlayerNumber does not show.
    writeSeed(directory, "repeated-key-and-huge-numbers",
              R"({"format":"quilbo-patch","version":1,"version":1e400,"counters":{"highestPlayer)"
              R"(Number":{"old":12,"new":12},"teamCounter":{"old":5,"new":5}},"created":[],)"
              R"("removed":[],"changes":[{"record":"team","number":1,"field":"squad","added":)"
              R"([-1e20],"removed":[],"old":[1e300,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],)"
              R"("new":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}]})");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    quilbo::fuzz::writeSeedsWhenAsked(*argc, *argv, writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every input is applied to this one game, made at the first call, so patchFault has to leave
    // it as it is.
    static const std::unique_ptr<GameData> base = quilbo::fuzz::fuzzBaseGame();
    quilbo::fuzz::abortOnFault("patch",
                               quilbo::fuzz::patchFault(*base, quilbo::fuzz::inputOf(data, size)));
    return 0;
}
