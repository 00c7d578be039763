// The editor timed as the user sees it, from outside: each path of Measures.h from the input (or
// the launch) to the last pixel it paints on the X server, beside a peer that does the same
// visible work, the two in turn, many rounds, each round a fresh process of each.
//
// The screen's pixels are watched through X DAMAGE on the root window; keys and clicks go in
// through XTEST. A path ends at its last damage once the screen has been quiet for --quiet
// milliseconds. Run under Xvfb with a D-Bus session bus, as bench/outside.sh does.
//   bench_outside EDITOR PEER BARE GAME_DIR [--runs N] [--quiet MS] [--only TEXT] [--markdown]
//                [--shots DIR]   (a picture of the screen at the end of each path's first run)
//                [--trace]       (when and where each timed step painted, each run)
#include "BenchFigures.h"
#include "Measures.h"
#include "XScreen.h"
#include "finder/PlayerFinderControls.h"
#include "main/MainWindowControls.h"
#include "newplayer/NewPlayerControls.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <span>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace quilbo;
using namespace quilbo::bench;
using namespace quilbo::bench::outside;

namespace {

struct Options {
    std::string editor, peer, bare, game;
    int runs = 15;
    int quietMs = 150;
    std::string only;
    bool markdown = false;
    std::string shots;  // a folder for a picture of the screen at the end of each path's first run
    bool trace = false; // prints when and where each timed path painted
};

[[noreturn]] void giveUp(const std::string& what) {
    std::fprintf(stderr, "bench_outside: %s\n", what.c_str());
    std::exit(2);
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The windows whose controls a click can name, with the client area's height: the main window's
// client lies below its menu bar, a dialog's fills it.
struct ClickableWindow {
    const char* name;
    std::span<const ui::ControlEntry> controls;
    int clientHeightTwips;
    bool isMainWindow;
};
const ClickableWindow kClickableWindows[] = {
    {"main", mainwindow::kMainWindowControls, mainwindow::kMainWindowHeight, true},
    {"finder", finder::kPlayerFinderControls, finder::kPlayerFinderHeight, false},
    {"newplayer", newplayer::kNewPlayerWindowControls, newplayer::kNewPlayerWindowHeight, false},
};

class Run {
public:
    Run(XScreen& screen, const Options& options) : screen_(screen), options_(options) {}

    // One process from its launch to its end; returns the milliseconds of the timed path. With
    // `shot`, the screen is saved there as it is at the end of the path.
    double measure(const Measure& measure, bool editor, const std::string& shot = {}) {
        who_ = editor ? "the editor" : std::string("the peer ") + measure.peer;
        screen_.forgetWindows();
        screen_.movePointer(screen_.screenWidth() - 1, screen_.screenHeight() - 1);
        settleAfterEnd();
        const std::vector<std::string> steps = stepsOf(measure.steps);
        screen_.keepDamages(steps.empty() && options_.trace);
        step_ = "launch";
        const Clock::time_point launched = Clock::now();
        launch(measure, editor);
        const Settled shown = settle("the launch");
        if (steps.empty() && options_.trace)
            printDamages(launched);
        double result = millisecondsBetween(launched, shown.lastDamage);
        mainWindow_ = screen_.newestWindow();
        if (!steps.empty()) {
            screen_.focus(mainWindow_);
            settleIfPainting();
            for (std::size_t i = 0; i < steps.size(); ++i)
                result = runStep(steps[i], i + 1 == steps.size());
        }
        if (!shot.empty() &&
            std::system(("import -window root '" + shot + "' 2>/dev/null").c_str()) != 0)
            giveUp("cannot save a picture of the screen as " + shot);
        end();
        return result;
    }

private:
    static std::vector<std::string> stepsOf(const char* text) {
        std::vector<std::string> steps;
        std::stringstream parts(text);
        for (std::string step; std::getline(parts, step, ';');) {
            const auto first = step.find_first_not_of(' ');
            if (first != std::string::npos)
                steps.push_back(step.substr(first));
        }
        return steps;
    }

    void launch(const Measure& measure, bool editor) {
        std::vector<std::string> arguments;
        if (editor)
            arguments = {options_.editor, options_.game};
        else if (std::string(measure.peer) == "bare")
            arguments = {options_.bare};
        else
            arguments = {options_.peer, options_.game, measure.peer};
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            giveUp("cannot start " + arguments[0]);
        posix_spawn_file_actions_destroy(&actions);
    }

    Settled settle(const std::string& after) {
        const Settled settled = screen_.waitUntilSettled(options_.quietMs, 10000);
        if (!settled.painted)
            giveUp(who_ + " painted nothing within 10 s after " + after);
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_)
            giveUp(who_ + " ended after " + after);
        return settled;
    }
    void settleIfPainting() { screen_.waitUntilSettled(options_.quietMs, options_.quietMs); }
    void settleAfterEnd() { screen_.waitUntilSettled(options_.quietMs / 2, options_.quietMs); }

    // Performs one step; when it is the timed one, returns its milliseconds to the last damage.
    double runStep(const std::string& step, bool timed) {
        step_ = step;
        std::stringstream words(step);
        std::string verb, first, second;
        words >> verb >> first >> second;
        if (verb == "pause") {
            usleep(static_cast<useconds_t>(std::stoi(first) * 1000));
            return 0;
        }
        if (verb == "click") {
            const auto [x, y] = placeOf(first, second);
            screen_.movePointer(x, y);
            settleIfPainting(); // a control under the pointer may light up
        } else if (verb == "key") {
            // The keys go to the window on top, as a desktop gives them; a closed window leaves
            // the focus nowhere without one.
            screen_.focus(screen_.newestWindow());
            settleIfPainting();
        } else {
            giveUp("unknown step '" + step + "'");
        }
        screen_.keepDamages(timed && options_.trace);
        const Clock::time_point input = Clock::now();
        if (verb == "click")
            screen_.click();
        else
            screen_.pressKeys(first);
        const Settled settled = settle("'" + step + "'");
        if (timed && options_.trace)
            printDamages(input);
        return timed ? millisecondsBetween(input, settled.lastDamage) : 0;
    }

    void printDamages(Clock::time_point input) {
        std::printf("  %s:", step_.c_str());
        for (const XScreen::Damage& damage : screen_.damages())
            std::printf(" %.1f ms %dx%d+%d+%d;", millisecondsBetween(input, damage.when),
                        damage.width, damage.height, damage.x, damage.y);
        std::printf("\n");
        screen_.keepDamages(false);
    }

    std::pair<int, int> placeOf(const std::string& windowName, const std::string& controlName) {
        for (const ClickableWindow& window : kClickableWindows) {
            if (windowName != window.name)
                continue;
            const xcb_window_t id = window.isMainWindow ? mainWindow_ : screen_.newestWindow();
            const XScreen::Geometry geometry = screen_.geometryOf(id);
            const int clientTop = geometry.height - ui::twipsToPixels(window.clientHeightTwips);
            for (const ui::ControlEntry& control : window.controls) {
                if (controlName != control.name)
                    continue;
                return {geometry.x + ui::twipsToPixels(control.left + control.width / 2),
                        geometry.y + clientTop +
                            ui::twipsToPixels(control.top + control.height / 2)};
            }
            giveUp("no control " + controlName + " in the " + windowName + " window's table");
        }
        giveUp("no window named " + windowName + " to click in");
    }

    void end() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
    }

