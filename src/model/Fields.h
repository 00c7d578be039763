#pragma once

#include "CodeLists.h"
#include "Records.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <array>
#include <optional>

namespace quilbo {

// The game's allowed range of a statistic, both ends allowed.
struct StatisticRange {
    int lowest;
    int highest;

    constexpr bool contains(double value) const noexcept {
        return value >= lowest && value <= highest;
    }
    QString text() const { return QStringLiteral("%1 - %2").arg(lowest).arg(highest); }
};

// The translation context of the field labels.
inline constexpr char kFieldsContext[] = "quilbo::Fields";

enum class FieldKind {
    RecordNumber, // the record's own number, its place in the table
    Text,
    Number,
    Code,       // a number with a text in a code list
    Club,       // a team number, 0 for none
    SquadSlots, // the twenty squad slots
};

// One field of a player record: the one place that says what it is called, how it is shown and
// which values the game takes. The windows, quilbo-data and the sample generator read it.
struct PlayerField {
    const char* key;   // stable name: the CSV column, e.g. "batSkill"
    const char* label; // in messages and undo steps, e.g. "Bat skill"
    FieldKind kind;
    i16 PlayerRecord::*number = nullptr;   // every kind but Text
    QString PlayerRecord::*text = nullptr; // Text
    const CodeList* codes = nullptr;       // Code
    int maxDigits = 0;                     // digits the new-player window takes; 0 for no box
    std::optional<StatisticRange> range{}; // the statistics only

    // The label as the windows show it; quilbo-data's messages keep `label`.
    QString translatedLabel() const { return QCoreApplication::translate(kFieldsContext, label); }
};

// In the order of players.dat.
inline constexpr std::array<PlayerField, 20> kPlayerFields = {{
    {"number", QT_TRANSLATE_NOOP("quilbo::Fields", "Number"), FieldKind::RecordNumber,
     &PlayerRecord::number},
    {"forename", QT_TRANSLATE_NOOP("quilbo::Fields", "Forename"), FieldKind::Text, nullptr,
     &PlayerRecord::forename},
    {"surname", QT_TRANSLATE_NOOP("quilbo::Fields", "Surname"), FieldKind::Text, nullptr,
     &PlayerRecord::surname},
    {"birthDate1", QT_TRANSLATE_NOOP("quilbo::Fields", "Date of birth"), FieldKind::Number,
     &PlayerRecord::birthDate1, nullptr, nullptr, 2},
    {"birthDate2", QT_TRANSLATE_NOOP("quilbo::Fields", "Date of birth"), FieldKind::Number,
     &PlayerRecord::birthDate2, nullptr, nullptr, 2},
    {"birthDate3", QT_TRANSLATE_NOOP("quilbo::Fields", "Date of birth"), FieldKind::Number,
     &PlayerRecord::birthDate3, nullptr, nullptr, 4},
    {"nationality", QT_TRANSLATE_NOOP("quilbo::Fields", "Nationality"), FieldKind::Code,
     &PlayerRecord::nationality, nullptr, &CountryList},
    {"club", QT_TRANSLATE_NOOP("quilbo::Fields", "Club"), FieldKind::Club, &PlayerRecord::club},
    {"batPosition", QT_TRANSLATE_NOOP("quilbo::Fields", "Batting position"), FieldKind::Code,
     &PlayerRecord::batPosition, nullptr, &BatPositionList},
    {"batHand", QT_TRANSLATE_NOOP("quilbo::Fields", "Batting hand"), FieldKind::Code,
     &PlayerRecord::batHand, nullptr, &HandList},
    {"batSkill", QT_TRANSLATE_NOOP("quilbo::Fields", "Bat skill"), FieldKind::Number,
     &PlayerRecord::batSkill, nullptr, nullptr, 2, StatisticRange{0, 60}},
    {"batAggression", QT_TRANSLATE_NOOP("quilbo::Fields", "Bat aggression"), FieldKind::Number,
     &PlayerRecord::batAggression, nullptr, nullptr, 2, StatisticRange{0, 20}},
    {"bowlType", QT_TRANSLATE_NOOP("quilbo::Fields", "Bowling type"), FieldKind::Code,
     &PlayerRecord::bowlType, nullptr, &BowlTypeList},
    {"bowlHand", QT_TRANSLATE_NOOP("quilbo::Fields", "Bowling hand"), FieldKind::Code,
     &PlayerRecord::bowlHand, nullptr, &HandList},
    {"bowlSkill", QT_TRANSLATE_NOOP("quilbo::Fields", "Bowl skill"), FieldKind::Number,
     &PlayerRecord::bowlSkill, nullptr, nullptr, 2, StatisticRange{0, 60}},
    {"bowlEconomy", QT_TRANSLATE_NOOP("quilbo::Fields", "Bowl economy"), FieldKind::Number,
     &PlayerRecord::bowlEconomy, nullptr, nullptr, 2, StatisticRange{0, 20}},
    {"fieldSkill", QT_TRANSLATE_NOOP("quilbo::Fields", "Field skill"), FieldKind::Number,
     &PlayerRecord::fieldSkill, nullptr, nullptr, 2, StatisticRange{10, 40}},
    {"fieldingPosition", QT_TRANSLATE_NOOP("quilbo::Fields", "Fielding position"), FieldKind::Code,
     &PlayerRecord::fieldingPosition, nullptr, &FieldingPositionList},
    {"potential", QT_TRANSLATE_NOOP("quilbo::Fields", "Potential"), FieldKind::Number,
     &PlayerRecord::potential, nullptr, nullptr, 2, StatisticRange{0, 20}},
    {"reserved", QT_TRANSLATE_NOOP("quilbo::Fields", "Reserved"), FieldKind::Number,
     &PlayerRecord::reserved},
}};

// One field of a team record, as kPlayerFields is for players.
struct TeamField {
    const char* key;
    const char* label;
    FieldKind kind;
    i16 TeamRecord::*number = nullptr;
    QString TeamRecord::*text = nullptr;
    const CodeList* codes = nullptr;

