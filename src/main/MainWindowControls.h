/*
 * Holds the fixed tables that describe the main window: where its controls stand, how the keyboard
 * moves through them, what screen readers call them, and its menus. The control tables refer to
 * one another by name strings alone, so a control renamed in one must be renamed in the others.
 * The menu tables refer to MenuActions by pointer to member, which the compiler does check. Each
 * menu's items stand in an array of their own, kMenus gathers these arrays, and menuCaption
 * searches them to go from an action back to its caption.
 */
#pragma once

#include "ui/ControlTable.h"

#include <QtGlobal>
#include <array>
#include <span>

// Forward declarations are enough, because this header only uses pointers to these classes and
// pointers to members of that type. Code that calls into an action or a menu has to include the Qt
// headers itself.
class QAction;
class QMenu;

namespace quilbo::mainwindow {

using ui::ControlEntry;
using ui::ControlKind;

// The client area below the menu bar, in twips.
inline constexpr int kMainWindowWidth = 8640;
// At 96 dpi a pixel is 15 twips, so the client area is 576 by 402 pixels. The table below reaches
// 8535 twips to the right (7260 + 1275 for Text1(7)) and 5940 down (60 + 5880 for Line1), which
// leaves margins of 105 and 90 twips. A control moved or enlarged beyond that needs these two
// values raised as well.
inline constexpr int kMainWindowHeight = 6030;

// Every control of the main window. The labels of the player column carry the height of the field
// beside them, so that both centre their text on the same line.
inline constexpr auto kMainWindowControls = std::to_array<ControlEntry>({
    // Team column
    {"Combo1", ControlKind::DropDown, 120, 120, 2895, 315, nullptr},
    {"Combo2", ControlKind::DropDown, 120, 540, 2895, 315, nullptr},
    {"Label2(15)", ControlKind::Label, 120, 960, 1215, 255,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Team number")},
    {"lblteamno", ControlKind::Label, 1440, 960, 1515, 255, "123"},
    {"Label2(14)", ControlKind::Label, 120, 1320, 1215, 255,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Team Name")},
    {"Text1(8)", ControlKind::TextBox, 1440, 1320, 1515, 285, nullptr},
    {"Label2(17)", ControlKind::Label, 120, 1680, 1215, 255,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Abbr.")},
    {"Text1(9)", ControlKind::TextBox, 1440, 1680, 1515, 285, nullptr},
    {"Label2(16)", ControlKind::Label, 120, 2040, 1215, 315,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Home Country")},
    {"Combo4(5)", ControlKind::DropDown, 1440, 2040, 1515, 315, nullptr},
    {"Label2(18)", ControlKind::Label, 120, 2460, 1215, 255,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Reputation")},
    {"Text1(10)", ControlKind::TextBox, 1440, 2460, 1515, 285, nullptr},
    {"Label2(19)", ControlKind::Label, 120, 2820, 1215, 255,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Wealth")},
    {"Text1(11)", ControlKind::TextBox, 1440, 2820, 1515, 285, nullptr},
    {"Label2(20)", ControlKind::Label, 120, 3180, 1215, 255,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Support")},
    {"Text1(12)", ControlKind::TextBox, 1440, 3180, 1515, 285, nullptr},
    {"Image1", ControlKind::Picture, 240, 3600, 2535, 615, nullptr},
    {"Image2", ControlKind::Picture, 240, 4320, 2535, 1575, nullptr},

    // Squad column and the two separators
    {"Line1", ControlKind::VLine, 3120, 60, 30, 5880, nullptr},
    {"List1", ControlKind::ListBox, 3240, 120, 1875, 3765, nullptr},
    {"Command3", ControlKind::Button, 3240, 4020, 1815, 375,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Add New Player")},
    {"Command1", ControlKind::Button, 3240, 4500, 1815, 375,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Add Existing Player (s)")},
    {"Command4", ControlKind::Button, 3240, 4980, 1815, 375,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Replace Player")},
    {"Command2", ControlKind::Button, 3240, 5460, 1815, 375,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Delete player")},
    {"Line2", ControlKind::VLine, 5220, 60, 30, 5820, nullptr},

    // Player column
    {"Label2(1)", ControlKind::Label, 5400, 120, 1335, 315,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Player Name")},
    {"Text1(15)", ControlKind::TextBox, 6780, 120, 435, 315, nullptr},
    {"Text1(7)", ControlKind::TextBox, 7260, 120, 1275, 315, nullptr},
    {"Label2(13)", ControlKind::Label, 5400, 540, 1335, 255,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Date of birth")},
    {"Text1(0)", ControlKind::TextBox, 6780, 540, 375, 255, nullptr},
    {"Label1", ControlKind::Label, 7200, 540, 135, 255, "/"},
    {"Text1(13)", ControlKind::TextBox, 7380, 540, 375, 255, nullptr},
    {"Label4", ControlKind::Label, 7800, 540, 135, 255, "/"},
    {"Text1(14)", ControlKind::TextBox, 7980, 540, 555, 255, nullptr},
    {"Label2(22)", ControlKind::Label, 5400, 900, 1335, 315,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Home Country")},
    {"Combo3", ControlKind::DropDown, 6780, 900, 1755, 315, nullptr},
    {"Label2(2)", ControlKind::Label, 5400, 1320, 1335, 315,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Bat position")},
    {"Combo4(0)", ControlKind::DropDown, 6780, 1320, 1755, 315, nullptr},
    {"Label2(3)", ControlKind::Label, 5400, 1740, 1335, 315,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Bats")},
    {"Combo4(1)", ControlKind::DropDown, 6780, 1740, 1755, 315, nullptr},
    {"Label2(4)", ControlKind::Label, 5400, 2160, 1335, 255,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Bat skill")},
    {"Text1(1)", ControlKind::TextBox, 6780, 2160, 1695, 255, nullptr},
    {"Label2(5)", ControlKind::Label, 5400, 2520, 1335, 255,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Bat aggr.")},
    {"Text1(2)", ControlKind::TextBox, 6780, 2520, 1695, 255, nullptr},
    {"Label2(6)", ControlKind::Label, 5400, 2880, 1335, 315,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Bowl Type")},
    {"Combo4(2)", ControlKind::DropDown, 6780, 2880, 1695, 315, nullptr},
    {"Label2(7)", ControlKind::Label, 5400, 3300, 1335, 315,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Bowls")},
    {"Combo4(3)", ControlKind::DropDown, 6780, 3300, 1695, 315, nullptr},
    {"Label2(8)", ControlKind::Label, 5400, 3720, 1335, 255,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Bowl Skill")},
    {"Text1(3)", ControlKind::TextBox, 6780, 3720, 1695, 255, nullptr},
    {"Label2(9)", ControlKind::Label, 5400, 4080, 1335, 255,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Bowl Economy")},
    {"Text1(4)", ControlKind::TextBox, 6780, 4080, 1695, 255, nullptr},
    {"Label2(10)", ControlKind::Label, 5400, 4440, 1335, 255,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Field ability")},
    {"Text1(5)", ControlKind::TextBox, 6780, 4440, 1695, 255, nullptr},
    {"Label2(11)", ControlKind::Label, 5400, 4800, 1335, 315,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Fields at")},
    {"Combo4(4)", ControlKind::DropDown, 6780, 4800, 1695, 315, nullptr},
    {"Label2(12)", ControlKind::Label, 5400, 5220, 1335, 255,
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Potential")},
    {"Text1(6)", ControlKind::TextBox, 6780, 5220, 1695, 255, nullptr},
    {"Label3", ControlKind::Label, 5760, 5580, 1635, 255, ""},
});

// Keyboard order of the focusable controls; the squad list comes first and so has the focus when
// the window opens.
inline constexpr auto kMainWindowTabOrder = std::to_array<const char*>({
    "List1",     "Combo4(4)", "Text1(6)",  "Combo4(3)", "Combo4(2)", "Combo4(1)",
    "Combo4(0)", "Text1(5)",  "Text1(4)",  "Text1(3)",  "Text1(2)",  "Text1(1)",
    "Text1(0)",  "Text1(7)",  "Text1(8)",  "Text1(9)",  "Combo4(5)", "Text1(10)",
    "Text1(11)", "Text1(12)", "Command1",  "Command2",  "Command3",  "Command4",
    "Combo2",    "Combo1",    "Text1(13)", "Text1(14)", "Text1(15)", "Combo3",
});

// What screen readers call the controls: the label beside each field, else a description.
inline constexpr auto kMainWindowLabels = std::to_array<ui::LabelEntry>({
    {"Label2(14)", "Text1(8)"},  {"Label2(17)", "Text1(9)"},  {"Label2(16)", "Combo4(5)"},
    {"Label2(18)", "Text1(10)"}, {"Label2(19)", "Text1(11)"}, {"Label2(20)", "Text1(12)"},
    {"Label2(1)", "Text1(15)"},  {"Label2(13)", "Text1(0)"},  {"Label2(22)", "Combo3"},
    {"Label2(2)", "Combo4(0)"},  {"Label2(3)", "Combo4(1)"},  {"Label2(4)", "Text1(1)"},
    {"Label2(5)", "Text1(2)"},   {"Label2(6)", "Combo4(2)"},  {"Label2(7)", "Combo4(3)"},
    {"Label2(8)", "Text1(3)"},   {"Label2(9)", "Text1(4)"},   {"Label2(10)", "Text1(5)"},
    {"Label2(11)", "Combo4(4)"}, {"Label2(12)", "Text1(6)"},
});
// Names for the controls that no label in kMainWindowLabels covers. One label can stand beside
// several fields: "Date of birth" is paired with Text1(0) only, so the month and year boxes,
// Text1(13) and Text1(14), are named here, and so is Text1(7), which shares "Player Name" with
// Text1(15). The four buttons are in neither table, since they carry captions of their own. The
// two pictures have names although they are not in the tab order.
inline constexpr auto kMainWindowNames = std::to_array<ui::NameEntry>({
    {"Combo1", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Country group")},
    {"Combo2", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Team")},
    {"List1", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Squad")},
    {"Text1(7)", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Surname")},
    {"Text1(13)", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Date of birth, month")},
    {"Text1(14)", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Date of birth, year")},
    {"Image1",
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "First banner, opens a web page")},
    {"Image2",
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Second banner, opens a web page")},
});

// The menus and menu items of the window, made from the tables below.
struct MenuActions {
    // Every pointer in this struct starts as null. The top-level menus are reached through
    // MenuTable::handle, the actions through MenuEntry::action. A member added here also needs an
    // entry in one of the tables below, or no table leads to it.
    QMenu* file = nullptr;
    QAction* options = nullptr;
    QAction* openGame = nullptr;
    QAction* restoreBackup = nullptr;
    // The one submenu: its entry sets MenuEntry::submenu and leaves the action null.
    QMenu* recentGames = nullptr; // the last game folders opened, filled by the program
    QAction* compareWithGame = nullptr;
    QAction* mergeMod = nullptr;
    QAction* applyPatch = nullptr;
    QAction* saveChangesAsPatch = nullptr;
    // Its entry is named "updf" and captioned as updating the data file, with Ctrl+S.
    QAction* save = nullptr;
    // Has no shortcut of its own; Ctrl+Q belongs to quit.
    QAction* exit = nullptr;
    QAction* quit = nullptr; // as Exit, under the desktop's name and key
    QMenu* edit = nullptr;
    QAction* undo = nullptr; // Undo and Redo take their texts from the undo history
    QAction* redo = nullptr;
    QAction* findPlayer = nullptr;
    QMenu* tools = nullptr;
    QAction* checkGame = nullptr;
    QAction* batchEdit = nullptr;
    QAction* allPlayers = nullptr;
    QAction* allTeams = nullptr;
    QMenu* help = nullptr;
    // F1 belongs to this item, whose entry is named "hoe"; helpContents has no shortcut.
    QAction* helpOnEditor = nullptr;
    QAction* helpContents = nullptr;
    QAction* about = nullptr;
};

// A menu item: objectName, caption, shortcuts (none, one, or "Ctrl+Shift+Z|Ctrl+Y"), and where
// the program keeps its action, or the submenu it opens. An entry with neither is a separator.
struct MenuEntry {
    // Not always the same word as the MenuActions member: "opt" goes with options, "updf" with
    // save and "abt" with about. Code that looks an object up by name needs this text, not the
    // member's name.
    const char* name;
    // The untranslated source text, marked for translation where the tables give it. A single &
    // marks the access key and && shows one ampersand.
    const char* caption;
    // Alternatives are parted by |, so redo answers to both Ctrl+Shift+Z and Ctrl+Y.
    const char* shortcuts;
    // A pointer to member names a slot without needing a MenuActions object, which lets the tables
    // be compile-time constants. An item sets this or submenu, not both.
    QAction* MenuActions::*action = nullptr;
    QMenu* MenuActions::*submenu = nullptr;
};
// One top-level menu with its items. The menu entry here supplies just name, caption and
// shortcuts; its action and submenu stay null, which does not make it a separator, because the
// rule about separators is for items.
struct MenuTable {
    MenuEntry menu;
    // Where the top-level menu itself is kept, in place of the entry's submenu.
    QMenu* MenuActions::*handle;
    // A view that owns nothing. It has to refer to an array that lives as long as the program, as
    // the namespace-level tables below do; a temporary list would leave it dangling.
    std::span<const MenuEntry> items;
};
// Gives no action and no submenu, so both keep their null defaults, and that is what marks it as a
// separator.
inline constexpr MenuEntry kSeparator{"", "", ""};

// The access keys within one menu should differ, or a key press no longer picks a single item.
// This menu uses O, P, B, G, C, M, A, S, U, X and Q, so a new item needs another letter.
inline constexpr auto kFileMenuItems = std::to_array<MenuEntry>({
    {"opt", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "&Options"), "",
     &MenuActions::options},
    // "&Options" holds the O.
    {"openGame", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "O&pen Game\u2026"), "Ctrl+O",
     &MenuActions::openGame},
    {"restoreBackup", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Restore &Backup\u2026"),
     "", &MenuActions::restoreBackup},
    {"recentGames", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Recent &Games"), "",
     nullptr, &MenuActions::recentGames},
    kSeparator,
    {"compareWithGame",
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "&Compare With Game\u2026"), "",
     &MenuActions::compareWithGame},
    {"mergeMod", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "&Merge Mod\u2026"), "",
     &MenuActions::mergeMod},
    {"applyPatch", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "&Apply Patch\u2026"), "",
     &MenuActions::applyPatch},
    {"saveChangesAsPatch",
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "&Save Changes as Patch\u2026"), "",
     &MenuActions::saveChangesAsPatch},
    kSeparator,
    {"updf",
     QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "&Update Player && Team data file"),
     "Ctrl+S", &MenuActions::save},
    {"exit", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "E&xit"), "", &MenuActions::exit},
    {"quit", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "&Quit"), "Ctrl+Q",
     &MenuActions::quit},
});
// The undo and redo captions here are only source texts, since the undo history supplies what the
// user sees. U, R and F are the access keys taken.
inline constexpr auto kEditMenuItems = std::to_array<MenuEntry>({
    {"undo", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "&Undo"), "Ctrl+Z",
     &MenuActions::undo},
    {"redo", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "&Redo"), "Ctrl+Shift+Z|Ctrl+Y",
     &MenuActions::redo},
    kSeparator,
    {"findPlayer", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "&Find Player\u2026"),
     "Ctrl+F", &MenuActions::findPlayer},
});
// The access keys are C, B, P and T. The two "All" items take theirs from the second word, because
// A would fit both.
inline constexpr auto kToolsMenuItems = std::to_array<MenuEntry>({
    {"checkGame", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "&Check Game\u2026"), "",
     &MenuActions::checkGame},
    {"batchEdit", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "&Batch Edit\u2026"), "",
     &MenuActions::batchEdit},
    {"allPlayers", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "All &Players\u2026"),
     "Ctrl+T", &MenuActions::allPlayers},
    {"allTeams", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "All &Teams\u2026"),
     "Ctrl+Shift+T", &MenuActions::allTeams},
});
// "Help On Editor" has no access key and relies on F1; C and A are taken by the other two.
inline constexpr auto kHelpMenuItems = std::to_array<MenuEntry>({
    {"hoe", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Help On Editor"), "F1",
     &MenuActions::helpOnEditor},
    {"helpContents", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "Help &Contents\u2026"),
     "", &MenuActions::helpContents},
    {"abt", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "&About"), "", &MenuActions::about},
});
// Has to follow the four item arrays, whose addresses and sizes it takes. A further menu needs its
// array above, a QMenu member in MenuActions and a row here.
inline constexpr auto kMenus = std::to_array<MenuTable>({
    {{"file", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "&File"), ""},
     &MenuActions::file,
     kFileMenuItems},
    {{"edit", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "&Edit"), ""},
     &MenuActions::edit,
     kEditMenuItems},
    {{"tools", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "&Tools"), ""},
     &MenuActions::tools,
     kToolsMenuItems},
    {{"help", QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "&Help"), ""},
     &MenuActions::help,
     kHelpMenuItems},
});
// The source caption of a menu item, by where the program keeps its action.
constexpr const char* menuCaption(QAction* MenuActions::*action) {
    // Goes through the menus in table order and returns the first match. For &MenuActions::undo it
    // passes the 13 File entries, separators included, and stops at the first Edit entry with
    // "&Undo". The result is still untranslated and keeps its & marks.
    for (const MenuTable& table : kMenus) {
        for (const MenuEntry& item : table.items) {
            // Expects a real member: separators and the Recent Games entry hold a null action, so
            // a null argument would match the first of those, which is Recent Games.
            if (item.action == action)
                return item.caption;
        }
    }
    // In a constant expression reaching this line is a compile error, so an action missing from
    // the tables is found while building. In a call at run time it throws a plain string, which a
    // handler for std::exception does not catch.
    throw "no such menu item";
}

} // namespace quilbo::mainwindow