    XScreen& screen_;
    const Options& options_;
    pid_t pid_ = 0;
    std::string step_;
    std::string who_;
    xcb_window_t mainWindow_ = 0;
};

Options readOptions(int argc, char* argv[]) {
    if (argc < 5)
        giveUp("usage: bench_outside EDITOR PEER BARE GAME_DIR [--runs N] [--quiet MS] "
               "[--only TEXT] [--markdown] [--shots DIR] [--trace]");
    Options options;
    options.editor = argv[1];
    options.peer = argv[2];
    options.bare = argv[3];
    options.game = argv[4];
    for (int i = 5; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--runs" && hasValue)
            options.runs = std::max(1, std::atoi(argv[++i]));
        else if (option == "--quiet" && hasValue)
            options.quietMs = std::max(20, std::atoi(argv[++i]));
        else if (option == "--only" && hasValue)
            options.only = argv[++i];
        else if (option == "--shots" && hasValue)
            options.shots = argv[++i];
        else if (option == "--trace")
            options.trace = true;
        else if (option == "--markdown")
            options.markdown = true;
        else
            giveUp("unknown option " + option);
    }
    return options;
}

struct Row {
    const Measure* measure;
    std::vector<double> editor, peer;
};

void printTable(const std::vector<Row>& rows, const Options& options) {
    if (options.markdown) {
        std::printf("| path | editor min / median (ms) | peer min / median (ms) | ratio min / "
                    "median | goal |\n|---|---|---|---|---|\n");
    } else {
        std::printf("%-50s %17s %17s %13s  %s\n", "path (ms)", "editor min  med", "peer min  med",
                    "ratio min med", "goals");
    }
    bool allMet = true;
    for (const Row& row : rows) {
        const Figures editor = figuresOf(row.editor);
        const Figures peer = figuresOf(row.peer);
        const double byMinimum = editor.minimum / peer.minimum;
        const double byMedian = editor.median / peer.median;
        const double ratioGoal = row.measure->ratioGoal;
        const double frameGoal = row.measure->frameGoalMs;
        const bool met = byMinimum <= ratioGoal && byMedian <= ratioGoal &&
                         (frameGoal == 0 || editor.minimum <= frameGoal);
        allMet = allMet && met;
        char goal[96];
        if (frameGoal > 0)
            std::snprintf(goal, sizeof goal, "within %.1f ms and %.1fx: %s", frameGoal, ratioGoal,
                          met ? "met" : "MISSED");
        else
            std::snprintf(goal, sizeof goal, "within %.1fx: %s", ratioGoal, met ? "met" : "MISSED");
        if (options.markdown)
            std::printf("| %s | %.1f / %.1f | %.1f / %.1f | %.2fx / %.2fx | %s |\n",
                        row.measure->name, editor.minimum, editor.median, peer.minimum, peer.median,
                        byMinimum, byMedian, goal);
        else
            std::printf("%-50s %8.1f %8.1f %8.1f %8.1f %6.2fx %5.2fx  %s\n", row.measure->name,
                        editor.minimum, editor.median, peer.minimum, peer.median, byMinimum,
                        byMedian, goal);
    }
    std::printf("%s\n", allMet ? "all goals met" : "GOAL MISSED");
}

} // namespace