    QString translatedLabel() const { return QCoreApplication::translate(kFieldsContext, label); }
};

// In the order of the record.
inline constexpr std::array<TeamField, 8> kTeamFields = {{
    {"name", QT_TRANSLATE_NOOP("quilbo::Fields", "Team name"), FieldKind::Text, nullptr,
     &TeamRecord::name},
    {"abbreviation", QT_TRANSLATE_NOOP("quilbo::Fields", "Abbreviation"), FieldKind::Text, nullptr,
     &TeamRecord::abbreviation},
    {"homeCountry", QT_TRANSLATE_NOOP("quilbo::Fields", "Home country"), FieldKind::Code,
     &TeamRecord::homeCountry, nullptr, &HomeCountryList},
    {"number", QT_TRANSLATE_NOOP("quilbo::Fields", "Number"), FieldKind::RecordNumber,
     &TeamRecord::number},
    {"squad", QT_TRANSLATE_NOOP("quilbo::Fields", "Squad"), FieldKind::SquadSlots},
    {"reputation", QT_TRANSLATE_NOOP("quilbo::Fields", "Reputation"), FieldKind::Number,
     &TeamRecord::reputation},
    {"wealth", QT_TRANSLATE_NOOP("quilbo::Fields", "Wealth"), FieldKind::Number,
     &TeamRecord::wealth},
    {"support", QT_TRANSLATE_NOOP("quilbo::Fields", "Support"), FieldKind::Number,
     &TeamRecord::support},
}};

// The entry of a player or team field by its member; a missing entry fails the build where the
// lookup is a constant expression.
constexpr const PlayerField& playerField(i16 PlayerRecord::*member) {
    for (const PlayerField& field : kPlayerFields) {
        if (field.number == member)
            return field;
    }
    throw "no such player field";
}
constexpr const PlayerField& playerField(QString PlayerRecord::*member) {
    for (const PlayerField& field : kPlayerFields) {
        if (field.text == member)
            return field;
    }
    throw "no such player field";
}
constexpr const TeamField& teamField(i16 TeamRecord::*member) {
    for (const TeamField& field : kTeamFields) {
        if (field.number == member)
            return field;
    }
    throw "no such team field";
}
constexpr const TeamField& teamField(QString TeamRecord::*member) {
    for (const TeamField& field : kTeamFields) {
        if (field.text == member)
            return field;
    }
    throw "no such team field";
}

// What a statistic outside the game's range shows in its tooltip, on the sheet and in the tables.
inline QString outsideRangeText(const PlayerField& field) {
    return QCoreApplication::translate("quilbo::Fields", "Outside the game's range for %1: %2")
        .arg(field.translatedLabel(), field.range ? field.range->text() : QString());
}

// The statistics, in table order: the fields that have a range.
inline constexpr std::array<const PlayerField*, 6> kStatistics = [] {
    std::array<const PlayerField*, 6> statistics{};
    std::size_t next = 0;
    for (const PlayerField& field : kPlayerFields) {
        if (field.range)
            statistics.at(next++) = &field;
    }
    return statistics;
}();
static_assert(std::count_if(kPlayerFields.begin(), kPlayerFields.end(),
                            [](const PlayerField& field) { return field.range.has_value(); }) ==
              std::ssize(kStatistics));

// The number lines of a player record after its two names, in file order.
inline constexpr std::array<i16 PlayerRecord::*, 17> kPlayerNumberFields = [] {
    std::array<i16 PlayerRecord::*, 17> numbers{};
    std::size_t next = 0;
    for (const PlayerField& field : kPlayerFields) {
        if (field.kind != FieldKind::RecordNumber && field.kind != FieldKind::Text)
            numbers.at(next++) = field.number;
    }
    return numbers;
}();
static_assert(kPlayerNumberFields.back() == &PlayerRecord::reserved);

} // namespace quilbo
