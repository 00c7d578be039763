// Tools > Check Game in the editor as its program wires it: the findings of a faulty game, the
// jump from a finding to its player or team, and Refresh after a fault is mended.
#include "app/EditorWindows.h"
#include "exchange/GameCheck.h"
#include "files/GameLoad.h"
#include "files/Settings.h"
#include "main/MainWindow.h"
#include "support/Driver.h"
#include "support/GameFixture.h"
#include "support/ProgramFixture.h"
#include "support/TestSupport.h"
#include "ui/AppStyle.h"
#include "ui/ControlTable.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <memory>

using namespace quilbo;
using mainwindow::MainWindow;

namespace {

// The fixtures of quilbo-data's tests. "faults": Lions (team 1, Australia) hold Ann Able, Ben
// Baker and, in slot 4, the gap at number 7; Tigers (team 2, England) hold Ben Baker, Dan Dean
// and number 10, above the highest; Bears (team 3) have home country 11, in no group. Cal Cole
// and Eve Evans (bat skill 61) are in no squad.
QString fixture(const QString& name) {
    return QStringLiteral(QUILBO_CHECK_FIXTURES "/") + name;
}

} // namespace

class CheckGameTest : public QObject, private test::ProgramFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        ui::applyApplicationStyle(*qApp);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void cleanup() { stopProgram(); }

    void listsWhatTheCheckFinds() {
        QVERIFY(openGame(QStringLiteral("faults")));
        QVERIFY(checker->isVisible());
        QVERIFY(!checker->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(checker->parentWidget(), window.get());
        QCOMPARE(checker->windowTitle(), QStringLiteral("Check Game"));

        QCOMPARE(count->text(), QStringLiteral("17 findings"));
        QCOMPARE(findingList->model()->rowCount(), 17);
        QCOMPARE(rowTexts(0), (QStringList{"players.dat", "player 2 (Ben Baker)",
                                           "is held by the squads of team 1 (Lions) and team 2 "
                                           "(Tigers); a player belongs to one squad at most",
                                           ""}));
        QCOMPARE(rowTexts(4), (QStringList{"players.dat", "player 5 (Eve Evans)",
                                           "Bat skill is 61, outside the game's range 0 - 60",
                                           "Bat skill to 60"}));
        QCOMPARE(rowTexts(8),
                 (QStringList{"players.dat", "player 7",
                              "the number holds no player (a gap in the numbering); the "
                              "files carry a blank record for it",
                              ""}));
        QCOMPARE(rowTexts(16), (QStringList{"teams.dat", "team 3 (Bears)",
                                            "home country code 11 has no entry in its list "
                                            "(codes 1 to 10)",
                                            ""}));
        // Row by row what quilbo-data check prints, from the same checks.
        const QList<datatool::Finding> findings = datatool::recordFindings(*game->data);
        QCOMPARE(findings.size(), 17);
        for (int row = 0; row < findings.size(); ++row)
            QCOMPARE(findingList->model()->index(row, 2).data(Qt::ToolTipRole).toString(),
                     datatool::findingLine(findings[row]));

        // Opened again from the menu: the same window.
        window->menus().checkGame->trigger();
        QCOMPARE(window->findChildren<QDialog*>(QStringLiteral("checkGameWindow")).size(), 1);
    }

    void aCleanGame() {
        QVERIFY(openGame(QStringLiteral("clean")));
        QCOMPARE(findingList->model()->rowCount(), 0);
        QCOMPARE(count->text(), QStringLiteral("No findings: the game is clean."));
    }

    // A double-click shows the player as a click in his squad would.
    void doubleClickOnAPlayersRow() {
        QVERIFY(openGame(QStringLiteral("faults")));
        // Dan Dean's club is 0; Tigers' squad holds him.
        doubleClick(rowOf(QStringLiteral("player 4 (Dan Dean)")));
        QCOMPARE(ui::control<QComboBox>(window->clientArea(), "Combo1")->currentText(),
                 QStringLiteral("England"));
        QCOMPARE(window->currentTeamNumber(), 2);
        QCOMPARE(window->selectedMemberPlayerNumber(), 4);
        QCOMPARE(window->shownPlayerNumber(), std::optional<int>(4));
        QCOMPARE(ui::control<QLineEdit>(window->clientArea(), "Text1(7)")->text(),
                 QStringLiteral("Dean"));
        QVERIFY(checker->isVisible());

        // Eve Evans is in no squad: the sheet shows her, the team panel stays.
        doubleClick(rowOf(QStringLiteral("player 5 (Eve Evans)")));
        QCOMPARE(window->shownPlayerNumber(), std::optional<int>(5));
        QCOMPARE(ui::control<QLineEdit>(window->clientArea(), "Text1(7)")->text(),
                 QStringLiteral("Evans"));
        QCOMPARE(ui::control<QLineEdit>(window->clientArea(), "Text1(1)")->text(),
                 QStringLiteral("61"));
        QCOMPARE(window->selectedMemberPosition(), -1);
        QCOMPARE(window->currentTeamNumber(), 2);
    }

    void doubleClickOnATeamsRow() {
        QVERIFY(openGame(QStringLiteral("faults")));
        QCOMPARE(window->currentTeamNumber(), 1);
        // Enter does the same as a double-click.
        const int row = rowOf(QStringLiteral("team 2 (Tigers)"));
        findingList->setCurrentIndex(findingList->model()->index(row, 0));
        QTest::keyClick(findingList, Qt::Key_Return);
        // The team, and its first member on the sheet.
        QCOMPARE(ui::control<QComboBox>(window->clientArea(), "Combo1")->currentText(),
                 QStringLiteral("England"));
        QCOMPARE(ui::control<QComboBox>(window->clientArea(), "Combo2")->currentText(),
                 QStringLiteral("Tigers"));
        QCOMPARE(window->shownTeamNumber(), std::optional<int>(2));
        QCOMPARE(window->selectedMemberPosition(), 0);
        QCOMPARE(window->shownPlayerNumber(), std::optional<int>(2));
        QCOMPARE(ui::control<QLineEdit>(window->clientArea(), "Text1(7)")->text(),
                 QStringLiteral("Baker"));
    }

    // Bears' home country is in no group, so the team browser cannot show them. A name that
    // looks like a place holder is told as it is.
    void teamInNoGroupIsTold_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("Bears");
        QTest::newRow("with place holders") << QStringLiteral("Bears %2 %1");
    }
    void teamInNoGroupIsTold() {
        QFETCH(QString, name);
        QVERIFY(openGame(QStringLiteral("faults")));
        game->editor->setTeamText(3, teamField(&TeamRecord::name), name);
        QTest::mouseClick(checker->findChild<QPushButton*>(QStringLiteral("refresh")),
                          Qt::LeftButton);
        const GameData before = *game->data;
        test::ScriptedMessageBoxes boxes;
        doubleClick(rowOf(QStringLiteral("team 3 (%1)").arg(name)));
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].title, QStringLiteral("Check Game"));
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("Team 3 (") + name +
                     QStringLiteral(") cannot be shown in the team browser: its home country "
                                    "code 11 belongs to no country group. Nothing was changed."));
        QCOMPARE(window->shownTeamNumber(), std::optional<int>(1));
        QCOMPARE(window->shownPlayerNumber(), std::optional<int>(1));
        QVERIFY(test::sameRecords(*game->data, before));
    }

    // With the load's report: what the load left out comes first; those rows show nothing.
    void findingsOfTheLoad() {
        QVERIFY(openGame(QStringLiteral("load"), true));
        QCOMPARE(rowTexts(0),
                 (QStringList{"teams.dat", "",
                              "ends without its end marker of 20 empty lines; a record cut short "
                              "at the end was taken as far as it goes",
                              ""}));
        QCOMPARE(rowTexts(1).mid(0, 2), (QStringList{"players.dat, line 127", ""}));
        QCOMPARE(rowTexts(2),
                 (QStringList{"players.dat, line 43", "player 2500",
                              "the record was not read: players are numbered 1 to 2000", ""}));
        QCOMPARE(rowTexts(3).mid(0, 2),
                 (QStringList{"players.dat, line 64", "player 1 (Ann Second)"}));
        const qsizetype total =
            datatool::recordFindings(*game->data).size() + 5; // the five of the load
        QCOMPARE(findingList->model()->rowCount(), total);

        const std::optional<int> team = window->shownTeamNumber();
        const std::optional<int> player = window->shownPlayerNumber();
        doubleClick(0); // a file's finding
        doubleClick(2); // a record the load did not store
        QCOMPARE(window->shownTeamNumber(), team);
        QCOMPARE(window->shownPlayerNumber(), player);
    }

    void refreshAfterAFaultIsMended() {
        QVERIFY(openGame(QStringLiteral("faults")));
        doubleClick(rowOf(QStringLiteral("player 5 (Eve Evans)")));
        QVERIFY(test::activate(window.get()));
        test::typeOver(ui::control<QLineEdit>(window->clientArea(), "Text1(1)"),
                       QStringLiteral("60"));
        window->writeBackEdits();
        QCOMPARE(game->data->players.find(5)->batSkill, i16(60));
        // The list is as it was checked until Refresh.
        QCOMPARE(count->text(), QStringLiteral("17 findings"));

        QTest::mouseClick(checker->findChild<QPushButton*>(QStringLiteral("refresh")),
                          Qt::LeftButton);
        QCOMPARE(count->text(), QStringLiteral("16 findings"));
        QCOMPARE(rowTexts(4), (QStringList{"players.dat", "player 5 (Eve Evans)",
                                           "Field skill is 9, outside the game's range 10 - 40",
                                           "Field skill to 10"}));
        for (int row = 0; row < findingList->model()->rowCount(); ++row)
            QVERIFY(!rowTexts(row).at(2).startsWith(QStringLiteral("Bat skill")));
    }

    // Fix mends the selected findings that have a mend, as one step; the list is checked again.
    void fixTheSelectedFindings() {
        QVERIFY(openGame(QStringLiteral("faults")));
        const GameData before = *game->data;
        // Several squads hold Ben Baker: no mend, so it stays as it is.
        select(
            {rowOf(QStringLiteral("player 2 (Ben Baker)")),
             rowWith(QStringLiteral("player 4 (Dan Dean)"), QStringLiteral("Club to 2 (Tigers)")),
             rowWith(QStringLiteral("player 5 (Eve Evans)"), QStringLiteral("Bat skill to 60"))});
        QVERIFY(button("fix")->isEnabled());
        QTest::mouseClick(button("fix"), Qt::LeftButton);

        QCOMPARE(data().players.find(4)->club, i16(2));
        QCOMPARE(data().players.find(5)->batSkill, i16(60));
        QCOMPARE(data().players.find(5)->fieldSkill, i16(9)); // not selected
        QCOMPARE(data().players.find(2)->club, before.players.find(2)->club);
        QCOMPARE(count->text(), QStringLiteral("15 findings"));
        QCOMPARE(rowWith(QStringLiteral("player 5 (Eve Evans)"), QStringLiteral("Bat skill to 60")),
                 -1);
        // The main window shows the change at once; one step takes both back.
        QCOMPARE(window->menus().undo->text(), QStringLiteral("&Undo Fix 2 findings"));
        QTest::keyClick(findingList, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(test::sameRecords(*game->data, before));
    }

    void fixAllLikeThis() {
        QVERIFY(openGame(QStringLiteral("faults")));
        const GameData before = *game->data;
        // Eve Evans's bat skill: both statistics outside their ranges are mended, nothing else.
        fixAllLike(QStringLiteral("player 5 (Eve Evans)"), QStringLiteral("Bat skill to 60"));
        QCOMPARE(data().players.find(5)->batSkill, i16(60));
        QCOMPARE(data().players.find(5)->fieldSkill, i16(10));
        for (int n = 1; n <= data().highestPlayerNumber; ++n) {
            if (n != 5)
                QVERIFY(*data().players.find(n) == *before.players.find(n));
        }
        QCOMPARE(count->text(), QStringLiteral("15 findings"));
        QCOMPARE(window->menus().undo->text(), QStringLiteral("&Undo Fix 2 findings"));

        // The clubs that disagree with the squads: Dan Dean's has a mend, Ben Baker's has none.
        fixAllLike(QStringLiteral("player 4 (Dan Dean)"), QStringLiteral("Club to 2 (Tigers)"));
        QCOMPARE(data().players.find(4)->club, i16(2));
        QCOMPARE(data().players.find(2)->club, before.players.find(2)->club);
        QCOMPARE(window->menus().undo->text(), QStringLiteral("&Undo Fix 1 finding"));
        // Cal Cole's and Hal Hunt's clubs name teams whose squads do not hold them, and no squad
        // does: both become 0.
        fixAllLike(QStringLiteral("player 3 (Cal Cole)"), QStringLiteral("Club to 0 (no club)"));
        QCOMPARE(data().players.find(3)->club, i16(0));
        QCOMPARE(data().players.find(9)->club, i16(0));

        window->undo();
        window->undo();
        window->undo();
        QVERIFY(test::sameRecords(*game->data, before));
    }

    // Findings without a mend leave both buttons off; a mend is found again when it is made.
    void fixesNeedAMend() {
        QVERIFY(openGame(QStringLiteral("faults")));
        select({rowOf(QStringLiteral("player 2 (Ben Baker)"))});
        QVERIFY(!button("fix")->isEnabled());
        QVERIFY(!button("fixAll")->isEnabled());
        select({rowOf(QStringLiteral("team 3 (Bears)"))});
        QVERIFY(!button("fix")->isEnabled());

        // Eve Evans's bat skill mended by hand since the check: Fix finds nothing left to do.
        const int row =
            rowWith(QStringLiteral("player 5 (Eve Evans)"), QStringLiteral("Bat skill to 60"));
        game->editor->setPlayerNumber(5, playerField(&PlayerRecord::batSkill), 30);
        const int steps = window->history().stack().count();
        select({row});
        QTest::mouseClick(button("fix"), Qt::LeftButton);
        QCOMPARE(data().players.find(5)->batSkill, i16(30));
        QCOMPARE(window->history().stack().count(), steps);
        QCOMPARE(count->text(), QStringLiteral("16 findings")); // checked again
    }

    // Another game opened from Recent Games: the open window lists what is wrong with that one.
    void anotherGameIsCheckedAtOnce() {
        QVERIFY(openGame(QStringLiteral("faults")));
        QCOMPARE(count->text(), QStringLiteral("17 findings"));
        windows->recentGames().opened(fixture(QStringLiteral("clean")));
        QMenu* recent = window->menus().recentGames;
        Q_EMIT recent->aboutToShow();
        recent->actions().first()->trigger();
        QCOMPARE(data().dataDirectory, fixture(QStringLiteral("clean")));
        QVERIFY(checker->isVisible());
        QCOMPARE(findingList->model()->rowCount(), 0);
        QCOMPARE(count->text(), QStringLiteral("No findings: the game is clean."));
    }

private:
    // Opens the fixture in the main window and Check Game from the menu.
    bool openGame(const QString& name, bool withLoadReport = false) {
        if (!startProgram())
            return false;
        auto loaded = std::make_unique<GameData>();
        loaded->dataDirectory = fixture(name);
        derivePaths(*loaded);
        const LoadReport report = LoadGameFiles(*loaded);
        if (!report.bothFilesOpened())
            return false;
        // As opening a game directory keeps it; without it the game counts as made in memory.
        if (withLoadReport)
            loaded->loadReport = report;
        if (!showGame(std::move(*loaded)))
            return false;

        window->menus().checkGame->trigger();
        checker = window->findChild<QDialog*>(QStringLiteral("checkGameWindow"));
        if (!checker)
            return false;
        findingList = checker->findChild<QTreeView*>(QStringLiteral("findings"));
        count = checker->findChild<QLabel*>(QStringLiteral("count"));
        return findingList && count;
    }
    QStringList rowTexts(int row) const {
        QStringList texts;
        for (int column = 0; column < findingList->model()->columnCount(); ++column)
            texts.append(findingList->model()->index(row, column).data().toString());
        return texts;
    }
    // The row of the record's finding whose mend reads so; -1 when there is none.
    int rowWith(const QString& record, const QString& mend) const {
        for (int row = 0; row < findingList->model()->rowCount(); ++row) {
            if (rowTexts(row).at(1) == record && rowTexts(row).at(3) == mend)
                return row;
        }
        return -1;
    }
    // Makes the finding current and presses Fix All Like This.
    void fixAllLike(const QString& record, const QString& mend) {
        const int row = rowWith(record, mend);
        QVERIFY(row >= 0);
        findingList->setCurrentIndex(findingList->model()->index(row, 0));
        QTest::mouseClick(button("fixAll"), Qt::LeftButton);
    }
    void select(const QList<int>& rows) {
        findingList->clearSelection();
        for (int row : rows) {
            QVERIFY(row >= 0);
            findingList->selectionModel()->select(findingList->model()->index(row, 0),
                                                  QItemSelectionModel::Select |
                                                      QItemSelectionModel::Rows);
        }
        findingList->selectionModel()->setCurrentIndex(findingList->model()->index(rows.first(), 0),
                                                       QItemSelectionModel::NoUpdate);
    }
    QPushButton* button(const char* name) const {
        return checker->findChild<QPushButton*>(QLatin1String(name));
    }
    int rowOf(const QString& record) const {
        for (int row = 0; row < findingList->model()->rowCount(); ++row) {
            if (findingList->model()->index(row, 1).data().toString() == record)
                return row;
        }
        return -1;
    }
    void doubleClick(int row) {
        QVERIFY(row >= 0);
        test::doubleClickEntry(findingList, row);
    }

    QDialog* checker = nullptr;
    QTreeView* findingList = nullptr;
    QLabel* count = nullptr;
};

QUILBO_GUI_TEST_MAIN(CheckGameTest)
#include "tst_check_game.moc"