int main(int argc, char* argv[]) {
    const Options options = readOptions(argc, argv);
    std::signal(SIGPIPE, SIG_IGN);
    XScreen screen;
    Run run(screen, options);

    std::vector<Row> rows;
    for (const Measure& measure : kMeasures)
        if (options.only.empty() ||
            std::string(measure.name).find(options.only) != std::string::npos)
            rows.push_back({&measure, {}, {}});
    if (rows.empty())
        giveUp("no path's name holds '" + options.only + "'");
    std::printf("%zu paths, %d rounds, the editor and its peer in turn, %d ms quiet ends a path\n",
                rows.size(), options.runs, options.quietMs);
    std::fflush(stdout);

    // One round first to warm the file cache; then each round takes each path, the editor and its
    // peer in turn, the order swapping from path to path and from round to round.
    for (int round = -1; round < options.runs; ++round) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const bool editorFirst = (round + static_cast<int>(i)) % 2 == 0;
            const auto shotOf = [&](bool editor) {
                if (options.shots.empty() || round != 0)
                    return std::string();
                return options.shots + "/" + std::to_string(i + 1) +
                       (editor ? "-editor" : "-peer") + ".png";
            };
            const double first = run.measure(*rows[i].measure, editorFirst, shotOf(editorFirst));
            const double second = run.measure(*rows[i].measure, !editorFirst, shotOf(!editorFirst));
            if (round < 0)
                continue;
            rows[i].editor.push_back(editorFirst ? first : second);
            rows[i].peer.push_back(editorFirst ? second : first);
        }
    }
    printTable(rows, options);
    return 0;
}
