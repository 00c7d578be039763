// The finder on a full-size game (2000 players, 500 teams), timed as the user waits for it, each
// path beside a peer of plain Qt widgets, the two timed in turn in the same run:
//  - search: from the click on "Search " to the painted result list, in the worst case (All
//    Clubs, no filters, by name, the surnames in the reverse of name order), beside a QListWidget
//    with uniform item sizes that a click fills with the same 2000 names;
//  - opening: from the click on "Add Existing Player (s)" in the main window to the finder's
//    first paint, beside a QDialog with the same controls and entries, built plainly and opened
//    by a click.
// Prints minimum, median and the ratios. Goals: the search under 16 ms (one 60 Hz frame) by its
// minimum and within 1.5x its peer; the opening within 1.5x its peer.
//   bench_finder [RUNS]     (offscreen unless QT_QPA_PLATFORM names another platform)
#include "BenchFigures.h"
#include "BenchWindows.h"
#include "SampleGame.h"
#include "app/EditorWindows.h"
#include "files/Settings.h"
#include "finder/PlayerFinderControls.h"
#include "finder/PlayerFinderWindow.h"
#include "main/MainWindow.h"
#include "ui/AppStyle.h"
#include "ui/ControlTable.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace quilbo;
using namespace quilbo::bench;

