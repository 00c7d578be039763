/*
 * Fills the game tables with invented teams and players, drawn from one random generator that
 * starts at the seed. Teams are made in turn, each with its squad, and players are numbered upward
 * from 1 as they are placed; the remaining numbers go to players without a club, and the counters
 * are set last. The draws form a single sequence, so adding, removing or reordering one changes
 * what comes after it for the same seed. The lengths of the name lists count as well, because a
 * pick depends on the size of its list.
 */
#include "SampleGame.h"

#include "model/Fields.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>

namespace quilbo {
namespace {

// A small deterministic generator (xorshift32), so the sample is the same on every machine.
class Random {
public:
    // Xorshift never leaves a state of 0 and would return 0 for ever, so a seed of 0 is replaced
    // by 1 and gives the same game as seed 1.
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 1) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Both ends are included: between(1, 28) adds a remainder of 0 to 27 to 1. high must not be
    // below low, as high = low - 1 would divide by zero.
    int between(int low, int high) { return low + int(next() % std::uint32_t(high - low + 1)); }
    // A value in the game's range of the statistic.
    i16 inRange(i16 PlayerRecord::*statistic) {
        // Only for fields that have a range, since the pointer is followed unchecked.
        const StatisticRange range = *playerField(statistic).range;
        return static_cast<i16>(between(range.lowest, range.highest));
    }
    // A code with an entry in the field's list.
    i16 code(i16 PlayerRecord::*coded) {
        const CodeList& codes = *playerField(coded).codes;
        // Draws from the whole span between the first and the last code, so the list's codes have
        // to run upward without gaps.
        return static_cast<i16>(between(codes.firstCode(), codes.codeAt(codes.size() - 1)));
    }
    // Uses the low 24 bits, so the result can be 0 but stays below 1.
    double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }
    template <class List> const auto& pick(const List& list) { return list[next() % list.size()]; }

private:
    std::uint32_t state_;
};

// Some names here and below are not ASCII, so their bytes are read with fromUtf8.
constexpr std::array kForenames = {
    "Alvin",  "Barnaby",  "Cedric",  "Dario",  "Emrys",   "Fenwick", "Gideon", "Hollis",
    "Ivo",    "Jasper",   "Kestrel", "Lorcan", "Marlow",  "Nevin",   "Oswin",  "Perrin",
    "Quill",  "Rafferty", "Soren",   "Tobin",  "Ulric",   "Vance",   "Wystan", "Xander",
    "Yorick", "Zephyr",   "Anand",   "Bhavin", "Chetan",  "Devesh",  "Farhan", "Hamza",
    "Imran",  "Kavin",    "Nuwan",   "Ruwan",  "Tendai",  "Tafara",  "Jörg",   "René",
    "Zoë",    "Ansel",    "Brendt",  "Corwin", "Dunstan", "Evander"};

constexpr std::array kSurnameStarts = {
    "Ash",  "Brack", "Cal", "Dun", "Elm",  "Fair", "Gar", "Hal",  "Ing",   "Jarr", "Kel",
    "Lang", "Mor",   "Nor", "Oak", "Pen",  "Quen", "Rad", "Stan", "Thorn", "Upp",  "Vell",
    "Wex",  "Yar",   "Zel", "Bal", "Char", "Dev",  "Ran", "Sur",  "Mah",   "Pat"};
constexpr std::array kSurnameEnds = {"ford",  "wick",  "ley",   "ton",  "by",   "mere",  "well",
                                     "stone", "wood",  "croft", "bury", "dale", "worth", "an",
                                     "ander", "ithan", "esh",   "ara",  "ewa",  "inghe", "ström"};

constexpr std::array kTownStarts = {"Ash",    "Bramble", "Cinder",  "Dover",   "Eagle",   "Falcon",
                                    "Glen",   "Harrow",  "Iron",    "Juniper", "Kestrel", "Lark",
                                    "Marsh",  "North",   "Orchard", "Pebble",  "Quarry",  "Raven",
                                    "Silver", "Thistle", "Upland",  "Vale",    "Willow",  "Yew"};
constexpr std::array kTownEnds = {"brook", "field", "gate", "haven", "hill", "moor",
                                  "port",  "ridge", "shaw", "stead", "ton",  "water"};
constexpr std::array kTeamKinds = {"Rovers", "Strikers", "Wanderers", "Cricket Club", "Titans",
                                   "Kings",  "Dolphins", "Hawks",     "United",       "Chargers"};

QString surname(Random& random) {
    // One draw after the other, in the order the bundled sample was drawn in: the order in which
    // a sum's sides are worked out is the compiler's to choose, and the sample must be the same
    // game whatever builds it.
    const char* end = random.pick(kSurnameEnds);
    const char* start = random.pick(kSurnameStarts);
    return QString::fromUtf8(start) + QString::fromUtf8(end);
}

