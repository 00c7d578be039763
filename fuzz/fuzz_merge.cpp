// libFuzzer target: two games made from a small base by the input's edits merge without touching
// a record outside the changes of THEIRS, as a patch that applies to MINE, and to a fixed point.
// Run with --write-seeds=DIR to write the starting corpus.
#include "FuzzBaseGame.h"
#include "FuzzSeeds.h"
#include "PatchFuzzing.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace quilbo::fuzz;

QByteArray options(unsigned char settled) {
    return QByteArray(1, char(settled));
}

void writeSeeds(const QString& directory) {
    QDir().mkpath(directory);
    const bool mine = false;
    const bool theirs = true;
    writeSeed(directory, "fields-on-both-sides",
              options(0) + fuzzEdit(mine, FuzzEdit::PlayerNumber, 1, 3, 40) +
                  fuzzEdit(theirs, FuzzEdit::PlayerNumber, 2, 3, 41) +
                  fuzzEdit(theirs, FuzzEdit::PlayerName, 4, 1, 7) +
                  fuzzEdit(mine, FuzzEdit::TeamField, 0, 1, 2));
    writeSeed(directory, "conflict-settled-for-theirs",
              options(kPreferTheirs) + fuzzEdit(mine, FuzzEdit::PlayerNumber, 1, 3, 40) +
                  fuzzEdit(theirs, FuzzEdit::PlayerNumber, 1, 3, 41));
    writeSeed(directory, "moves-to-different-squads",
              options(kPreferMine) + fuzzEdit(mine, FuzzEdit::MovePlayer, 2, 1, 1) +
                  fuzzEdit(theirs, FuzzEdit::MovePlayer, 2, 2, 1) +
                  fuzzEdit(theirs, FuzzEdit::SwapSlots, 0, 0, 1));
    writeSeed(directory, "created-on-both-sides-renumbered",
              options(kRenumber) + fuzzEdit(mine, FuzzEdit::CreatePlayer, 1, 0, 1) +
                  fuzzEdit(theirs, FuzzEdit::CreateTeam, 3, 0, 2) +
                  fuzzEdit(theirs, FuzzEdit::CreatePlayer, 2, 3, 1) +
                  fuzzEdit(theirs, FuzzEdit::CreatePlayer, 5, 1, 2));
    writeSeed(directory, "removed-and-changed",
              options(kPreferTheirs) + fuzzEdit(theirs, FuzzEdit::RemovePlayer, 0, 0, 0) +
                  fuzzEdit(mine, FuzzEdit::PlayerNumber, 11, 2, 5) +
                  fuzzEdit(mine, FuzzEdit::RemovePlayer, 0, 0, 1));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    writeSeedsWhenAsked(*argc, *argv, writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<quilbo::GameData> base = fuzzBaseGame();
    abortOnFault("merge", mergeFault(*base, inputOf(data, size)));
    return 0;
}
