/*
 * The layout of the window that lists the ranges of the player statistics: an introduction, six
 * rows of two labels each and a button. Captions stand in the left column; the labels on the right
 * have no text here and are filled when the window is built. Both labels of a row take their top
 * from the same function, so they stay level.
 */
#pragma once

#include "ui/ControlTable.h"

#include <QtGlobal>
#include <array>

namespace quilbo::info {

// The client area, in twips.
inline constexpr int kHelpWindowWidth = 2115;
// The button ends at 3300 + 375 = 3675, which leaves 105 twips below it.
inline constexpr int kHelpWindowHeight = 3780;

// Rows count from 0: row 0 starts at 1080, below the introduction that ends at 975, and row 5 at
// 2880. It is constexpr because the table below is a compile-time constant.
inline constexpr int helpRowTop(int row) {
    return 1080 + 360 * row;
}
// Less than the step of 360 between rows, so 105 twips stay free between them. The last row ends
// at 3135, above the button at 3300.
inline constexpr int kHelpRowHeight = 255;

// The ranges themselves come from the player field table, in the order of these rows.
inline constexpr auto kHelpWindowControls = std::to_array<ui::ControlEntry>({
    {"Label1", ui::ControlKind::Label, 120, 120, 1875, 855,
     QT_TRANSLATE_NOOP("quilbo::info::HelpWindow",
                       "The ranges for the different player statistics are as follows:")},
    {"Label2(0)", ui::ControlKind::Label, 120, helpRowTop(0), 1215, kHelpRowHeight,
     QT_TRANSLATE_NOOP("quilbo::info::HelpWindow", "Bat Skill")},
    {"Label2(1)", ui::ControlKind::Label, 120, helpRowTop(1), 1215, kHelpRowHeight,
     QT_TRANSLATE_NOOP("quilbo::info::HelpWindow", "Bat Aggression")},
    {"Label2(2)", ui::ControlKind::Label, 120, helpRowTop(2), 1215, kHelpRowHeight,
     QT_TRANSLATE_NOOP("quilbo::info::HelpWindow", "Bowl Skill")},
    {"Label2(3)", ui::ControlKind::Label, 120, helpRowTop(3), 1215, kHelpRowHeight,
     QT_TRANSLATE_NOOP("quilbo::info::HelpWindow", "Bowl Econ.")},
    {"Label2(4)", ui::ControlKind::Label, 120, helpRowTop(4), 1215, kHelpRowHeight,
     QT_TRANSLATE_NOOP("quilbo::info::HelpWindow", "Field Skill")},
    {"Label2(5)", ui::ControlKind::Label, 120, helpRowTop(5), 1215, kHelpRowHeight,
     QT_TRANSLATE_NOOP("quilbo::info::HelpWindow", "Potential")},
    {"Label3(0)", ui::ControlKind::Label, 1440, helpRowTop(0), 555, kHelpRowHeight, nullptr},
    {"Label3(1)", ui::ControlKind::Label, 1440, helpRowTop(1), 555, kHelpRowHeight, nullptr},
    {"Label3(2)", ui::ControlKind::Label, 1440, helpRowTop(2), 555, kHelpRowHeight, nullptr},
    {"Label3(3)", ui::ControlKind::Label, 1440, helpRowTop(3), 555, kHelpRowHeight, nullptr},
    {"Label3(4)", ui::ControlKind::Label, 1440, helpRowTop(4), 555, kHelpRowHeight, nullptr},
    {"Label3(5)", ui::ControlKind::Label, 1440, helpRowTop(5), 555, kHelpRowHeight, nullptr},
    {"Command1", ui::ControlKind::Button, 420, 3300, 1275, 375,
     QT_TRANSLATE_NOOP("quilbo::info::HelpWindow", "OK")},
});

} // namespace quilbo::info