// The order of these assignments is the order of the draws. A club and home country of 0 make a
// player without a club.
void fillPlayer(PlayerRecord& player, int number, int club, int homeCountry, Random& random) {
    player.number = static_cast<i16>(number);
    player.forename = QString::fromUtf8(random.pick(kForenames));
    player.surname = surname(random);
    player.birthDate1 = static_cast<i16>(random.between(1, 28));
    player.birthDate2 = static_cast<i16>(random.between(1, 12));
    player.birthDate3 = static_cast<i16>(random.between(1975, 2008));
    // With a home country, a draw below 0.8 takes it and costs one draw; otherwise a second draw
    // picks from the full list, which may hit the home country again. With 0 the first draw is
    // skipped.
    player.nationality = homeCountry != 0 && random.unit() < 0.8
                             ? static_cast<i16>(homeCountry)
                             : random.code(&PlayerRecord::nationality);
    player.club = static_cast<i16>(club);
    player.batPosition = random.code(&PlayerRecord::batPosition);
    player.batHand = static_cast<i16>(random.unit() < 0.75 ? 0 : 1);
    player.batSkill = random.inRange(&PlayerRecord::batSkill);
    player.batAggression = random.inRange(&PlayerRecord::batAggression);
    player.bowlType = random.code(&PlayerRecord::bowlType);
    player.bowlHand = static_cast<i16>(random.unit() < 0.7 ? 0 : 1);
    player.bowlSkill = random.inRange(&PlayerRecord::bowlSkill);
    player.bowlEconomy = random.inRange(&PlayerRecord::bowlEconomy);
    player.fieldSkill = random.inRange(&PlayerRecord::fieldSkill);
    player.fieldingPosition = random.code(&PlayerRecord::fieldingPosition);
    player.potential = random.inRange(&PlayerRecord::potential);
    player.reserved = 0;
}

} // namespace

void fillSampleGame(GameData& data, const SampleGameOptions& options) {
    Random random(options.seed);
    const int teamCount = std::clamp(options.teams, 0, TeamTable::kSize);
    QStringList usedNames;
    int nextPlayer = 1;
    // Numbers are capped at the table's highest, also when more players are asked for.
    const int playerLimit = options.players > 0
                                ? std::min(options.players, PlayerTable::kHighestNumber)
                                : PlayerTable::kHighestNumber;
    for (int t = 1; t <= teamCount; ++t) {
        TeamRecord& team = *data.teams.find(t);
        // Clears a squad left from earlier, since the loop below may fill only part of the slots
        // or none.
        team = TeamRecord{};
        team.number = static_cast<i16>(t);
        // Goes round the list of countries: with ten of them, team 1 gets country 1, team 10 gets
        // 10 and team 11 gets 1 again.
        team.homeCountry = static_cast<i16>((t - 1) % HomeCountryList.size() + 1);
        QString name;
        // Draws again until the name is new. The lists allow at most 24 * 12 * 10 = 2880 names, so
        // the number of teams has to stay below that or the loop would not end.
        do {
            const char* kind = random.pick(kTeamKinds); // in the sample's order, as above
            const char* ending = random.pick(kTownEnds);
            const char* town = random.pick(kTownStarts);
            name = QString::fromUtf8(town) + QString::fromUtf8(ending) + QLatin1Char(' ') +
                   QString::fromUtf8(kind);
        } while (usedNames.contains(name));
        usedNames.append(name);
        team.name = name;
        // Not unique: Ashbrook Rovers and Ashford-like names from the same town start all give
        // ASH.
        team.abbreviation = name.left(3).toUpper();
        team.reputation = static_cast<i16>(random.between(1, 100));
        team.wealth = static_cast<i16>(random.between(1, 100));
        team.support = static_cast<i16>(random.between(1, 100));
        // Mostly small squads, now and then a full one.
        const double u = random.unit();
        // The sixth power pushes the weight towards 0. With squads of 11 to 20, u = 0.5 gives
        // 0.0156 * 10, cut to 0, and so 11 players; 12 need u of about 0.68 and 20 need about
        // 0.983. As u is below 1, the size does not pass maxSquad.
        const double weight = u * u * u * u * u * u;
        const int size = options.minSquad + int(weight * (options.maxSquad - options.minSquad + 1));
        // When the player numbers run out, this squad stays short and later teams get none, though
        // they are still made.
        for (int slot = 0; slot < std::min(size, kSquadSlots) && nextPlayer <= playerLimit;
             ++slot) {
            fillPlayer(*data.players.find(nextPlayer), nextPlayer, t, team.homeCountry, random);
            team.squad[slot] = static_cast<i16>(nextPlayer);
            ++nextPlayer;
        }
    }
    // With an exact number of players, those not placed in squads become free: of 2000 with 1400
    // placed, 600. Otherwise freePlayers are added after the last squad member, as far as the
    // table reaches.
    const int lastPlayer = options.players > 0 ? playerLimit
                                               : std::min(nextPlayer - 1 + options.freePlayers,
                                                          PlayerTable::kHighestNumber);
    for (; nextPlayer <= lastPlayer; ++nextPlayer)
        fillPlayer(*data.players.find(nextPlayer), nextPlayer, 0, 0, random);
    // nextPlayer is one past the last player filled, so this is 0 when there are none.
    data.highestPlayerNumber = static_cast<i16>(nextPlayer - 1);
    data.teamCounter = static_cast<i16>(teamCount + 2);
    // The record after the last team is blanked but keeps its number: 120 teams leave record 121
    // blank and teamCounter at 122. If find has no such record, this is skipped.
    if (TeamRecord* blank = data.teams.find(teamCount + 1)) {
        *blank = TeamRecord{};
        blank->number = static_cast<i16>(teamCount + 1);
    }
}

std::unique_ptr<GameData> makeSampleGame(const SampleGameOptions& options) {
    auto data = std::make_unique<GameData>();
    fillSampleGame(*data, options);
    return data;
}

} // namespace quilbo
