#pragma once

#include "ui/ControlTable.h"

#include <QtGlobal>
#include <array>

namespace quilbo::info {

// The client area, in twips.
inline constexpr int kAboutWindowWidth = 5460;
inline constexpr int kAboutWindowHeight = 2370;

// The two lines lie on the same row: the grey one, drawn last, covers the upper pixel of the
// white one, which leaves a dark line over a light one (an etched separator).
inline constexpr auto kAboutWindowControls = std::to_array<ui::ControlEntry>({
    {"Image1", ui::ControlKind::Picture, 120, 240, 765, 705, nullptr},
    {"lblTitle", ui::ControlKind::Label, 1140, 180, 4125, 720,
     QT_TRANSLATE_NOOP("quilbo::info::AboutWindow", "QUILBO Team Editor  ")},
    {"lblVersion(0)", ui::ControlKind::Label, 1260, 840, 3585, 225,
     QT_TRANSLATE_NOOP("quilbo::info::AboutWindow", "Version  1.0.0")},
    {"Line1(0)", ui::ControlKind::FilledBox, 180, 1140, 4980, 30, nullptr},
    {"Line1(1)", ui::ControlKind::FilledBox, 180, 1140, 4980, 15, nullptr},
    {"Label2", ui::ControlKind::Label, 120, 1260, 3495, 255,
     QT_TRANSLATE_NOOP("quilbo::info::AboutWindow", "Credits :")},
    // Two short lines, so that neither runs under the OK button beside them.
    {"Label1(0)", ui::ControlKind::Label, 120, 1620, 4935, 435,
     QT_TRANSLATE_NOOP("quilbo::info::AboutWindow",
                       "Thanks to the author of QUILBO for the game,\nand to the keeper of the "
                       "QUILBO web site.")},
    {"Label1(1)", ui::ControlKind::Label, 120, 2040, 5175, 435,
     QT_TRANSLATE_NOOP("quilbo::info::AboutWindow",
                       "Thanks also to everyone who tested the editor.")},
    {"cmdOK", ui::ControlKind::Button, 3900, 1500, 1380, 375,
     QT_TRANSLATE_NOOP("quilbo::info::AboutWindow", "OK")},
});

// What screen readers call the picture; the labels and the button go by their captions.
inline constexpr auto kAboutWindowNames = std::to_array<ui::NameEntry>({
    {"Image1", QT_TRANSLATE_NOOP("quilbo::info::AboutWindow", "Editor icon")},
});

} // namespace quilbo::info
