#pragma once

#include "ui/ControlTable.h"

#include <array>

namespace quilbo::finder {

inline constexpr int kFinderClientWidth = 9540; // twips
inline constexpr int kFinderClientHeight = 5955;

using quilbo::ui::ControlEntry;
using quilbo::ui::ControlKind;

// The finder window's controls. Label3 comes before Combo3(0) so that the box lies on top of it.
inline constexpr std::array kPlayerFinderControls = {
    // filters, sort order and search
    ControlEntry{"Combo3(1)", ControlKind::DropDown, 180, 300, 2055, 315, nullptr},
    ControlEntry{"Combo4(5)", ControlKind::DropDown, 2460, 300, 2055, 315, nullptr},
    ControlEntry{"Combo4(6)", ControlKind::DropDown, 4740, 300, 2055, 315, nullptr},
    ControlEntry{"Combo4(7)", ControlKind::DropDown, 7020, 300, 2055, 315, nullptr},
    ControlEntry{"Combo2", ControlKind::DropDown, 180, 780, 2055, 315, nullptr},
    ControlEntry{"Label2(14)", ControlKind::Label, 240, 1380, 1155, 195, " Sort by :-"},
    ControlEntry{"Combo4(8)", ControlKind::DropDown, 1560, 1320, 3015, 315, nullptr},
    ControlEntry{"Command3", ControlKind::Button, 4800, 1320, 1635, 315, "Search "},
    ControlEntry{"Shape2", ControlKind::FilledBox, 6660, 1380, 2505, 195, nullptr},
    ControlEntry{"List1", ControlKind::ListBox, 120, 1860, 2295, 3765, nullptr},
    // the chosen player, left column
    ControlEntry{"Label2(1)", ControlKind::Label, 2700, 2100, 1395, 255, "Player Name"},
    ControlEntry{"Text1(15)", ControlKind::TextBox, 4140, 2100, 435, 315, nullptr},
    ControlEntry{"Text1(7)", ControlKind::TextBox, 4620, 2100, 1215, 315, nullptr},
    ControlEntry{"Label2(13)", ControlKind::Label, 2700, 2520, 1395, 255, "Date of birth"},
    ControlEntry{"Text1(0)", ControlKind::TextBox, 4140, 2520, 375, 255, nullptr},
    ControlEntry{"Label1", ControlKind::Label, 4560, 2580, 135, 195, "/"},
    ControlEntry{"Text1(13)", ControlKind::TextBox, 4740, 2520, 375, 255, nullptr},
    ControlEntry{"Label4", ControlKind::Label, 5160, 2580, 135, 195, "/"},
    ControlEntry{"Text1(14)", ControlKind::TextBox, 5280, 2520, 555, 255, nullptr},
    ControlEntry{"Label2(22)", ControlKind::Label, 2700, 2880, 1395, 255, "Home Country"},
    ControlEntry{"Label2(0)", ControlKind::Label, 2700, 2940, 1395, 255, "Player number"},
    ControlEntry{"Label3", ControlKind::Label, 4200, 2940, 1635, 255, nullptr},
    ControlEntry{"Combo3(0)", ControlKind::DropDown, 4140, 2880, 1695, 315, nullptr},
    ControlEntry{"Label2(15)", ControlKind::Label, 2700, 3300, 1395, 255, "Present Club"},
    ControlEntry{"Text1(8)", ControlKind::TextBox, 4140, 3300, 1695, 255, nullptr},
    ControlEntry{"Label2(2)", ControlKind::Label, 2700, 3660, 1395, 255, "Bat position"},
    ControlEntry{"Combo4(0)", ControlKind::DropDown, 4140, 3660, 1695, 315, nullptr},
    ControlEntry{"Label2(3)", ControlKind::Label, 2700, 4080, 1395, 255, "Bats"},
    ControlEntry{"Combo4(1)", ControlKind::DropDown, 4140, 4080, 1695, 315, nullptr},
    ControlEntry{"Label2(4)", ControlKind::Label, 2700, 4500, 1395, 255, "Bat skill"},
    ControlEntry{"Text1(1)", ControlKind::TextBox, 4140, 4500, 1695, 255, nullptr},
    ControlEntry{"Label2(5)", ControlKind::Label, 2700, 4860, 1395, 255, "Bat aggr."},
    ControlEntry{"Text1(2)", ControlKind::TextBox, 4140, 4860, 1695, 255, nullptr},
    // the chosen player, right column
    ControlEntry{"Label2(6)", ControlKind::Label, 6060, 2100, 1395, 255, "Bowl Type"},
    ControlEntry{"Combo4(2)", ControlKind::DropDown, 7500, 2100, 1695, 315, nullptr},
    ControlEntry{"Label2(7)", ControlKind::Label, 6060, 2520, 1395, 255, "Bowls"},
    ControlEntry{"Combo4(3)", ControlKind::DropDown, 7500, 2520, 1695, 315, nullptr},
    ControlEntry{"Label2(8)", ControlKind::Label, 6060, 2940, 1395, 255, "Bowl Skill"},
    ControlEntry{"Text1(3)", ControlKind::TextBox, 7500, 2940, 1695, 255, nullptr},
    ControlEntry{"Label2(9)", ControlKind::Label, 6060, 3300, 1395, 255, "Bowl Economy"},
    ControlEntry{"Text1(4)", ControlKind::TextBox, 7500, 3300, 1695, 255, nullptr},
    ControlEntry{"Label2(10)", ControlKind::Label, 6060, 3660, 1395, 255, "Field ability"},
    ControlEntry{"Text1(5)", ControlKind::TextBox, 7500, 3660, 1695, 255, nullptr},
    ControlEntry{"Label2(11)", ControlKind::Label, 6060, 4020, 1395, 255, "Fields at"},
    ControlEntry{"Combo4(4)", ControlKind::DropDown, 7500, 4020, 1695, 315, nullptr},
    ControlEntry{"Label2(12)", ControlKind::Label, 6060, 4440, 1395, 255, "Potential"},
    ControlEntry{"Text1(6)", ControlKind::TextBox, 7500, 4440, 1695, 255, nullptr},
    // commands
    ControlEntry{"Command1", ControlKind::Button, 3000, 5400, 1995, 375, "Add This Player"},
    ControlEntry{"Command4", ControlKind::Button, 3000, 5400, 1995, 375,
                 "Replace with this player"},
    ControlEntry{"Command2", ControlKind::Button, 6180, 5400, 1995, 375, "Finished"},
};

// The detail controls that show the chosen player's codes and numbers.
inline constexpr std::array kFinderDetailControls = {
    "Text1(15)", "Text1(7)",  "Text1(0)",  "Text1(13)", "Text1(14)", "Combo3(0)",
    "Text1(8)",  "Combo4(0)", "Combo4(1)", "Text1(1)",  "Text1(2)",  "Combo4(2)",
    "Combo4(3)", "Text1(3)",  "Text1(4)",  "Text1(5)",  "Combo4(4)", "Text1(6)",
};

} // namespace quilbo::finder
