#pragma once

// What the outside benchmark measures: one row a path the user waits for, in the editor and in its
// peer alike. A window that another part of the editor adds is one row here and, when it needs a
// peer of its own, one entry in bench_outside_peer's table.
#include <array>

namespace quilbo::bench::outside {

struct Measure {
    const char* name;
    // What the user does, the same in the editor and in the peer's main window, one step after
    // another (";" between them): "key CHORD" (such as "ctrl+f", "alt+t", "Return"), "click WINDOW
    // CONTROL" (the control of that name in the table of the main window, the finder or the new
    // player window), "pause MS". The last step is the one timed, up to the last pixel it paints.
    // No steps: the start-up itself is timed, from the launch.
    const char* steps;
    // The peer: a window of bench_outside_peer by its name; "bare" is bench_startup_bare.
    const char* peer;
    double frameGoalMs; // the editor's minimum within this many milliseconds; 0 for no such goal
    double ratioGoal;   // the editor within this times its peer, by minimum and by median
};

inline constexpr double kOneFrameMs = 16.7;

inline constexpr auto kMeasures = std::to_array<Measure>({
    {"start-up on a full-size game", "", "bare", 0, 1.3},
    {"Find Player, first opening (Ctrl+F)", "key ctrl+f", "find-player", kOneFrameMs, 1.5},
    {"Check Game, first opening", "key alt+t; key c", "check-game", kOneFrameMs, 1.5},
    {"Restore Backup, first opening", "key alt+f; key b", "restore-backup", kOneFrameMs, 1.5},
    {"finder, first opening (Add Existing Player (s))", "click main Command1", "finder",
     kOneFrameMs, 1.5},
    {"New Player, first opening", "click main Command3", "new-player", kOneFrameMs, 1.5},
    {"Help, first opening (from New Player)", "click main Command3; click newplayer Command3",
     "help", kOneFrameMs, 1.5},
    {"Options, first opening", "key alt+f; key o", "options", kOneFrameMs, 1.5},
    {"About, first opening", "key alt+h; key a", "about", kOneFrameMs, 1.5},
    {"Batch Edit, first opening", "key alt+t; key b", "batch-edit", kOneFrameMs, 1.5},
    {"Help Contents, first opening", "key alt+h; key c", "help-contents", kOneFrameMs, 1.5},
    // The other three windows of mods open after the desktop's file or folder dialog;
    // bench_merge times them in the process.
    {"Save Changes as Patch, first opening", "key alt+f; key s", "save-changes-as-patch",
     kOneFrameMs, 1.5},
    // A window of a whole table of the game: its goal is 100 ms, beside a plain Qt table.
    {"All Players, first opening (Ctrl+T)", "key ctrl+t", "all-players", 100, 1.5},
    {"All Teams, first opening (Ctrl+Shift+T)", "key ctrl+shift+t", "all-teams", 100, 1.5},
    {"finder search (All Clubs, by name)", "click main Command1; click finder Command3",
     "finder-search", kOneFrameMs, 1.5},
    {"Find Player, a keystroke ('m')", "key ctrl+f; key m", "find-player-keystroke", kOneFrameMs,
     1.5},
    {"undo of a typed statistic (Ctrl+Z)",
     "click main Text1(1); key ctrl+a; key 5; pause 300; key ctrl+z", "undo", kOneFrameMs, 1.5},
    // Against a floor that saves the pair as safely as a crash demands (bench_outside_peer's
    // "save"), each to its "Info" message on the screen.
    {"first save, with its backup (Ctrl+S)", "key ctrl+s", "save", 0, 1.3},
    {"later save (Ctrl+S)", "key ctrl+s; key Return; key ctrl+s", "save", 0, 1.2},
});

} // namespace quilbo::bench::outside
