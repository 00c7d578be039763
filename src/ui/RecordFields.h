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
// their lists, in the order in which both take them.
inline constexpr std::array<ListField<PlayerRecord>, 6> kPlayerListFields = {{
    {"Combo3", &CountryList, &PlayerRecord::nationality},
    {"Combo4(0)", &BatPositionList, &PlayerRecord::batPosition},
    {"Combo4(1)", &HandList, &PlayerRecord::batHand},
    {"Combo4(2)", &BowlTypeList, &PlayerRecord::bowlType},
    {"Combo4(3)", &HandList, &PlayerRecord::bowlHand},
    {"Combo4(4)", &FieldingPositionList, &PlayerRecord::fieldingPosition},
}};

} // namespace quilbo::ui
