#pragma once

#include "Records.h"

#include <QString>
#include <array>

namespace quilbo {

// The game's allowed range of each player statistic, both ends allowed. The help window lists
// them, the new-player window refuses a player outside them and quilbo-data reports values
// outside them, so all three read this one table.
struct StatisticRange {
    const char* label; // as the help window names it
    i16 PlayerRecord::*field;
    int lowest;
    int highest;

    bool contains(double value) const noexcept { return value >= lowest && value <= highest; }
    QString text() const { return QStringLiteral("%1 - %2").arg(lowest).arg(highest); }
};

// In the order bat skill, bat aggression, bowl skill, bowl economy, field ability, potential.
inline constexpr std::array<StatisticRange, 6> kStatisticRanges = {{
    {"Bat Skill", &PlayerRecord::batSkill, 0, 60},
    {"Bat Aggression", &PlayerRecord::batAggression, 0, 20},
    {"Bowl Skill", &PlayerRecord::bowlSkill, 0, 60},
    {"Bowl Econ.", &PlayerRecord::bowlEconomy, 0, 20},
    {"Field Skill", &PlayerRecord::fieldSkill, 10, 40},
    {"Potential", &PlayerRecord::potential, 0, 20},
}};

} // namespace quilbo
