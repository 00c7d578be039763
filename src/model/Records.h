#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace quilbo {

using i16 = std::int16_t;

// One player, in the field order of players.dat.
struct PlayerRecord {
    i16 number = 0;
    QString forename;
    QString surname;
    i16 birthDate1 = 0;
    i16 birthDate2 = 0;
    i16 birthDate3 = 0;
    i16 nationality = 0;
    i16 club = 0;
    i16 batPosition = 0;
    i16 batHand = 0;
    i16 batSkill = 0;
    i16 batAggression = 0;
    i16 bowlType = 0;
    i16 bowlHand = 0;
    i16 bowlSkill = 0;
    i16 bowlEconomy = 0;
    i16 fieldSkill = 0;
    i16 fieldingPosition = 0;
    i16 potential = 0;
    i16 reserved = 0; // never shown or changed; written back as read

    bool operator==(const PlayerRecord&) const = default;
};

inline constexpr int kSquadSlots = 20;
using Squad = std::array<i16, kSquadSlots>; // player numbers, 0 = empty slot

struct TeamRecord {
    QString name;
    QString abbreviation;
    i16 homeCountry = 0;
    i16 number = 0;
    Squad squad{};
    i16 reputation = 0;
    i16 wealth = 0;
    i16 support = 0;

    bool operator==(const TeamRecord&) const = default;
};

} // namespace quilbo
