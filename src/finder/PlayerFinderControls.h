/*
 * Holds the finder window's layout, captions and screen-reader names as compile-time tables.
 * PlayerFinderWindow's constructor sizes itself from the two dimensions, has ui::buildControls
 * create the controls, passes the other two tables to ui::applyLabels, and only then looks the
 * controls up in findControls. The control name, such as "Combo4(5)", is the key that joins all
 * these steps, so a name changed here must change in the other tables and in the window's lookups
 * too. Some entries overlap on purpose: Command1 and Command4 share one rectangle, and the window
 * hides one of them according to its mode.
 */
#pragma once

#include "ui/ControlTable.h"

#include <QtGlobal>
#include <array>

namespace quilbo::finder {

// A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel and 9540 comes to 636 pixels. The
// control table uses the same unit, its four numbers being left, top, width and height. The window
// passes this width through ui::twipsSize to setFixedSize, so the user cannot widen it to reach a
// control placed too far right. The right column's boxes reach furthest, to 7500 + 1695 = 9195,
// which leaves 345 twips beside them.
inline constexpr int kPlayerFinderWidth = 9540; // twips
// Fixed like the width, so each control has to end above this value or its lower part is cut off.
// The command buttons reach lowest, to 5400 + 375 = 5775, which leaves 180 twips below them; the
// result list ends at 1860 + 3765 = 5625. A further row of fields would need a greater height and
// the buttons moved down with it.
inline constexpr int kPlayerFinderHeight = 5955;

using quilbo::ui::ControlEntry;
using quilbo::ui::ControlKind;

// The finder window's controls. Label3 comes before Combo3(0) so that the box lies on top of it.
inline constexpr auto kPlayerFinderControls = std::to_array<ControlEntry>({
    // filters, sort order and search
    {"Combo3(1)", ControlKind::DropDown, 180, 300, 2055, 315, nullptr},
    {"Combo4(5)", ControlKind::DropDown, 2460, 300, 2055, 315, nullptr},
    {"Combo4(6)", ControlKind::DropDown, 4740, 300, 2055, 315, nullptr},
    {"Combo4(7)", ControlKind::DropDown, 7020, 300, 2055, 315, nullptr},
    {"Combo2", ControlKind::DropDown, 180, 780, 2055, 315, nullptr},
    {"Label2(14)", ControlKind::Label, 240, 1380, 1155, 195,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", " Sort by :-")},
    {"Combo4(8)", ControlKind::DropDown, 1560, 1320, 3015, 315, nullptr},
    {"Command3", ControlKind::Button, 4800, 1320, 1635, 315,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Search ")},
    {"Shape2", ControlKind::FilledBox, 6660, 1380, 2505, 195, nullptr},
    {"List1", ControlKind::ListBox, 120, 1860, 2295, 3765, nullptr},
    // the chosen player, left column
    {"Label2(1)", ControlKind::Label, 2700, 2100, 1395, 255,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Player Name")},
    {"Text1(15)", ControlKind::TextBox, 4140, 2100, 435, 315, nullptr},
    {"Text1(7)", ControlKind::TextBox, 4620, 2100, 1215, 315, nullptr},
    {"Label2(13)", ControlKind::Label, 2700, 2520, 1395, 255,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Date of birth")},
    {"Text1(0)", ControlKind::TextBox, 4140, 2520, 375, 255, nullptr},
    {"Label1", ControlKind::Label, 4560, 2580, 135, 195, "/"},
    {"Text1(13)", ControlKind::TextBox, 4740, 2520, 375, 255, nullptr},
    {"Label4", ControlKind::Label, 5160, 2580, 135, 195, "/"},
    {"Text1(14)", ControlKind::TextBox, 5280, 2520, 555, 255, nullptr},
    {"Label2(22)", ControlKind::Label, 2700, 2880, 1395, 255,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Home Country")},
    {"Label2(0)", ControlKind::Label, 2700, 2940, 1395, 255,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Player number")},
    {"Label3", ControlKind::Label, 4200, 2940, 1635, 255, nullptr},
    {"Combo3(0)", ControlKind::DropDown, 4140, 2880, 1695, 315, nullptr},
    {"Label2(15)", ControlKind::Label, 2700, 3300, 1395, 255,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Present Club")},
    {"Text1(8)", ControlKind::TextBox, 4140, 3300, 1695, 255, nullptr},
    {"Label2(2)", ControlKind::Label, 2700, 3660, 1395, 255,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Bat position")},
    {"Combo4(0)", ControlKind::DropDown, 4140, 3660, 1695, 315, nullptr},
    {"Label2(3)", ControlKind::Label, 2700, 4080, 1395, 255,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Bats")},
    {"Combo4(1)", ControlKind::DropDown, 4140, 4080, 1695, 315, nullptr},
    {"Label2(4)", ControlKind::Label, 2700, 4500, 1395, 255,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Bat skill")},
    {"Text1(1)", ControlKind::TextBox, 4140, 4500, 1695, 255, nullptr},
    {"Label2(5)", ControlKind::Label, 2700, 4860, 1395, 255,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Bat aggr.")},
    {"Text1(2)", ControlKind::TextBox, 4140, 4860, 1695, 255, nullptr},
    // the chosen player, right column
    {"Label2(6)", ControlKind::Label, 6060, 2100, 1395, 255,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Bowl Type")},
    {"Combo4(2)", ControlKind::DropDown, 7500, 2100, 1695, 315, nullptr},
    {"Label2(7)", ControlKind::Label, 6060, 2520, 1395, 255,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Bowls")},
    {"Combo4(3)", ControlKind::DropDown, 7500, 2520, 1695, 315, nullptr},
    {"Label2(8)", ControlKind::Label, 6060, 2940, 1395, 255,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Bowl Skill")},
    {"Text1(3)", ControlKind::TextBox, 7500, 2940, 1695, 255, nullptr},
    {"Label2(9)", ControlKind::Label, 6060, 3300, 1395, 255,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Bowl Economy")},
    {"Text1(4)", ControlKind::TextBox, 7500, 3300, 1695, 255, nullptr},
    {"Label2(10)", ControlKind::Label, 6060, 3660, 1395, 255,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Field ability")},
    {"Text1(5)", ControlKind::TextBox, 7500, 3660, 1695, 255, nullptr},
    {"Label2(11)", ControlKind::Label, 6060, 4020, 1395, 255,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Fields at")},
    {"Combo4(4)", ControlKind::DropDown, 7500, 4020, 1695, 315, nullptr},
    {"Label2(12)", ControlKind::Label, 6060, 4440, 1395, 255,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Potential")},
    {"Text1(6)", ControlKind::TextBox, 7500, 4440, 1695, 255, nullptr},
    // commands
    {"Command1", ControlKind::Button, 3000, 5400, 1995, 375,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Add This Player")},
    {"Command4", ControlKind::Button, 3000, 5400, 1995, 375,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Replace with this player")},
    {"Command2", ControlKind::Button, 6180, 5400, 1995, 375,
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Finished")},
});

// What screen readers call the controls: the label beside each one, else a description.
inline constexpr auto kPlayerFinderLabels = std::to_array<ui::LabelEntry>({
    {"Label2(14)", "Combo4(8)"},
    {"Label2(1)", "Text1(15)"},
    {"Label2(13)", "Text1(0)"},
    {"Label2(22)", "Combo3(0)"},
    {"Label2(15)", "Text1(8)"},
    {"Label2(2)", "Combo4(0)"},
    {"Label2(3)", "Combo4(1)"},
    {"Label2(4)", "Text1(1)"},
    {"Label2(5)", "Text1(2)"},
    {"Label2(6)", "Combo4(2)"},
    {"Label2(7)", "Combo4(3)"},
    {"Label2(8)", "Text1(3)"},
    {"Label2(9)", "Text1(4)"},
    {"Label2(10)", "Text1(5)"},
    {"Label2(11)", "Combo4(4)"},
    {"Label2(12)", "Text1(6)"},
});
// These controls have no caption of their own: the filters, the result list, and the later boxes
// of a row whose caption already belongs to its first box. "Date of birth", for example, labels
// Text1(0), so the month and year boxes, Text1(13) and Text1(14), are named here. No control is in
// both tables, and together they cover each drop-down, text box and list, so a new input needs an
// entry in one of them. QT_TRANSLATE_NOOP only marks a text for extraction and leaves it
// untranslated; its context has to equal the class name that the window passes to ui::applyLabels,
// or the translation is not found.
inline constexpr auto kPlayerFinderNames = std::to_array<ui::NameEntry>({
    {"Combo3(1)", QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Nationality filter")},
    {"Combo4(5)",
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Batting position filter")},
    {"Combo4(6)", QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Bowling type filter")},
    {"Combo4(7)",
     QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Fielding position filter")},
    {"Combo2", QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Club filter")},
    {"List1", QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Players found")},
    {"Text1(7)", QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Surname")},
    {"Text1(13)", QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Date of birth, month")},
    {"Text1(14)", QT_TRANSLATE_NOOP("quilbo::finder::PlayerFinderWindow", "Date of birth, year")},
});

} // namespace quilbo::finder
