#pragma once

// The scripts that the batch benchmarks run on a full-size game.
#include <QByteArray>

namespace quilbo::bench {

// Five blocks over every player, changing three values of each: some 6,000 changes.
inline const QByteArray kEveryPlayerScript =
    "players where nationality = England and batSkill >= 40\n"
    "    batSkill += 3 within range\n"
    "players where surname contains \"son\" or forename contains \"an\"\n"
    "    potential = random 10..20\n"
    "players where bowlType in (LB, OB, SLA) and not club = 0\n"
    "    bowlSkill *= 1.1 within range\n"
    "players\n"
    "    fieldSkill -= 1 within range\n"
    "    batAggression = random 0..20\n"
    "players where birthDate3 >= 1990 or number in (1, 2, 3, 500, 1999)\n"
    "    bowlEconomy += 1 within range\n";

// The README's first example: a few hundred changes.
inline const QByteArray kExampleScript = "players where nationality = England and batSkill >= 40\n"
                                         "    batSkill += 3 within range\n"
                                         "teams where wealth < 20\n"
                                         "    wealth = 20\n"
                                         "players where birthDate3 >= 2005\n"
                                         "    potential = random 10..20\n";

} // namespace quilbo::bench