namespace {

// Player n gets the (2001 - n)-th of the sample's surnames in name order, so that the search
// meets them in the reverse of the order it lists them in. No squad is full, so that "Add
// Existing Player (s)" opens the finder.
std::unique_ptr<GameData> worstCaseGame() {
    auto data = makeSampleGame(SampleGameOptions{.teams = 500, .players = 2000});
    QStringList surnames;
    for (int n = 1; n <= 2000; ++n)
        surnames.append(data->players.find(n)->surname);
    std::sort(surnames.begin(), surnames.end());
    // Each name its own copy, made in number order, as loading the files makes them.
    for (int n = 1; n <= 2000; ++n) {
        const QString& name = surnames[2000 - n];
        data->players.find(n)->surname = QString(name.constData(), name.size());
    }
    for (int t = 1; t <= data->loadedTeamCount(); ++t) {
        i16& lastSlot = data->teams.find(t)->squad.back();
        if (lastSlot != 0)
            data->players.find(lastSlot)->club = 0;
        lastSlot = 0;
    }
    return data;
}

void click(QWidget* button) {
    const QPointF at = QRectF(button->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &release);
}

[[noreturn]] void giveUp(const char* what) {
    std::fprintf(stderr, "bench_finder: %s\n", what);
    std::exit(1);
}

// Milliseconds from the click until `painted` has been painted and that frame flushed: the paint
// and the flush run in the same pass of the event loop.
double clickToPaint(QWidget* button, PaintCounter& painted) {
    QCoreApplication::processEvents();
    painted.paints = 0;
    QElapsedTimer clock;
    clock.start();
    click(button);
    const QDeadlineTimer deadline(5000);
    while (painted.paints == 0) {
        QCoreApplication::processEvents();
        if (deadline.hasExpired())
            giveUp("the list was never painted");
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

// Milliseconds from the click until the first paint of the modal window of that name has been
// flushed; the window is then closed, which ends the click's handler.
class FirstPaintOfModal : public QObject {
public:
    double clickToFirstPaint(QWidget* button, const QString& windowName) {
        QCoreApplication::processEvents();
        windowName_ = windowName;
        milliseconds_ = -1;
        qApp->installEventFilter(this);
        clock_.start();
        click(button);
        qApp->removeEventFilter(this);
        if (milliseconds_ < 0)
            giveUp("the window was never painted");
        return milliseconds_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && milliseconds_ < 0 && !stopping_) {
            auto* dialog = qobject_cast<QDialog*>(static_cast<QWidget*>(watched)->window());
            if (dialog && dialog->objectName() == windowName_) {
                stopping_ = true;
                // After the paint pass that this paint belongs to, flush included.
                QTimer::singleShot(0, dialog, [this, dialog] {
                    milliseconds_ = double(clock_.nsecsElapsed()) / 1e6;
                    stopping_ = false;
                    dialog->reject();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString windowName_;
    QElapsedTimer clock_;
    double milliseconds_ = -1;
    bool stopping_ = false;
};

// What the finder shows in each of its drop-down boxes, and which controls it hides or disables,
// for the peer dialog to show the same.
struct FinderContents {
    QHash<QString, QStringList> entries;
    QHash<QString, int> current;
    QHash<QString, bool> hidden;
    QHash<QString, bool> disabled;
};

FinderContents contentsOf(QWidget* finder) {
    FinderContents contents;
    for (const ui::ControlEntry& declared : finder::kPlayerFinderControls) {
        const QString name = QString::fromLatin1(declared.name);
        auto* widget = finder->findChild<QWidget*>(name);
        contents.hidden[name] = widget->isHidden();
        contents.disabled[name] = !widget->isEnabled();
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < box->count(); ++i)
                contents.entries[name].append(box->itemText(i));
            contents.current[name] = box->currentIndex();
        }
    }
    return contents;
}

// The finder's controls as a plain QDialog: the same widgets, places, captions and entries,
// without the finder's own code.
void openPlainDialog(QWidget* owner, const FinderContents& contents) {
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("peer"));
    dialog.setWindowTitle(QStringLiteral("Add Player.."));
    dialog.setFixedSize(ui::twipsSize(finder::kPlayerFinderWidth, finder::kPlayerFinderHeight));
    for (const ui::ControlEntry& declared : finder::kPlayerFinderControls) {
        const QString name = QString::fromLatin1(declared.name);
        const QString caption = declared.caption ? QString::fromUtf8(declared.caption) : QString();
        QWidget* widget = nullptr;
        switch (declared.kind) {
        case ui::ControlKind::Label:
            widget = new QLabel(caption, &dialog);
            break;
        case ui::ControlKind::TextBox:
            widget = new QLineEdit(&dialog);
            break;
        case ui::ControlKind::DropDown: {
            auto* box = new QComboBox(&dialog);
            box->addItems(contents.entries.value(name));
            box->setCurrentIndex(contents.current.value(name));
            widget = box;
            break;
        }
        case ui::ControlKind::ListBox:
            widget = new QListWidget(&dialog);
            break;
        case ui::ControlKind::Button:
            widget = new QPushButton(caption, &dialog);
            break;
        default:
            widget = new QFrame(&dialog);
            break;
        }
        widget->setGeometry(ui::twipsRect(declared));
        widget->setHidden(contents.hidden.value(name));
        widget->setDisabled(contents.disabled.value(name));
    }
    dialog.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    useOffscreenUnlessTold();
    QApplication app(argc, argv);
    ui::applyApplicationStyle(app);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 41;

    const auto data = worstCaseGame();
    GameEditor editor(*data);
    const SettingsFile settings(QStringLiteral("/nonexistent"), QStringLiteral("/nonexistent"));
    mainwindow::MainWindow mainWindow(editor);
    QTemporaryDir scratch; // the recent games, neither the user's nor kept
    QSettings userSettings(scratch.filePath(QStringLiteral("recent.ini")), QSettings::IniFormat);
    const app::EditorWindows windows(editor, settings, userSettings, mainWindow);
    mainWindow.showFirstGroupAfterReload();
    mainWindow.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    mainWindow.show();

    // The finder, built as the main window builds it but left open for the searches; not modal,
    // so that the peer's window takes clicks beside it.
    finder::PlayerFinderWindow finderWindow(editor, mainWindow, finder::FinderMode::Add,
                                            &mainWindow);
    finderWindow.setModal(false);
    finderWindow.show();
    auto* searchButton = finderWindow.findChild<QPushButton*>(QStringLiteral("Command3"));
    auto* results = finderWindow.findChild<QListWidget*>(QStringLiteral("List1"));
    PaintCounter resultsPainted(results->viewport());
    clickToPaint(searchButton, resultsPainted);
    if (results->count() != 2000)
        giveUp("the search did not list every player");
    QStringList names;
    for (int row = 0; row < results->count(); ++row)
        names.append(results->item(row)->text());
    const FinderContents contents = contentsOf(&finderWindow);

    // The peers: a window with a button that fills a uniform-row list with the same names, and a
    // button that opens the plain dialog.
    QWidget peerWindow;
    peerWindow.resize(finderWindow.size());
    auto* fillButton = new QPushButton(QStringLiteral("Search "), &peerWindow);
    fillButton->setGeometry(searchButton->geometry());
    auto* peerList = new QListWidget(&peerWindow);
    peerList->setGeometry(results->geometry());
    peerList->setUniformItemSizes(true);
    QObject::connect(fillButton, &QPushButton::clicked, peerList, [peerList, &names] {
        peerList->clear();
        peerList->addItems(names);
        peerList->scrollToTop();
    });
    auto* openButton = new QPushButton(QStringLiteral("Open"), &peerWindow);
    openButton->move(0, 0);
    QObject::connect(openButton, &QPushButton::clicked, &peerWindow,
                     [&peerWindow, &contents] { openPlainDialog(&peerWindow, contents); });
    peerWindow.show();
    PaintCounter peerListPainted(peerList->viewport());

    std::vector<double> searches, listFills;
    for (int run = -3; run < runs; ++run) { // three runs each to warm up
        const bool finderFirst = run % 2 == 0;
        const double a = clickToPaint(finderFirst ? searchButton : fillButton,
                                      finderFirst ? resultsPainted : peerListPainted);
        const double b = clickToPaint(finderFirst ? fillButton : searchButton,
                                      finderFirst ? peerListPainted : resultsPainted);
        if (run < 0)
            continue;
        searches.push_back(finderFirst ? a : b);
        listFills.push_back(finderFirst ? b : a);
    }
    if (peerList->count() != 2000 || results->count() != 2000)
        giveUp("a list lost its entries");
    finderWindow.hide();

    auto* addExisting = mainWindow.findChild<QPushButton*>(QStringLiteral("Command1"));
    FirstPaintOfModal firstPaint;
    std::vector<double> openings, plainOpenings;
    for (int run = -3; run < runs; ++run) {
        const bool finderFirst = run % 2 == 0;
        const auto finderOpening = [&] {
            return firstPaint.clickToFirstPaint(addExisting, QStringLiteral("playeradd"));
        };
        const auto plainOpening = [&] {
            return firstPaint.clickToFirstPaint(openButton, QStringLiteral("peer"));
        };
        const double a = finderFirst ? finderOpening() : plainOpening();
        const double b = finderFirst ? plainOpening() : finderOpening();
        if (run < 0)
            continue;
        openings.push_back(finderFirst ? a : b);
        plainOpenings.push_back(finderFirst ? b : a);
    }

    const Figures search = figuresOf(searches);
    const Figures listFill = figuresOf(listFills);
    const Figures opening = figuresOf(openings);
    const Figures plainOpening = figuresOf(plainOpenings);
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    printHeader("finder search, 2000 players, All Clubs, by name, names in reverse order", runs);
    printRow("click on \"Search \" to painted list", search);
    printRow("peer: uniform-row QListWidget filled, painted", listFill);
    const bool searchWithinPeer = printRatio(search, listFill, 1.5);
    std::printf("  %s one 60 Hz frame (16 ms) by the minimum\n",
                search.minimum < 16.0 ? "within" : "OVER");
    printHeader("opening the finder, 500 clubs", runs);
    printRow("click on \"Add Existing Player (s)\" to first paint", opening);
    printRow("peer: QDialog with the same controls, plainly", plainOpening);
    const bool openingWithinPeer = printRatio(opening, plainOpening, 1.5);
    const bool met = search.minimum < 16.0 && searchWithinPeer && openingWithinPeer;
    std::printf("%s\n", met ? "all goals met" : "GOAL MISSED");
    return 0;
}
