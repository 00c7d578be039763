/*
 * Lays out the window for a new player as compile-time tables: its size, its controls, their tab
 * order and their names for screen readers. The tables refer to one another by control name, so a
 * renamed control has to be renamed in each table that lists it. QT_TRANSLATE_NOOP only marks a
 * text for the translation tools; the lookup at run time has to use the same context,
 * quilbo::newplayer::NewPlayerWindow.
 */
#pragma once

#include "ui/ControlTable.h"

#include <QtGlobal>
#include <array>

namespace quilbo::newplayer {

// The client area, in twips.
inline constexpr int kNewPlayerWindowWidth = 6900;
// A twip is 1/1440 inch, so at 96 dpi 15 of them make a pixel and the area is 460 by 245 pixels.
// The buttons end at 3180 + 375 = 3555, 120 above the lower edge.
inline constexpr int kNewPlayerWindowHeight = 3675;

// A row holds name, kind, left, top, width, height and caption, with nullptr for no caption. The
// date boxes and their slashes touch: 1680 + 375 = 2055, + 225 = 2280, + 375 = 2655, + 225 = 2880,
// so widening one means moving those to its right. The number in a name does not tell the place:
// Text1(15) stands left of Text1(7). The element type is spelled out because to_array cannot
// deduce it from braced rows.
inline constexpr auto kNewPlayerWindowControls = std::to_array<ui::ControlEntry>({
    {"Label2(1)", ui::ControlKind::Label, 120, 240, 1500, 315,
     QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Player Name")},
    {"Label2(13)", ui::ControlKind::Label, 120, 660, 1500, 255,
     QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Date of birth")},
    {"Label1", ui::ControlKind::Label, 2055, 660, 225, 255, "/"},
    {"Label4", ui::ControlKind::Label, 2655, 660, 225, 255, "/"},
    {"Label2(22)", ui::ControlKind::Label, 120, 1020, 1500, 315,
     QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Home Country")},
    {"Label2(2)", ui::ControlKind::Label, 120, 1440, 1500, 315,
     QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Bat position")},
    {"Label2(3)", ui::ControlKind::Label, 120, 1860, 1500, 315,
     QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Bats")},
    {"Label2(4)", ui::ControlKind::Label, 120, 2280, 1500, 255,
     QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Bat skill")},
    {"Label2(5)", ui::ControlKind::Label, 120, 2640, 1500, 255,
     QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Bat aggr.")},
    {"Label2(6)", ui::ControlKind::Label, 3600, 300, 1260, 315,
     QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Bowl Type")},
    {"Label2(7)", ui::ControlKind::Label, 3600, 720, 1260, 315,
     QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Bowls")},
    {"Label2(8)", ui::ControlKind::Label, 3600, 1140, 1260, 255,
     QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Bowl Skill")},
    {"Label2(9)", ui::ControlKind::Label, 3600, 1500, 1260, 255,
     QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Bowl Economy")},
    {"Label2(10)", ui::ControlKind::Label, 3600, 1860, 1260, 255,
     QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Field ability")},
    {"Label2(11)", ui::ControlKind::Label, 3600, 2220, 1260, 315,
     QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Fields at")},
    {"Label2(12)", ui::ControlKind::Label, 3600, 2640, 1260, 255,
     QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Potential")},
    {"Text1(15)", ui::ControlKind::TextBox, 1680, 240, 435, 315, nullptr},
    {"Text1(7)", ui::ControlKind::TextBox, 2160, 240, 1275, 315, nullptr},
    {"Text1(0)", ui::ControlKind::TextBox, 1680, 660, 375, 255, nullptr},
    {"Text1(13)", ui::ControlKind::TextBox, 2280, 660, 375, 255, nullptr},
    {"Text1(14)", ui::ControlKind::TextBox, 2880, 660, 555, 255, nullptr},
    {"Combo3", ui::ControlKind::DropDown, 1680, 1020, 1755, 315, nullptr},
    {"Combo4(0)", ui::ControlKind::DropDown, 1680, 1440, 1755, 315, nullptr},
    {"Combo4(1)", ui::ControlKind::DropDown, 1680, 1860, 1755, 315, nullptr},
    {"Text1(1)", ui::ControlKind::TextBox, 1680, 2280, 1695, 255, nullptr},
    {"Text1(2)", ui::ControlKind::TextBox, 1680, 2640, 1695, 255, nullptr},
    {"Combo4(2)", ui::ControlKind::DropDown, 4920, 300, 1695, 315, nullptr},
    {"Combo4(3)", ui::ControlKind::DropDown, 4920, 720, 1695, 315, nullptr},
    {"Text1(3)", ui::ControlKind::TextBox, 4920, 1140, 1695, 255, nullptr},
    {"Text1(4)", ui::ControlKind::TextBox, 4920, 1500, 1695, 255, nullptr},
    {"Text1(5)", ui::ControlKind::TextBox, 4920, 1860, 1695, 255, nullptr},
    {"Combo4(4)", ui::ControlKind::DropDown, 4920, 2220, 1695, 315, nullptr},
    {"Text1(6)", ui::ControlKind::TextBox, 4920, 2640, 1695, 255, nullptr},
    {"Command1", ui::ControlKind::Button, 1200, 3180, 1395, 375,
     QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "OK")},
    {"Command2", ui::ControlKind::Button, 3000, 3180, 1395, 375,
     QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Cancel")},
    {"Command3", ui::ControlKind::Button, 4800, 3180, 1395, 375,
     QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Help")},
    // Receives the new player's number; hidden, and mostly outside the window.
    {"Label3", ui::ControlKind::Label, -300, 3240, 1635, 255, nullptr},
});

// Every text box, drop-down and button stands here once, 20 in all, and the labels are left out; a
// new control of these kinds needs an entry. OK comes first, then the left column from top to
// bottom, the right column, Cancel and Help. const char* is spelled out since literals of
// different lengths have no common array type.
inline constexpr auto kNewPlayerWindowTabOrder = std::to_array<const char*>({
    "Command1",  "Text1(15)", "Text1(7)",  "Text1(0)", "Text1(13)", "Text1(14)", "Combo3",
    "Combo4(0)", "Combo4(1)", "Text1(1)",  "Text1(2)", "Combo4(2)", "Combo4(3)", "Text1(3)",
    "Text1(4)",  "Text1(5)",  "Combo4(4)", "Text1(6)", "Command2",  "Command3",
});

// What screen readers call the controls: the label beside each box, else a description.
inline constexpr auto kNewPlayerWindowLabels = std::to_array<ui::LabelEntry>({
    {"Label2(1)", "Text1(15)"},
    {"Label2(13)", "Text1(0)"},
    {"Label2(22)", "Combo3"},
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
// Holds the boxes without a label of their own: Text1(7) shares the name row with Text1(15), and
// the month and year share the date row with Text1(0). Each text box and drop-down is either in
// this table or in the one above, never in both, which makes 14 + 3 = 17 entries.
inline constexpr auto kNewPlayerWindowNames = std::to_array<ui::NameEntry>({
    {"Text1(7)", QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Surname")},
    {"Text1(13)", QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Date of birth, month")},
    {"Text1(14)", QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Date of birth, year")},
});

} // namespace quilbo::newplayer
