// Batch Edit on a full-size game (2000 players, 500 teams), a script of five blocks over every
// player, in the shown window as the user waits for it: Preview (parse, run, the table filled and
// painted), Apply with its undo step (the main window and the table painted), and Undo (painted).
// Each is timed in turn with its floor in the same run: for Preview, the same table filled with
// the same changes and painted; for Apply and Undo, one typed value made an undo step and undone,
// painted. Prints minimum and median, and the ratios. Goals: Preview under 20 ms, Apply under
// 50 ms, Undo under 16 ms.
#include "BatchScripts.h"
#include "BenchFigures.h"
#include "BenchWindows.h"
#include "SampleGame.h"
#include "batch/BatchChangeModel.h"
#include "batch/BatchEditWindow.h"
#include "main/MainWindow.h"
#include "ui/AppStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <vector>

using namespace quilbo;
using namespace quilbo::bench;

namespace {

constexpr int kRounds = 30;

const QString kScript = QString::fromUtf8(kEveryPlayerScript);

} // namespace

int main(int argc, char* argv[]) {
    useOffscreenUnlessTold();
    QApplication app(argc, argv);
    ui::applyApplicationStyle(app);
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
    auto data = makeSampleGame(SampleGameOptions{.teams = 500, .players = 2000});
    GameEditor editor(*data);
    mainwindow::MainWindow window(editor);
    window.showFirstGroupAfterReload();
    window.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    window.show();
    batch::BatchEditWindow batchWindow(editor, settings, {}, &window);
    batchWindow.setScriptText(kScript);
    batchWindow.setSeed(20261218);
    batchWindow.showForEditing();
    QCoreApplication::processEvents();
    auto* changes = batchWindow.findChild<batch::BatchChangeModel*>();
    const datatool::BatchRun sameRun =
        datatool::runBatchScript(datatool::parseBatchScript(kScript), *data, *batchWindow.seed());

    QElapsedTimer clock;
    const auto timed = [&clock](auto&& action) {
        clock.restart();
        action();
        QCoreApplication::processEvents(); // painted
        return double(clock.nsecsElapsed()) / 1e6;
    };
    std::vector<double> previews, previewFloors, applies, undos, editFloors, undoFloors;
    int applied = 0;
    for (int round = 0; round < kRounds; ++round) {
        previews.push_back(timed([&] { batchWindow.preview(); }));
        previewFloors.push_back(timed([&] { changes->showRun(sameRun); }));
        applies.push_back(timed([&] { applied += batchWindow.apply() ? 1 : 0; }));
        undos.push_back(timed([&] { window.undo(); }));
        const i16 skill = data->players.find(1)->batSkill;
        editFloors.push_back(timed([&] {
            editor.setPlayerNumber(1, playerField(&PlayerRecord::batSkill),
                                   static_cast<i16>(skill + 1));
        }));
        undoFloors.push_back(timed([&] { window.undo(); }));
    }

    std::printf("Batch Edit, five blocks over %zu changes of a 2000-player game, painted\n",
                sameRun.changes.changes.size());
    printHeader("", kRounds);
    const Figures preview = figuresOf(previews);
    const Figures previewFloor = figuresOf(previewFloors);
    const Figures apply = figuresOf(applies);
    const Figures undo = figuresOf(undos);
    const Figures editFloor = figuresOf(editFloors);
    const Figures undoFloor = figuresOf(undoFloors);
    printRow("preview: parse, run, table filled", preview);
    printRow("floor: the same table filled", previewFloor);
    printRow("apply with its undo step", apply);
    printRow("floor: one typed value made a step", editFloor);
    printRow("undo of the batch", undo);
    printRow("floor: undo of one typed value", undoFloor);
    std::printf("preview / floor %.2fx, apply / floor %.2fx, undo / floor %.2fx (by the median)\n",
                preview.median / previewFloor.median, apply.median / editFloor.median,
                undo.median / undoFloor.median);
    const bool met =
        preview.median < 20 && apply.median < 50 && undo.median < 16 && applied == kRounds;
    std::printf("goals: preview under 20 ms (median %.2f), apply under 50 ms (median %.2f), undo "
                "under 16 ms (median %.2f): %s\n",
                preview.median, apply.median, undo.median, met ? "met" : "NOT MET");
    return met ? 0 : 1;
}
