// Help > Help Contents… over the installed help.txt: a keystroke in its search box, from the new
// text to the text view painted with every place found marked and the first one selected and
// centred, in the shown window (offscreen). Its peer, timed in turn in the same run: a bare
// QPlainTextEdit of the same text and size doing the same by hand (QTextDocument::find over the
// whole text, the marks as extra selections, the cursor set and centred, painted). The typed
// texts are every prefix of a few words of the help, each typed afresh from an empty box, in
// fifteen rounds; one letter finds the most places. Also timed: the window's opening, from
// nothing to its first paint, beside the bare text view's. Prints minimum and median and the
// ratios. Goals: a keystroke under 16 ms (a 60 Hz frame) and within 1.5x of its peer; the opening
// within 3x of the bare view's, which has no search row.
#include "BenchFigures.h"
#include "BenchWindows.h"
#include "info/HelpContentsWindow.h"
#include "ui/AppStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <cstdio>
#include <memory>
#include <vector>

using namespace quilbo;
using namespace quilbo::bench;

namespace {

constexpr int kRounds = 15;

// The peer's search: every place found marked, the first selected and centred.
void searchByHand(QPlainTextEdit& view, const QString& text) {
    QList<QTextEdit::ExtraSelection> marks;
    for (QTextCursor match = view.document()->find(text, 0); !match.isNull();
         match = view.document()->find(text, match)) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = match;
        mark.format.setBackground(QColor(255, 236, 140));
        marks.append(mark);
    }
    if (!marks.isEmpty()) {
        view.setTextCursor(marks.first().cursor);
        view.centerCursor();
    }
    view.setExtraSelections(marks);
}

} // namespace

int main(int argc, char* argv[]) {
    useOffscreenUnlessTold();
    QApplication app(argc, argv);
    ui::applyApplicationStyle(app);
    QFile file(QStringLiteral(QUILBO_HELP_TEXT));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s cannot be read\n", QUILBO_HELP_TEXT);
        return 1;
    }
    const QString helpText = QString::fromUtf8(file.readAll());

    QElapsedTimer clock;
    const auto timed = [&clock](auto&& action) {
        clock.restart();
        action();
        return double(clock.nsecsElapsed()) / 1e6;
    };

    // The openings, in turn.
    std::vector<double> openings;
    std::vector<double> bareOpenings;
    for (int round = 0; round < kRounds; ++round) {
        openings.push_back(timed([&] {
            info::HelpContentsWindow window(helpText, nullptr);
            window.showForReading();
            QCoreApplication::processEvents();
        }));
        bareOpenings.push_back(timed([&] {
            QPlainTextEdit view;
            view.setReadOnly(true);
            view.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
            view.setPlainText(helpText);
            view.show();
            QCoreApplication::processEvents();
        }));
    }

    info::HelpContentsWindow window(helpText, nullptr);
    window.showForReading();
    QCoreApplication::processEvents();
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("searchText"));
    auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("helpText"));
    QPlainTextEdit peer;
    peer.setReadOnly(true);
    peer.setFont(text->font());
    peer.setPlainText(helpText);
    peer.resize(text->size());
    peer.show();
    QCoreApplication::processEvents();
    PaintCounter painted(text->viewport());

    QStringList typed;
    for (const char* word : {"backup", "player", "squad", "section", "ranges"}) {
        const QString whole = QString::fromLatin1(word);
        for (qsizetype length = 1; length <= whole.size(); ++length)
            typed.append(whole.left(length));
    }
    std::vector<double> keystrokes;
    std::vector<double> peers;
    std::vector<double> firstLetters;
    std::vector<double> firstLetterPeers;
    int unpainted = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const QString& typedText : typed) {
            if (typedText.size() == 1) {
                box->clear();
                searchByHand(peer, QString());
                QCoreApplication::processEvents();
            }
            const int paintsBefore = painted.paints;
            const double keystroke = timed([&] {
                box->setText(typedText);
                QCoreApplication::processEvents();
            });
            if (painted.paints == paintsBefore)
                ++unpainted;
            const double byHand = timed([&] {
                searchByHand(peer, typedText);
                QCoreApplication::processEvents();
            });
            keystrokes.push_back(keystroke);
            peers.push_back(byHand);
            if (typedText.size() == 1) {
                firstLetters.push_back(keystroke);
                firstLetterPeers.push_back(byHand);
            }
        }
    }

    std::printf("help.txt: %lld characters, %lld keystrokes in %d rounds%s\n",
                static_cast<long long>(helpText.size()), static_cast<long long>(keystrokes.size()),
                kRounds, unpainted ? ", SOME KEYSTROKES PAINTED NOTHING" : "");
    printHeader("Help Contents", kRounds);
    const Figures opening = figuresOf(openings);
    const Figures bareOpening = figuresOf(bareOpenings);
    printRow("opening, to its first paint", opening);
    printRow("peer: a bare text view of the same text shown", bareOpening);
    const bool openingWithin = printRatio(opening, bareOpening, 3.0);
    const Figures all = figuresOf(keystrokes);
    const Figures allPeers = figuresOf(peers);
    printRow("a keystroke, to the marked text painted", all);
    printRow("peer: the same search by hand in a bare text view", allPeers);
    const bool withinPeer = printRatio(all, allPeers, 1.5);
    const Figures first = figuresOf(firstLetters);
    const Figures firstPeers = figuresOf(firstLetterPeers);
    printRow("the first letter (most places)", first);
    printRow("peer, first letter", firstPeers);
    printRatio(first, firstPeers, 1.5);
    const bool withinFrame = first.median < 16 && all.median < 16;
    std::printf("goal: a keystroke under 16 ms and within 1.5x of its peer, the opening within 3x "
                "of a bare text view's (it builds the search row besides): %s\n",
                withinFrame && withinPeer && openingWithin ? "met" : "NOT MET");
    return 0;
}
