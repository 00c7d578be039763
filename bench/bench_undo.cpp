// The undo history of a full-size game (2000 players, 500 teams): 10,000 mixed steps recorded,
// then each undone and redone in the shown main window, the view updated and painted. Each undo
// is timed beside its floor in the same run: the same change of view without a change of the
// records (from the team and player the undo showed back to those shown before it). Prints the
// history's memory, minimum and median per step, and the ratios. Goals: at most 20 MB for 10,000
// steps; under 1 ms per undo including the view update.
#include "BenchFigures.h"
#include "BenchWindows.h"
#include "SampleGame.h"
#include "main/MainWindow.h"
#include "ui/AppStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QUndoStack>
#include <cstdio>
#include <random>
#include <vector>

using namespace quilbo;
using namespace quilbo::bench;

namespace {

constexpr int kSteps = 10000;

// Every kind of step, as the windows make them; each typed value is a step of its own.
void recordSteps(GameEditor& editor, mainwindow::MainWindow& window) {
    std::mt19937 random(20261218);
    const auto between = [&random](int low, int high) {
        return std::uniform_int_distribution(low, high)(random);
    };
    const GameData& data = editor.data();
    int made = 0;
    while (made < kSteps) {
        window.history().breakMerging();
        const int team = between(1, 500);
        const int player = between(1, data.highestPlayerNumber);
        const int before = window.history().stack().count();
        switch (between(0, 5)) {
        case 0:
            editor.setPlayerNumber(player, playerField(&PlayerRecord::batSkill),
                                   static_cast<i16>(between(0, 60)));
            break;
        case 1:
            editor.setPlayerText(player, playerField(&PlayerRecord::surname),
                                 QStringLiteral("Name%1").arg(made));
            break;
        case 2:
            editor.setTeamNumber(team, teamField(&TeamRecord::wealth),
                                 static_cast<i16>(between(1, 100)));
            break;
        case 3:
            editor.addMember(team, player);
            break;
        case 4: {
            const i16 member = data.teams.find(team)->squad[0];
            editor.replaceMember(team, member, player);
            break;
        }
        default: {
            const i16 member = data.teams.find(team)->squad[0];
            editor.deleteMember(team, member);
            break;
        }
        }
        made += window.history().stack().count() - before;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    useOffscreenUnlessTold();
    QApplication app(argc, argv);
    ui::applyApplicationStyle(app);
    auto data = makeSampleGame(SampleGameOptions{.teams = 500, .players = 2000});
    GameEditor editor(*data);
    mainwindow::MainWindow window(editor);
    window.history().stack().setUndoLimit(0);
    window.showFirstGroupAfterReload();
    window.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    window.show();
    QCoreApplication::processEvents();

    const std::size_t heapBefore = heapInUse();
    QElapsedTimer clock;
    clock.start();
    recordSteps(editor, window);
    const double recordMicroseconds = double(clock.nsecsElapsed()) / 1e3 / kSteps;
    const double megabytes = double(heapInUse() - heapBefore) / (1024.0 * 1024.0);

    std::vector<double> undos;
    std::vector<double> redos;
    std::vector<double> floors;
    const auto timed = [&clock](auto&& action) {
        clock.restart();
        action();
        QCoreApplication::processEvents(); // the view painted
        return double(clock.nsecsElapsed()) / 1e3;
    };
    const auto shownView = [&window] {
        return std::pair{window.shownTeamNumber().value_or(0),
                         window.shownPlayerNumber().value_or(0)};
    };
    for (int i = 0; i < kSteps; ++i) {
        const auto [team, player] = shownView();
        undos.push_back(timed([&window] { window.undo(); }));
        floors.push_back(timed([&window, team = team, player = player] {
            window.showTeam(team);
            window.showPlayerOfShownTeam(player);
        }));
    }
    for (int i = 0; i < kSteps; ++i)
        redos.push_back(timed([&window] { window.redo(); }));

    const Figures undo = figuresOf(undos);
    const Figures redo = figuresOf(redos);
    const Figures floor = figuresOf(floors);
    std::printf("history of %d steps: %.1f MB (goal: at most 20 MB); recording %.1f us a step\n",
                kSteps, megabytes, recordMicroseconds);
    std::printf("%-34s %10s %10s\n", "per step, view updated and painted", "min (us)",
                "median (us)");
    std::printf("%-34s %10.1f %10.1f\n", "undo", undo.minimum, undo.median);
    std::printf("%-34s %10.1f %10.1f\n", "redo", redo.minimum, redo.median);
    std::printf("%-34s %10.1f %10.1f\n", "floor: the same change of view", floor.minimum,
                floor.median);
    std::printf("undo / floor: %.2fx by the minimum, %.2fx by the median; goal: undo under 1 ms "
                "(median %.3f ms)\n",
                undo.minimum / floor.minimum, undo.median / floor.median, undo.median / 1000.0);
    return 0;
}
