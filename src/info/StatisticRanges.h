#pragma once

#include <QString>
#include <array>

namespace quilbo::info {

// The game's allowed range of each player statistic, both ends allowed. The help window lists
// them and the new-player window refuses a player outside them, so both read this one table.
struct StatisticRange {
    int lowest;
    int highest;

    bool contains(double value) const noexcept { return value >= lowest && value <= highest; }
    QString text() const { return QStringLiteral("%1 - %2").arg(lowest).arg(highest); }
};

// In the order bat skill, bat aggression, bowl skill, bowl economy, field ability, potential.
inline constexpr std::array<StatisticRange, 6> kStatisticRanges = {{
    {0, 60},
    {0, 20},
    {0, 60},
    {0, 20},
    {10, 40},
    {0, 20},
}};

} // namespace quilbo::info
