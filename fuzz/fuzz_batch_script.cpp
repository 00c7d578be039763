// libFuzzer target: any script is refused with errors inside it and no result, or runs the same
// twice with one seed, changing only what a script may change, into a game its changes give
// again as a patch.
// Run with --write-seeds=DIR to write the starting corpus.
#include "BatchScriptRun.h"
#include "FuzzSeeds.h"

#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using quilbo::fuzz::writeSeed;

void writeSeeds(const QString& directory) {
    QDir().mkpath(directory);
    writeSeed(directory, "examples",
              "# every England batsman of 40 or more gets 3 more, within the game's range\n"
              "players where nationality = England and batSkill >= 40\n"
              "    batSkill += 3 within range\n"
              "teams where wealth < 20\n"
              "    wealth = 20\n"
              "players where birthDate3 >= 2005\n"
              "    potential = random 10..20\n");
    writeSeed(directory, "every-operator",
              "players where (number in (1, 2, 3) or not club = 0) and surname contains \"a\"\r\n"
              "  batSkill *= 1.1 within range\r\n  bowlSkill /= 0.5\r\n  fieldSkill -= 2.5\r\n"
              "  forename = surname\r\n  potential = batAggression\r\n"
              "  nationality = Namibia\r\n  bowlType = \"SLA\"\r\n  batHand = 1\r\n");
    writeSeed(directory, "teams-and-clubs",
              "teams where homeCountry in (England, 3) and name != \"\"\n"
              "  name = \"Renamed \"\"Team\"\"\"\n  reputation = random -5..5\n"
              "players where club = \"Renamed \"\"Team\"\"\" or club > 4\n"
              "  surname = \"\xC3\x89vans\"\n");
    writeSeed(directory, "errors",
              "Players\n  batSkil += x\nteams where wealth contains 3\n  squad = 1\n"
              "players where ((number = 1)\n  number = 2\n  club = 3 within range\n"
              "  potential = random 9..1\n  surname = \"\xC5\x81ukasz\"\n  batSkill = \"open\n");
    writeSeed(directory, "out-of-16-bits", "players\n  batSkill *= 100000\n");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    quilbo::fuzz::writeSeedsWhenAsked(*argc, *argv, writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<quilbo::GameData> base = quilbo::fuzz::batchFuzzBaseGame();
    quilbo::fuzz::abortOnFault(
        "batch script", quilbo::fuzz::batchScriptFault(*base, quilbo::fuzz::inputOf(data, size)));
    return 0;
}
