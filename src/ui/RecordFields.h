#pragma once

#include "model/CodeLists.h"
#include "model/Records.h"

#include <array>

namespace quilbo::ui {

// A drop-down list that shows a record's coded field, and a box that shows a number field.
template <class Record> struct ListField {
    const char* control;
    const CodeList* codes;
    i16 Record::*field;
};
template <class Record> struct NumberField {
    const char* control;
    i16 Record::*field;
};

// The coded fields of a player, as the main window's player sheet and the new-player window name
// their lists, in the order in which both take them (the finder's details name the first one
// Combo3(0)).
inline constexpr std::array<ListField<PlayerRecord>, 6> kPlayerListFields = {{
    {"Combo3", &CountryList, &PlayerRecord::nationality},
    {"Combo4(0)", &BatPositionList, &PlayerRecord::batPosition},
    {"Combo4(1)", &HandList, &PlayerRecord::batHand},
    {"Combo4(2)", &BowlTypeList, &PlayerRecord::bowlType},
    {"Combo4(3)", &HandList, &PlayerRecord::bowlHand},
    {"Combo4(4)", &FieldingPositionList, &PlayerRecord::fieldingPosition},
}};

// The number fields of a player, as the main window's player sheet and the finder's details name
// their boxes: the date of birth, then the six statistics.
inline constexpr std::array<NumberField<PlayerRecord>, 9> kPlayerNumberBoxes = {{
    {"Text1(0)", &PlayerRecord::birthDate1},
    {"Text1(13)", &PlayerRecord::birthDate2},
    {"Text1(14)", &PlayerRecord::birthDate3},
    {"Text1(1)", &PlayerRecord::batSkill},
    {"Text1(2)", &PlayerRecord::batAggression},
    {"Text1(3)", &PlayerRecord::bowlSkill},
    {"Text1(4)", &PlayerRecord::bowlEconomy},
    {"Text1(5)", &PlayerRecord::fieldSkill},
    {"Text1(6)", &PlayerRecord::potential},
}};

} // namespace quilbo::ui
