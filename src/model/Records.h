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

// The seventeen number fields that follow the two names, in file order.
inline constexpr std::array<i16 PlayerRecord::*, 17> kPlayerNumberFields = {
    &PlayerRecord::birthDate1,  &PlayerRecord::birthDate2, &PlayerRecord::birthDate3,
    &PlayerRecord::nationality, &PlayerRecord::club,       &PlayerRecord::batPosition,
    &PlayerRecord::batHand,     &PlayerRecord::batSkill,   &PlayerRecord::batAggression,
    &PlayerRecord::bowlType,    &PlayerRecord::bowlHand,   &PlayerRecord::bowlSkill,
    &PlayerRecord::bowlEconomy, &PlayerRecord::fieldSkill, &PlayerRecord::fieldingPosition,
    &PlayerRecord::potential,   &PlayerRecord::reserved,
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
