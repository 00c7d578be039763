// Merging two mods made from a full-size game (2000 players, 500 teams), timed as the user waits
// for it, each path beside a floor or a peer, the two timed in turn in the same run:
//  - the merge: mergeGames() of mods that change 100 players each on one side and 35 on both
//    (135 changes of theirs, 10 conflicts), beside the floor of any merge: comparing THEIRS with
//    BASE (diffGames) and copying MINE for the result;
//  - Merge Mod: from building the window with the games read to the first paint of its preview,
//    beside a dialog whose QTreeWidget is filled with the same rows.
// Prints minimum, median and the ratios. Goals: the merge within 2x its floor and under 16 ms
// (one 60 Hz frame); the window within 2x its peer and under 50 ms.
//   bench_merge [RUNS]     (offscreen unless QT_QPA_PLATFORM names another platform)
#include "BenchFigures.h"
#include "BenchWindows.h"
#include "SampleGame.h"
#include "exchange/GameDiff.h"
#include "exchange/GameMerge.h"
#include "mods/MergeModWindow.h"
#include "ui/AppStyle.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace quilbo;
using namespace quilbo::bench;

namespace {

struct Mods {
    std::unique_ptr<GameData> base;
    std::unique_ptr<GameData> mine;
    std::unique_ptr<GameData> theirs;
};

Mods referenceMods(const QString& directory) {
    Mods mods{makeSampleGame(SampleGameOptions{.teams = 500, .players = 2000}), nullptr, nullptr};
    mods.base->dataDirectory = directory;
    mods.mine = std::make_unique<GameData>(*mods.base);
    mods.theirs = std::make_unique<GameData>(*mods.base);
    for (int n = 1; n <= 100; ++n) {
        PlayerRecord& player = *mods.mine->players.find(n);
        player.batAggression = static_cast<i16>((player.batAggression + 1) % 21);
    }
    for (int n = 101; n <= 200; ++n) {
        PlayerRecord& player = *mods.theirs->players.find(n);
        player.bowlSkill = static_cast<i16>((player.bowlSkill + 1) % 61);
    }
    for (int n = 201; n <= 235; ++n) {
        mods.mine->players.find(n)->surname = QStringLiteral("Mine %1").arg(n);
        if (n <= 215)
            mods.theirs->players.find(n)->surname =
                QStringLiteral("%1 %2").arg(n <= 210 ? "Theirs" : "Mine").arg(n);
        else
            mods.theirs->players.find(n)->potential = 1;
    }
    return mods;
}

[[noreturn]] void giveUp(const char* what) {
    std::fprintf(stderr, "bench_merge: %s\n", what);
    std::exit(1);
}

// Milliseconds from `make` to the first paint of the list it shows, the frame flushed.
template <class Make> double toFirstPaint(Make make) {
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QWidget> window;
    QAbstractItemView* list = nullptr;
    make(window, list);
    PaintCounter painted(list->viewport());
    window->show();
    const QDeadlineTimer deadline(5000);
    while (painted.paints == 0) {
        QCoreApplication::processEvents();
        if (deadline.hasExpired())
            giveUp("the list was never painted");
    }
    const double milliseconds = double(clock.nsecsElapsed()) / 1e6;
    window.reset();
    QCoreApplication::processEvents();
    return milliseconds;
}

} // namespace

int main(int argc, char* argv[]) {
    useOffscreenUnlessTold();
    QApplication app(argc, argv);
    ui::applyApplicationStyle(app);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 30;
    QTemporaryDir folder; // holds no backups
    Mods mods = referenceMods(folder.path());
    auto editedGame = std::make_unique<GameData>(*mods.mine);
    GameEditor editor(*editedGame);

    // The rows the window shows, for its peer.
    datatool::MergeOptions options;
    options.prefer = datatool::MergePreference::Mine;
    const datatool::MergeResult reference =
        datatool::mergeGames(*mods.base, *mods.mine, *mods.theirs, options);
    std::printf("reference merge: %lld changes of theirs, %lld conflicts\n",
                qlonglong(reference.changes.entries.size()),
                qlonglong(reference.changes.conflicts.size()));
    std::vector<QStringList> rows;
    for (const datatool::PatchEntry& entry : reference.changes.entries)
        rows.push_back({entry.label, entry.what, entry.expected, entry.found, entry.incoming,
                        QStringLiteral("Conflict: keeps mine")});

    std::vector<double> merge;
    std::vector<double> floor;
    std::vector<double> window;
    std::vector<double> peer;
    QElapsedTimer clock;
    qsizetype checksum = 0;
    for (int run = 0; run < runs; ++run) {
        clock.start();
        const datatool::MergeResult merged =
            datatool::mergeGames(*mods.base, *mods.mine, *mods.theirs, options);
        merge.push_back(double(clock.nsecsElapsed()) / 1e6);
        checksum += merged.changes.entries.size();

        clock.start();
        const auto copy = std::make_unique<GameData>(*mods.mine);
        const datatool::GamePatch changes = datatool::diffGames(*mods.base, *mods.theirs);
        floor.push_back(double(clock.nsecsElapsed()) / 1e6);
        checksum += qsizetype(changes.changes.size()) + copy->highestPlayerNumber;

        auto theirs = std::make_unique<GameData>(*mods.theirs);
        window.push_back(
            toFirstPaint([&](std::unique_ptr<QWidget>& shown, QAbstractItemView*& list) {
                auto* dialog = new mods::MergeModWindow(editor, *mods.base, folder.path(),
                                                        std::move(theirs), nullptr);
                shown.reset(dialog);
                list = dialog->findChild<QTreeView*>(QStringLiteral("changes"));
            }));

        peer.push_back(toFirstPaint([&](std::unique_ptr<QWidget>& shown, QAbstractItemView*& list) {
            auto* dialog = new QDialog;
            shown.reset(dialog);
            auto* tree = new QTreeWidget(dialog);
            tree->setColumnCount(6);
            tree->setRootIsDecorated(false);
            tree->setUniformRowHeights(true);
            QList<QTreeWidgetItem*> items;
            for (const QStringList& texts : rows)
                items.append(new QTreeWidgetItem(texts));
            tree->addTopLevelItems(items);
            (new QVBoxLayout(dialog))->addWidget(tree);
            dialog->resize(1000, 600);
            list = tree;
        }));
    }
    if (checksum == 0)
        giveUp("nothing was merged");

    printHeader("Merging two mods of a full-size game", runs);
    const Figures mergeFigures = figuresOf(merge);
    const Figures floorFigures = figuresOf(floor);
    printRow("merge (mergeGames)", mergeFigures);
    printRow("floor: diff of theirs and a copy of mine", floorFigures);
    const bool mergeWithin = printRatio(mergeFigures, floorFigures, 2.0);
    const Figures windowFigures = figuresOf(window);
    const Figures peerFigures = figuresOf(peer);
    printRow("Merge Mod, built to its painted preview", windowFigures);
    printRow("peer: a dialog with a QTreeWidget of the rows", peerFigures);
    const bool windowWithin = printRatio(windowFigures, peerFigures, 2.0);
    std::printf("goals: merge under 16 ms %s, within 2x %s; window under 50 ms %s, within 2x %s\n",
                mergeFigures.minimum < 16 ? "met" : "NOT MET", mergeWithin ? "met" : "NOT MET",
                windowFigures.minimum < 50 ? "met" : "NOT MET", windowWithin ? "met" : "NOT MET");
    std::fflush(stdout);
    return 0;
}
