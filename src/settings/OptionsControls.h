/*
 * Describes the Options window's controls as compile-time tables, which OptionsWindow hands to the
 * ui helpers to create, order and name them. Controls are identified by name, so a name must read
 * the same in these tables and in OptionsWindow::findControls.
 */
#pragma once

#include "ui/ControlTable.h"

#include <QtGlobal>
#include <array>

namespace quilbo::settings {

// The client area, in twips.
inline constexpr int kOptionsWindowWidth = 4740;
inline constexpr int kOptionsWindowHeight = 4485;

// The four numbers are left, top, width and height in twips; nullptr means no caption. File1 ends
// at 2640 + 2055 = 4695, just inside the width of 4740. Command1 and Command2 share one rectangle
// on purpose, as the window shows only one of them at a time.
inline constexpr auto kOptionsWindowControls = std::to_array<ui::ControlEntry>({
    {"Label2(1)", ui::ControlKind::Label, 180, 180, 3735, 315,
     QT_TRANSLATE_NOOP("quilbo::settings::OptionsWindow", "Set your Default QUILBO directory :-")},
    {"Label2(0)", ui::ControlKind::Label, 180, 480, 3735, 435,
     QT_TRANSLATE_NOOP(
         "quilbo::settings::OptionsWindow",
         "Please note that the files Players.dat and teams.dat must be present in the directory.")},
    {"Drive1", ui::ControlKind::DropDown, 180, 960, 1935, 315, nullptr},
    {"Dir1", ui::ControlKind::ListBox, 180, 1380, 2295, 2340, nullptr},
    {"File1", ui::ControlKind::ListBox, 2640, 1380, 2055, 2430, nullptr},
    {"Command1", ui::ControlKind::Button, 1620, 3960, 1455, 375,
     QT_TRANSLATE_NOOP("quilbo::settings::OptionsWindow", "OK")},
    {"Command2", ui::ControlKind::Button, 1620, 3960, 1455, 375,
     QT_TRANSLATE_NOOP("quilbo::settings::OptionsWindow", "OK")},
    // Beside the drive list, above the file list: the desktop's folder dialog.
    {"cmdBrowse", ui::ControlKind::Button, 2640, 960, 1455, 315,
     QT_TRANSLATE_NOOP("quilbo::settings::OptionsWindow", "Browse\u2026")},
});

// Both OK buttons come first; Tab passes over the one that is hidden.
inline constexpr auto kOptionsWindowTabOrder =
    std::to_array<const char*>({"Command1", "Command2", "Drive1", "Dir1", "File1", "cmdBrowse"});

// These three lists have no caption in the control table, so their names are given here.
inline constexpr auto kOptionsWindowNames = std::to_array<ui::NameEntry>({
    {"Drive1", QT_TRANSLATE_NOOP("quilbo::settings::OptionsWindow", "Drive")},
    {"Dir1", QT_TRANSLATE_NOOP("quilbo::settings::OptionsWindow", "Folders")},
    {"File1", QT_TRANSLATE_NOOP("quilbo::settings::OptionsWindow", "Data files")},
});

} // namespace quilbo::settings
