// A Find Player keystroke over a full game (2000 players, 500 teams): from the search box's new
// text to the filled hit list, painted, in the shown window at its first size (offscreen; the
// window's repainting of the box and the status line is part of it). Each keystroke is timed
// beside its peer in the same run: a plain scan of the same 2000 names, prepared once as
// "Forename Surname", with QString::contains(text, Qt::CaseInsensitive) into a QStringList. The
// typed texts are every prefix of the surnames of twenty players, each typed afresh from an empty
// box, in fifteen rounds; the first letters list the most players. Also timed: the matching
// alone, and the keystroke right after a name was edited. Prints minimum and median per
// keystroke, and the ratios. Goal: under 1 ms per keystroke, far inside a 60 Hz frame.
#include "BenchFigures.h"
#include "BenchWindows.h"
#include "SampleGame.h"
#include "finder/FindPlayerWindow.h"
#include "finder/PlayerSearch.h"
#include "ui/AppStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <cstdio>
#include <vector>

using namespace quilbo;
using namespace quilbo::bench;

namespace {

constexpr int kRounds = 15;

} // namespace

int main(int argc, char* argv[]) {
    useOffscreenUnlessTold();
    QApplication app(argc, argv);
    ui::applyApplicationStyle(app);
    auto data = makeSampleGame(SampleGameOptions{.teams = 500, .players = 2000});

    finder::FindPlayerWindow window(*data, [](int) {});
    window.showForSearch();
    QCoreApplication::processEvents();
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("searchText"));
    auto* hitList = window.findChild<QTableView*>(QStringLiteral("hits"));
    // To make sure that each timed keystroke painted the hit list.
    PaintCounter hitListPainted(hitList->viewport());

    QStringList names;
    for (int number = 1; number <= data->highestPlayerNumber; ++number) {
        const PlayerRecord& player = *data->players.find(number);
        names.append(player.forename + QLatin1Char(' ') + player.surname);
    }
    QStringList typed;
    for (int number = 1; number <= data->highestPlayerNumber; number += 100) {
        const QString surname = data->players.find(number)->surname;
        for (qsizetype length = 1; length <= surname.size(); ++length)
            typed.append(surname.left(length));
    }

    QElapsedTimer clock;
    const auto timed = [&clock](auto&& action) {
        clock.restart();
        action();
        return double(clock.nsecsElapsed()) / 1e3;
    };
    std::vector<double> keystrokes;
    std::vector<double> firstKeys;
    std::vector<double> scans;
    std::vector<double> firstKeyScans;
    std::vector<double> matchings;
    std::vector<double> firstKeyMatchings;
    std::vector<double> firstRound; // every text shaped for the first time
    finder::PlayerSearch search(*data);
    int unpainted = 0;
    qsizetype scanHits = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const QString& text : typed) {
            if (text.size() == 1) {
                box->clear();
                QCoreApplication::processEvents();
            }
            const int paintsBefore = hitListPainted.paints;
            const double keystroke = timed([&] {
                box->setText(text);
                QCoreApplication::processEvents(); // the list laid out and painted
            });
            if (hitListPainted.paints == paintsBefore)
                ++unpainted;
            QStringList hits;
            const double scan = timed([&] {
                for (const QString& name : names) {
                    if (name.contains(text, Qt::CaseInsensitive))
                        hits.append(name);
                }
            });
            scanHits += hits.size();
            const double matching = timed([&] { search.find(text); });
            matchings.push_back(matching);
            keystrokes.push_back(keystroke);
            if (round == 0)
                firstRound.push_back(keystroke);
            scans.push_back(scan);
            if (text.size() == 1) {
                firstKeys.push_back(keystroke);
                firstKeyScans.push_back(scan);
                firstKeyMatchings.push_back(matching);
            }
        }
    }

    // The keystroke after a name was edited elsewhere: that name folded again and moved to its
    // place in the order, then the search.
    std::vector<double> afterEdits;
    for (int round = 0; round < kRounds * 10; ++round) {
        PlayerRecord& edited = *data->players.find(1 + round * 13 % 2000);
        edited.surname += QLatin1Char('x');
        const QString text = round % 2 ? QStringLiteral("mar") : QStringLiteral("ma");
        afterEdits.push_back(timed([&] {
            box->setText(text);
            QCoreApplication::processEvents();
        }));
    }

    const Figures all = figuresOf(keystrokes);
    const Figures first = figuresOf(firstKeys);
    const Figures scan = figuresOf(scans);
    const Figures firstScan = figuresOf(firstKeyScans);
    const Figures afterEdit = figuresOf(afterEdits);
    const Figures matching = figuresOf(matchings);
    const Figures firstMatching = figuresOf(firstKeyMatchings);
    const Figures cold = figuresOf(firstRound);
    std::printf("%d players, %lld keystrokes in %d rounds (%lld hits a scan on average)%s\n",
                int(names.size()), static_cast<long long>(keystrokes.size()), kRounds,
                static_cast<long long>(scanHits / qsizetype(scans.size())),
                unpainted ? ", SOME KEYSTROKES PAINTED NOTHING" : "");
    std::printf("%-46s %10s %12s\n", "per keystroke", "min (us)", "median (us)");
    std::printf("%-46s %10.1f %12.1f\n", "Find Player: text to painted list", all.minimum,
                all.median);
    std::printf("%-46s %10.1f %12.1f\n", "peer: contains(CaseInsensitive) into a list",
                scan.minimum, scan.median);
    std::printf("%-46s %10.1f %12.1f\n", "of which the matching (PlayerSearch::find)",
                matching.minimum, matching.median);
    std::printf("%-46s %10.1f %12.1f\n", "Find Player, first letter (most hits)", first.minimum,
                first.median);
    std::printf("%-46s %10.1f %12.1f\n", "of which the matching", firstMatching.minimum,
                firstMatching.median);
    std::printf("%-46s %10.1f %12.1f\n", "peer, first letter", firstScan.minimum, firstScan.median);
    std::printf("%-46s %10.1f %12.1f\n", "Find Player, first round (names shaped anew)",
                cold.minimum, cold.median);
    std::printf("%-46s %10.1f %12.1f\n", "Find Player, just after a name was edited",
                afterEdit.minimum, afterEdit.median);
    std::printf("Find Player / peer: %.2fx by the minimum, %.2fx by the median; first letter "
                "%.2fx by the median\n",
                all.minimum / scan.minimum, all.median / scan.median,
                first.median / firstScan.median);
    std::printf("goal: under 1 ms per keystroke; median %.3f ms, first letter %.3f ms, after an "
                "edit %.3f ms\n",
                all.median / 1000.0, first.median / 1000.0, afterEdit.median / 1000.0);
    return 0;
}
