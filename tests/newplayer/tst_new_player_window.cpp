#include "files/Windows1252.h"
#include "model/GameData.h"
#include "newplayer/NewPlayerWindow.h"
#include "support/Driver.h"
#include "support/GameFixture.h"
#include "support/StandInMainWindow.h"
#include "support/TestSupport.h"
#include "support/WindowChecks.h"
#include "ui/AppStyle.h"
#include "ui/ControlTable.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace quilbo;
using newplayer::NewPlayerWindow;
using Box = test::ScriptedMessageBoxes::Box;

namespace {

// Differs from both 0 (no club) and the club 3 that init() leaves in record 1235, so a club that
// was not written shows up in the comparisons.
constexpr int kTeam = 7;

// Looks a box up by object name. The temporary from toLatin1() lives until the end of the full
// expression, so the pointer stays valid for the whole lookup call.
QLineEdit* box(const QWidget* window, const QString& name) {
    return ui::control<QLineEdit>(window, name.toLatin1().constData());
}
QComboBox* list(const QWidget* window, const char* name) {
    return ui::control<QComboBox>(window, name);
}
// Empty until OK succeeds, then holds the new player's number. Refusal tests therefore check it
// for empty text, and success tests read the number from it.
QLabel* newNumberLabel(const QWidget* window) {
    return ui::control<QLabel>(window, "Label3");
}

// A complete entry inside every range.
void fillValidEntry(const QWidget* window, const QString& forename = QStringLiteral("Ann"),
                    const QString& surname = QStringLiteral("Lee")) {
    // The values sit well inside the limits probed in rangeCheck_data, for example 25 for a field
    // ability of 10 to 40, so a test can spoil one box and know that this box alone caused a
    // refusal. The combo boxes are left on their first entries.
    const QList<QPair<const char*, QString>> entries = {
        {"Text1(15)", forename}, {"Text1(7)", surname}, {"Text1(0)", "7"},  {"Text1(13)", "11"},
        {"Text1(14)", "1990"},   {"Text1(1)", "30"},    {"Text1(2)", "10"}, {"Text1(3)", "31"},
        {"Text1(4)", "11"},      {"Text1(5)", "25"},    {"Text1(6)", "12"},
    };
    for (const auto& [name, text] : entries)
        test::typeCharacters(box(window, QLatin1String(name)), text);
}

// Snapshot of the line edits keyed by object name. Taken before an action and again after it, two
// equal maps show that no entry was lost or altered.
QMap<QString, QString> boxTexts(const QWidget* window) {
    QMap<QString, QString> texts;
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
        texts.insert(edit->objectName(), edit->text());
    return texts;
}

// Maps a number box to the record field it should fill, as a pointer to member. A name outside the
// table, such as one of the two name boxes, yields a null member pointer that must not be
// dereferenced, so callers pass number boxes only.
i16 PlayerRecord::*fieldOfBox(const QString& name) {
    static const QMap<QString, i16 PlayerRecord::*> fields = {
        {"Text1(0)", &PlayerRecord::birthDate1},    {"Text1(13)", &PlayerRecord::birthDate2},
        {"Text1(14)", &PlayerRecord::birthDate3},   {"Text1(1)", &PlayerRecord::batSkill},
        {"Text1(2)", &PlayerRecord::batAggression}, {"Text1(3)", &PlayerRecord::bowlSkill},
        {"Text1(4)", &PlayerRecord::bowlEconomy},   {"Text1(5)", &PlayerRecord::fieldSkill},
        {"Text1(6)", &PlayerRecord::potential},
    };
    return fields.value(name);
}

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each data row,
// so rows do not see each other's players. A slot ending in _data supplies the rows for the slot
// of the same name without that ending.
class NewPlayerWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameData> data;
    // Built on *data, so it has to be released before data is.
    std::unique_ptr<GameEditor> editor;
    // Team kTeam is current in the main window; its squad list follows the team's record.
    std::unique_ptr<test::StandInMainWindow> squad;

    // Shared ending for the refusal tests: same records, no refresh of the main window, window
    // still open with its texts, no new number shown. A failing QVERIFY or QCOMPARE here returns
    // from this helper only, not from the calling test, so the callers use it as their last step.
    void checkRefusedWithNothingChanged(const NewPlayerWindow& window, const GameData& before,
                                        const QMap<QString, QString>& entries) {
        QVERIFY(test::sameRecords(*data, before));
        QCOMPARE(squad->timesShownAgain, 0);
        QVERIFY(window.isVisible());
        QCOMPARE(boxTexts(&window), entries);
        QCOMPARE(newNumberLabel(&window)->text(), QString());
    }

private Q_SLOTS:
    // Runs once, ahead of the first init(), so the windows in this run are all built under the
    // same application style.
    void initTestCase() { ui::applyApplicationStyle(*qApp); }

    void init() {
        data = std::make_unique<GameData>();
        editor = std::make_unique<GameEditor>(*data);
        // Makes 1235 the number the next player must get; most expectations below rest on it.
        data->highestPlayerNumber = 1234;
        data->teamCounter = 12;
        TeamRecord& team = *data->teams.find(kTeam);
        team.number = kTeam;
        team.name = QStringLiteral("Lions");
        // Slots 0 and 1 are taken and the rest are free, so a new member belongs in slot 2.
        team.squad[0] = 5;
        team.squad[1] = 6;
        data->players.find(5)->club = kTeam;
        data->players.find(6)->club = kTeam;
        // What an earlier load may have left above the highest number.
        PlayerRecord& stale = *data->players.find(1235);
        // Each leftover value proves something later: the surname and club 3 must be overwritten,
        // 1977 must survive a birth year that does not fit the field, and 77 must survive in any
        // case because the window does not write that field.
        stale.surname = QStringLiteral("Stale");
        stale.birthDate3 = 1977;
        stale.club = 3;
        stale.reserved = 77;
        // Created last so that its squad list is built from the finished team record. Tests that
        // change the slots or the team number afterwards have to call rebuild() themselves.
        squad = std::make_unique<test::StandInMainWindow>(*data, kTeam);
    }
    void cleanup() {
        squad.reset();
        editor.reset();
        data.reset();
    }

    void windowItself() {
        NewPlayerWindow window(nullptr, *editor, *squad);
        window.show();
        QCOMPARE(window.objectName(), QStringLiteral("nplayer"));
        QCOMPARE(window.windowTitle(), QStringLiteral("New Player"));
        // At 15 twips to the pixel, 6900 / 15 = 460 and 3675 / 15 = 245.
        QCOMPARE(window.size(), QSize(460, 245)); // 6900 x 3675 twips
        // isVisible() is false for any child of a hidden window, so this check means something
        // only after show().
        QVERIFY(!newNumberLabel(&window)->isVisible());
        // Joining the result into one string makes a failure print the offending captions rather
        // than just a count.
        QCOMPARE(test::unreadableCaptions(&window).join(u';'), QString());
    }

    void controlPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        // The forename box ends at 112 + 29 = 141 and the surname box starts at 144, a gap of 3
        // pixels. The surname, year and home country boxes share a right edge: 144 + 85, 192 + 37
        // and 112 + 117 all give 229.
        QTest::newRow("forename") << "Text1(15)" << QRect(112, 16, 29, 21);
        QTest::newRow("surname") << "Text1(7)" << QRect(144, 16, 85, 21);
        QTest::newRow("year of birth") << "Text1(14)" << QRect(192, 44, 37, 17);
        QTest::newRow("home country") << "Combo3" << QRect(112, 68, 117, 21);
        QTest::newRow("bowl type") << "Combo4(2)" << QRect(328, 20, 113, 21);
        QTest::newRow("potential") << "Text1(6)" << QRect(328, 176, 113, 17);
        QTest::newRow("OK") << "Command1" << QRect(80, 212, 93, 25);
        QTest::newRow("Help") << "Command3" << QRect(320, 212, 93, 25);
        // Starts 20 pixels outside its parent's left edge and reaches x = 88, beyond the x = 80
        // where OK begins. It would collide with that button if shown, which is why windowItself()
        // also checks that it is hidden.
        QTest::newRow("new number, left of the window") << "Label3" << QRect(-20, 216, 109, 17);
    }
    void controlPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        NewPlayerWindow window(nullptr, *editor, *squad);
        // Looking the control up as a plain QWidget lets one test serve line edits, combo boxes,
        // buttons and labels. The rectangle is relative to the parent widget.
        QCOMPARE(ui::control<QWidget>(&window, name.toLatin1().constData())->geometry(), place);
    }

    void columnsLineUp_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width"); // 0: the widths differ
        // Captions and boxes keep a gap of 4 pixels in both halves: 8 + 100 = 108 against boxes at
        // 112, and 240 + 84 = 324 against boxes at 328.
        QTest::newRow("left captions")
            << QStringList{"Label2(1)", "Label2(13)", "Label2(22)", "Label2(2)",
                           "Label2(3)", "Label2(4)",  "Label2(5)"}
            << 8 << 100;
        QTest::newRow("left boxes") << QStringList{"Text1(15)", "Text1(0)", "Combo3",  "Combo4(0)",
                                                   "Combo4(1)", "Text1(1)", "Text1(2)"}
                                    << 112 << 0;
        QTest::newRow("right captions")
            << QStringList{"Label2(6)",  "Label2(7)",  "Label2(8)", "Label2(9)",
                           "Label2(10)", "Label2(11)", "Label2(12)"}
            << 240 << 84;
        QTest::newRow("right boxes")
            << QStringList{"Combo4(2)", "Combo4(3)", "Text1(3)", "Text1(4)",
                           "Text1(5)",  "Combo4(4)", "Text1(6)"}
            << 328 << 113;
    }
    void columnsLineUp() {
        QFETCH(QStringList, names);
        QFETCH(int, left);
        QFETCH(int, width);
        NewPlayerWindow window(nullptr, *editor, *squad);
        for (const QString& name : names) {
            const QWidget* widget = ui::control<QWidget>(&window, name.toLatin1().constData());
            // QVERIFY2 is used so that a failure names the control; a bare comparison inside the
            // loop would not say which one is out of line.
            QVERIFY2(widget->x() == left, qPrintable(name));
            QVERIFY2(width == 0 || widget->width() == width, qPrintable(name));
        }
    }

    void captions() {
        NewPlayerWindow window(nullptr, *editor, *squad);
        // Each item is the object name followed by the caption in quotes. Label3 belongs in the
        // list with an empty caption, because it gets its text only once a player is created.
        QStringList expected{
            "Label2(1) \"Player Name\"",
            "Label2(13) \"Date of birth\"",
            "Label1 \"/\"",
            "Label4 \"/\"",
            "Label2(22) \"Home Country\"",
            "Label2(2) \"Bat position\"",
            "Label2(3) \"Bats\"",
            "Label2(4) \"Bat skill\"",
            "Label2(5) \"Bat aggr.\"",
            "Label2(6) \"Bowl Type\"",
            "Label2(7) \"Bowls\"",
            "Label2(8) \"Bowl Skill\"",
            "Label2(9) \"Bowl Economy\"",
            "Label2(10) \"Field ability\"",
            "Label2(11) \"Fields at\"",
            "Label2(12) \"Potential\"",
            "Command1 \"OK\"",
            "Command2 \"Cancel\"",
            "Command3 \"Help\"",
            "Label3 \"\"",
        };
        // The list comparison depends on order, so the expected items, written in reading order
        // above, are sorted before they are compared.
        expected.sort();
        QCOMPARE(test::captionsOf(&window), expected);
    }

    void boxLimitsAndFonts() {
        NewPlayerWindow window(nullptr, *editor, *squad);
        // The limit caps the number of characters, not the value: two digits still allow 99 where
        // 20 or 60 is the maximum, so the range check on OK remains necessary.
        const QMap<QString, int> limits = {{"Text1(0)", 2}, {"Text1(13)", 2}, {"Text1(14)", 4},
                                           {"Text1(1)", 2}, {"Text1(2)", 2},  {"Text1(3)", 2},
                                           {"Text1(4)", 2}, {"Text1(5)", 2},  {"Text1(6)", 2}};
        for (auto it = limits.begin(); it != limits.end(); ++it)
            QCOMPARE(box(&window, it.key())->maxLength(), it.value());
        for (const char* name : {"Text1(15)", "Text1(7)"}) {
            QVERIFY(box(&window, name)->font().bold());
            // 32767 is QLineEdit's own default, so the name boxes must not have been given a
            // tighter limit.
            QVERIFY(box(&window, name)->maxLength() >= 32767);
        }
    }

    void tabOrderStartsAtOk() {
        NewPlayerWindow window(nullptr, *editor, *squad);
        window.show();
        // QApplication::focusWidget() returns null while no window of the application is active,
        // so the focus check has to wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), ui::control<QWidget>(&window, "Command1"));
        // OK comes first, then the left column from top to bottom, then the right column, and
        // Cancel and Help last.
        const QStringList order = {"Command1",  "Text1(15)", "Text1(7)",  "Text1(0)",  "Text1(13)",
                                   "Text1(14)", "Combo3",    "Combo4(0)", "Combo4(1)", "Text1(1)",
                                   "Text1(2)",  "Combo4(2)", "Combo4(3)", "Text1(3)",  "Text1(4)",
                                   "Text1(5)",  "Combo4(4)", "Text1(6)",  "Command2",  "Command3"};
        QCOMPARE(test::tabOrderFrom(ui::control<QWidget>(&window, "Command1")), order);
    }

    void opensWithFirstEntriesAndEmptyBoxes() {
        NewPlayerWindow window(nullptr, *editor, *squad);
        const QList<QPair<const char*, const char*>> shown = {
            {"Combo3", "Australia"}, {"Combo4(0)", "Opener"},       {"Combo4(1)", "Right Handed"},
            {"Combo4(2)", "F"},      {"Combo4(3)", "Right Handed"}, {"Combo4(4)", "WK"}};
        // Number of choices per list, in the same order as the pairs in shown; the loop reads both
        // by one index, so they must be changed together.
        const QList<int> entries = {39, 6, 2, 9, 2, 4};
        for (int i = 0; i < shown.size(); ++i) {
            const QComboBox* combo = list(&window, shown[i].first);
            // The first entry is preselected, so a combo box always has a choice. That is why an
            // incomplete entry can come only from the line edits.
            QCOMPARE(combo->currentIndex(), 0);
            QCOMPARE(combo->currentText(), QLatin1String(shown[i].second));
            QCOMPARE(combo->count(), entries[i]);
        }
        for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
            QCOMPARE(edit->text(), QString());
    }

    // The keys are sent one by one, and each refused key must beep once while the others still get
    // through. "1-. 2" thus leaves "12" with three beeps for the minus, the point and the space.
    void keyFilter_data() {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        QTest::newRow("digits pass") << "Text1(1)"
                                     << "45"
                                     << "45" << 0;
        QTest::newRow("letter refused") << "Text1(1)"
                                        << "a"
                                        << "" << 1;
        QTest::newRow("minus point space refused") << "Text1(2)"
                                                   << "1-. 2"
                                                   << "12" << 3;
        // Backspace arrives as a character too and has to pass the digit filter: "12", then the 2
        // is deleted, then 3 gives "13".
        QTest::newRow("backspace passes") << "Text1(3)"
                                          << "12\b3"
                                          << "13" << 0;
        QTest::newRow("date box") << "Text1(0)"
                                  << "0x7"
                                  << "07" << 1;
        // The fifth digit is dropped by the box's length limit, not by the filter, so there is no
        // beep.
        QTest::newRow("year box holds four") << "Text1(14)"
                                             << "19990"
                                             << "1999" << 0;
        QTest::newRow("potential refuses a plus") << "Text1(6)"
                                                  << "+9"
                                                  << "9" << 1;
        QTest::newRow("surname takes punctuation") << "Text1(7)"
                                                   << "O'Neil-Smith Jr."
                                                   << "O'Neil-Smith Jr." << 0;
        QTest::newRow("forename takes Windows-1252 letters")
            << "Text1(15)" << QString::fromUtf8("Zoë Œ€") << QString::fromUtf8("Zoë Œ€") << 0;
        // Windows-1252 has no Ł and no ź, so these two are refused with a beep each, while ó and d
        // stay.
        QTest::newRow("surname refuses what cannot be saved")
            << "Text1(7)" << QString::fromUtf8("Łódź") << QString::fromUtf8("ód") << 2;
        QTest::newRow("forename backspace") << "Text1(15)"
                                            << "Annx\b"
                                            << "Ann" << 0;
    }
    void keyFilter() {
        QFETCH(QString, boxName);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        NewPlayerWindow window(nullptr, *editor, *squad);
        window.show();
        // Created after the window is shown, so that it counts only beeps caused by the typing.
        test::BeepCounter beepCounter;
        test::typeCharacters(box(&window, boxName), keys);
        QCOMPARE(box(&window, boxName)->text(), shown);
        QCOMPARE(beepCounter.count, beeps);
    }

    // Pasting is not filtered key by key. Number boxes take what fits their length, even a sign,
    // and leave the judgement to OK; name boxes take or refuse the pasted text as a whole, with
    // one beep for a refusal.
    void pastedText_data() {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        QTest::newRow("number box takes a sign") << "Text1(1)"
                                                 << "-5"
                                                 << "-5" << 0;
        QTest::newRow("number box keeps its limit") << "Text1(2)"
                                                    << "123"
                                                    << "12" << 0;
        // The box was emptied before the paste, so a refusal shows as empty text. The next row
        // shows that a carriage return without a line feed is accepted.
        QTest::newRow("name refuses line breaks") << "Text1(7)"
                                                  << "Ann\r\nLee\n"
                                                  << "" << 1;
        QTest::newRow("name takes a carriage return, which the files hold") << "Text1(7)"
                                                                            << "Ann\rLee"
                                                                            << "Ann\rLee" << 0;
        QTest::newRow("name takes a tab, which the files hold") << "Text1(15)"
                                                                << "Jo\tJo"
                                                                << "Jo\tJo" << 0;
        // Typed, the encodable letters of such a name would remain; pasted, nothing does, so a
        // name cannot be stored with letters silently missing.
        QTest::newRow("name refuses what cannot be saved")
            << "Text1(7)" << QString::fromUtf8("Łukasz Żak") << "" << 1;
        QTest::newRow("name keeps Windows-1252 text")
            << "Text1(7)" << QString::fromUtf8("Müller #2") << QString::fromUtf8("Müller #2") << 0;
    }
    void pastedText() {
        QFETCH(QString, boxName);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        NewPlayerWindow window(nullptr, *editor, *squad);
        window.show();
        // The other boxes need valid values because the name rows go on to press OK below.
        fillValidEntry(&window);
        QLineEdit* edit = box(&window, boxName);
        // Clears the box before the beep counter exists, so that clearing it cannot be counted.
        test::typeOver(edit, QString());
        test::BeepCounter beepCounter;
        test::paste(edit, pasted);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(beepCounter.count, beeps);

        // Only name rows continue to OK: the pasted "-5" would be refused there as out of range.
        // The rows whose paste was refused arrive with an empty name, and OK must still accept
        // them, so a name is not required.
        if (boxName == QLatin1String("Text1(7)") || boxName == QLatin1String("Text1(15)")) {
            test::ScriptedMessageBoxes boxes;
            test::clickButton(&window, "Command1");
            QCOMPARE(boxes.boxes.size(), 0);
            const PlayerRecord& player = *data->players.find(1235);
            const QString stored =
                boxName == QLatin1String("Text1(7)") ? player.surname : player.forename;
            QCOMPARE(stored, shown);
            QVERIFY(canEncodeWindows1252(stored));
        }
    }

    // Rows sit on each limit tested and one step beyond it: 60 and 61 for the skills, 20 and 21
    // for aggression, economy and potential, 9, 10, 40 and 41 for field ability. The stored column
    // matters only where accepted is true.
    void rangeCheck_data() {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("stored");
        QTest::newRow("bat skill 0") << "Text1(1)"
                                     << "0" << false << true << 0;
        QTest::newRow("bat skill 60") << "Text1(1)"
                                      << "60" << false << true << 60;
        QTest::newRow("bat skill 61") << "Text1(1)"
                                      << "61" << false << false << 0;
        // Fractions are rounded to a whole number, with a half going to the even neighbour, so .5
        // is stored as 0 and not 1. It has to be pasted because the key filter refuses the point.
        QTest::newRow("bat skill .5 pasted, stored even") << "Text1(1)"
                                                          << ".5" << true << true << 0;
        QTest::newRow("bat skill -1 pasted") << "Text1(1)"
                                             << "-1" << true << false << 0;
        QTest::newRow("bat skill empty") << "Text1(1)"
                                         << "" << false << false << 0;
        QTest::newRow("bat aggression 20") << "Text1(2)"
                                           << "20" << false << true << 20;
        QTest::newRow("bat aggression 21") << "Text1(2)"
                                           << "21" << false << false << 0;
        QTest::newRow("bowl skill 60") << "Text1(3)"
                                       << "60" << false << true << 60;
        QTest::newRow("bowl skill 61") << "Text1(3)"
                                       << "61" << false << false << 0;
        QTest::newRow("bowl economy 0") << "Text1(4)"
                                        << "0" << false << true << 0;
        QTest::newRow("bowl economy 20") << "Text1(4)"
                                         << "20" << false << true << 20;
        QTest::newRow("bowl economy 21") << "Text1(4)"
                                         << "21" << false << false << 0;
        QTest::newRow("field ability 9") << "Text1(5)"
                                         << "9" << false << false << 0;
        QTest::newRow("field ability 10") << "Text1(5)"
                                          << "10" << false << true << 10;
        QTest::newRow("field ability 40") << "Text1(5)"
                                          << "40" << false << true << 40;
        QTest::newRow("field ability 41") << "Text1(5)"
                                          << "41" << false << false << 0;
        // Reads as zero, which lies below the minimum of 10. In a box whose range starts at 0 this
        // text would not show a refusal.
        QTest::newRow("field ability -0 pasted") << "Text1(5)"
                                                 << "-0" << true << false << 0;
        QTest::newRow("potential 0") << "Text1(6)"
                                     << "0" << false << true << 0;
        QTest::newRow("potential 20") << "Text1(6)"
                                      << "20" << false << true << 20;
        QTest::newRow("potential 21") << "Text1(6)"
                                      << "21" << false << false << 0;
        QTest::newRow("potential letters pasted") << "Text1(6)"
                                                  << "ab" << true << false << 0;
        // The date boxes must hold a number but have no calendar limits: day 0, month 99 and year
        // 9999 are accepted, while empty text and letters are refused.
        QTest::newRow("birth day 0") << "Text1(0)"
                                     << "0" << false << true << 0;
        QTest::newRow("birth month 99") << "Text1(13)"
                                        << "99" << false << true << 99;
        QTest::newRow("birth year 9999") << "Text1(14)"
                                         << "9999" << false << true << 9999;
        QTest::newRow("birth year empty") << "Text1(14)"
                                          << "" << false << false << 0;
        QTest::newRow("birth day pasted x") << "Text1(0)"
                                            << "x" << true << false << 0;
        // A number that reads but does not fit 16 bits: the field keeps what it held.
        QTest::newRow("birth year 1e10 pasted") << "Text1(14)"
                                                << "1e10" << true << true << 1977;
    }
    void rangeCheck() {
        QFETCH(QString, boxName);
        QFETCH(QString, text);
        QFETCH(bool, pasted);
        QFETCH(bool, accepted);
        QFETCH(int, stored);
        NewPlayerWindow window(nullptr, *editor, *squad);
        window.show();
        fillValidEntry(&window);
        QLineEdit* edit = box(&window, boxName);
        // Removes the valid value first, otherwise the new text would be added to it or cut off by
        // the length limit.
        test::typeOver(edit, QString());
        if (pasted)
            test::paste(edit, text);
        else
            test::typeCharacters(edit, text);
        // Confirms that the text reached the box unchanged. Without this, a key filter that
        // dropped characters could make the row test some other value.
        QCOMPARE(edit->text(), text);

        // Copied immediately before the click, so that any difference found later was caused by
        // OK.
        const GameData before = *data;
        const QMap<QString, QString> entries = boxTexts(&window);
        test::ScriptedMessageBoxes boxes;
        test::clickButton(&window, "Command1");

        if (accepted) {
            QCOMPARE(boxes.boxes.size(), 0);
            QCOMPARE(data->highestPlayerNumber, i16{1235});
            // The field is picked through the member pointer for the box. For "1e10", which is
            // four characters and so fits the year box, the value 10,000,000,000 exceeds 16 bits
            // and the 1977 from init() must still be there.
            QCOMPARE(int(data->players.find(1235)->*fieldOfBox(boxName)), stored);
            QCOMPARE(squad->timesShownAgain, 1);
            QVERIFY(!window.isVisible());
            QCOMPARE(window.result(), int(QDialog::Accepted));
        } else {
            // One bad box gives one message, and the window stays open for a correction.
            QCOMPARE(boxes.boxes.size(), 1);
            const Box& shown = boxes.boxes.first();
            QCOMPARE(shown.title, QStringLiteral("Error"));
            QCOMPARE(shown.text, QStringLiteral("Data not in correct range.Please see help for "
                                                "correct range of data values."));
            QCOMPARE(shown.icon, QMessageBox::Information);
            QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            checkRefusedWithNothingChanged(window, before, entries);
        }
    }

    // Typing the names does not make an entry complete, since the number boxes must be filled as
    // well.
    void emptyEntryIsRefused_data() {
        QTest::addColumn<bool>("withNames");
        QTest::newRow("all boxes empty") << false;
        QTest::newRow("only the names") << true;
    }
    void emptyEntryIsRefused() {
        QFETCH(bool, withNames);
        NewPlayerWindow window(nullptr, *editor, *squad);
        window.show();
        if (withNames) {
            test::typeCharacters(box(&window, "Text1(15)"), "Ann");
            test::typeCharacters(box(&window, "Text1(7)"), "Lee");
        }
        const GameData before = *data;
        const QMap<QString, QString> entries = boxTexts(&window);
        test::ScriptedMessageBoxes boxes;
        test::clickButton(&window, "Command1");
        // A single message is expected although nine number boxes are empty, so checking must
        // stop, or be summed up, at the first failure.
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.first().title, QStringLiteral("Error"));
        checkRefusedWithNothingChanged(window, before, entries);
    }

    void recordIsFilledFromTheEntries() {
        NewPlayerWindow window(nullptr, *editor, *squad);
        window.show();
        // The spaces around the names are deliberate: they must be stored as typed, not trimmed.
        fillValidEntry(&window, QStringLiteral(" Ann "), QStringLiteral("O'Neil "));
        // Zero-based list positions. Country, bat position, bowl type and fielding position are
        // stored one higher (28 becomes 29, 5 becomes 6, 6 becomes 7, 3 becomes 4), while the two
        // hands are stored as the position itself, so 1 stays 1.
        const QList<QPair<const char*, int>> choices = {{"Combo3", 28},   {"Combo4(0)", 5},
                                                        {"Combo4(1)", 1}, {"Combo4(2)", 6},
                                                        {"Combo4(3)", 1}, {"Combo4(4)", 3}};
        for (const auto& [name, position] : choices)
            QVERIFY2(test::pickInDropDown(list(&window, name), position), name);
        // The list contains this name twice, so the stored number has to come from the position; a
        // search by text could return the other entry.
        QCOMPARE(list(&window, "Combo3")->currentText(), QStringLiteral("Namibia"));

        test::ScriptedMessageBoxes boxes;
        test::clickButton(&window, "Command1");
        QCOMPARE(boxes.boxes.size(), 0);

        PlayerRecord expected;
        expected.number = 1235;
        expected.forename = QStringLiteral(" Ann ");
        expected.surname = QStringLiteral("O'Neil ");
        expected.birthDate1 = 7;
        expected.birthDate2 = 11;
        expected.birthDate3 = 1990;
        expected.nationality = 29; // the second "Namibia"
        expected.club = kTeam;
        expected.batPosition = 6;
        expected.batHand = 1;
        expected.batSkill = 30;
        expected.batAggression = 10;
        expected.bowlType = 7;
        expected.bowlHand = 1;
        expected.bowlSkill = 31;
        expected.bowlEconomy = 11;
        expected.fieldSkill = 25;
        expected.fieldingPosition = 4;
        expected.potential = 12;
        expected.reserved = 77; // never set by the window
        // Compares whole records, so a field not listed above must hold its default value, and an
        // unexpected write to it fails the test.
        QCOMPARE(*data->players.find(1235), expected);
        // The dialog has been closed by now, but the object lives until the end of the test, so
        // its label can still be read.
        QCOMPARE(newNumberLabel(&window)->text(), QStringLiteral("1235"));
    }

    // Creates two players, each through a window of its own, to show that the number and the squad
    // slot are worked out anew from the shared data each time.
    void playersAreNumberedOnFromTheHighest() {
        for (int expected : {1235, 1236}) {
            NewPlayerWindow window(nullptr, *editor, *squad);
            window.show();
            // Using the number as the surname ties each record to the pass that created it, so a
            // second player written over the first would be noticed.
            fillValidEntry(&window, QStringLiteral("P"), QString::number(expected));
            test::ScriptedMessageBoxes boxes;
            test::clickButton(&window, "Command1");
            QCOMPARE(boxes.boxes.size(), 0);
            QCOMPARE(newNumberLabel(&window)->text(), QString::number(expected));
            QCOMPARE(int(data->highestPlayerNumber), expected);
            QCOMPARE(int(data->players.find(expected)->number), expected);
            QCOMPARE(data->players.find(expected)->surname, QString::number(expected));
            // the main window's squad list now ends with the new member
            QCOMPARE(squad->entries.last(), expected);
        }
        QCOMPARE(squad->timesShownAgain, 2);
        const Squad& members = data->teams.find(kTeam)->squad;
        // Slots 0 and 1 still belong to players 5 and 6 from init(), so the newcomers take 2 and
        // 3, and slot 4 keeps the 0 that marks it empty.
        QCOMPARE(members[2], i16{1235});
        QCOMPARE(members[3], i16{1236});
        QCOMPARE(members[4], i16{0});
    }

    void joinsTheFirstEmptySlot_data() {
        QTest::addColumn<QList<int>>("squadBefore");
        // Entries the main window's list shows before the new player joins. In the gap row this is
        // 2, and choosing the slot as size + 1 would overwrite 230, so the search has to go
        // through the slots themselves.
        QTest::addColumn<int>("listSize");
        QTest::addColumn<QList<int>>("squadAfter");
        QList<int> nineteen;
        for (int p = 101; p <= 119; ++p)
            nineteen << p;
        QTest::newRow("empty squad") << QList<int>{} << 0 << QList<int>{1235};
        // The inner parentheses matter: they append 1235 to a copy of the list. Without them it
        // would be streamed into the row as an extra column.
        QTest::newRow("19 become 20") << nineteen << 19 << (QList<int>(nineteen) << 1235);
        // A gap that only a file can bring: slot 3, the list's size + 1, holds a member.
        QTest::newRow("gap from a file")
            << QList<int>{17, 0, 230} << 2 << QList<int>{17, 1235, 230};
    }
    void joinsTheFirstEmptySlot() {
        QFETCH(QList<int>, squadBefore);
        QFETCH(int, listSize);
        QFETCH(QList<int>, squadAfter);
        // A reference into the team record, so the same variable shows the squad after OK as well.
        Squad& members = data->teams.find(kTeam)->squad;
        // Drops players 5 and 6, which init() had put in, before the row's own squad is written.
        members = Squad{};
        for (int slot = 0; slot < squadBefore.size(); ++slot)
            members[slot] = static_cast<i16>(squadBefore[slot]);
        squad->rebuild();
        QCOMPARE(squad->squadListSize(), listSize);

        NewPlayerWindow window(nullptr, *editor, *squad);
        window.show();
        fillValidEntry(&window);
        test::ScriptedMessageBoxes boxes;
        test::clickButton(&window, "Command1");
        QCOMPARE(boxes.boxes.size(), 0);
        QList<int> after;
        for (i16 p : members)
            after << p;
        // Strips the empty slots at the end, so that a row lists only the used part of the squad.
        // A zero between members would stay and fail the comparison.
        while (!after.isEmpty() && after.last() == 0)
            after.removeLast();
        QCOMPARE(after, squadAfter);
        QCOMPARE(int(data->players.find(1235)->club), kTeam);
        QCOMPARE(squad->timesShownAgain, 1);
    }

    void withoutATeamThePlayerHasNoClub() {
        // Team number 0 stands for no current team. The player must still be created, with club 0
        // in place of the 3 left in the record.
        squad->teamNumber = 0;
        squad->rebuild();
        const GameData before = *data;
        NewPlayerWindow window(nullptr, *editor, *squad);
        window.show();
        fillValidEntry(&window);
        test::clickButton(&window, "Command1");
        QCOMPARE(int(data->highestPlayerNumber), 1235);
        QCOMPARE(int(data->players.find(1235)->club), 0);
        // Team numbers start at 1, hence the loop bounds. No squad may have gained the player, not
        // even that of team 7, which was current until this test changed it.
        for (int t = 1; t <= TeamTable::kSize; ++t)
            QVERIFY(*data->teams.find(t) == *before.teams.find(t));
        QCOMPARE(squad->timesShownAgain, 1);
    }

    void refusals_data() {
        QTest::addColumn<int>("highest");
        QTest::addColumn<bool>("squadHasNoRoom");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // Highest number 2000 leaves no record for a next player, so OK must refuse even though
        // the team still has free slots.
        QTest::newRow("player table full")
            << 2000 << false << "New Player"
            << "The player table is full: the game holds at most 2000 players.";
        // 20 filled slots of which the squad list shows 19 (one number is out of range).
        QTest::newRow("squad has no room")
            << 1234 << true << "Maximum Players"
            << "You already have the maximum of 20 players in the squad.";
    }
    void refusals() {
        QFETCH(int, highest);
        QFETCH(bool, squadHasNoRoom);
        QFETCH(QString, title);
        QFETCH(QString, text);
        data->highestPlayerNumber = static_cast<i16>(highest);
        if (squadHasNoRoom) {
            Squad& members = data->teams.find(kTeam)->squad;
            // Fills all the slots with 300 + slot, except that slot 4 gets 3000, beyond the 2000
            // players the game holds. The list leaves that one out and shows 19, yet no slot is 0,
            // so room must be judged by the slots and not by the list's length.
            for (int slot = 0; slot < kSquadSlots; ++slot)
                members[slot] = static_cast<i16>(slot == 4 ? 3000 : 300 + slot);
            squad->rebuild();
            QCOMPARE(squad->squadListSize(), 19);
        }
        NewPlayerWindow window(nullptr, *editor, *squad);
        window.show();
        fillValidEntry(&window);
        // Taken after the row's own changes to the highest number and the squad, which would
        // otherwise count as differences.
        const GameData before = *data;
        const QMap<QString, QString> entries = boxTexts(&window);
        test::ScriptedMessageBoxes boxes;
        test::clickButton(&window, "Command1");
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.first().title, title);
        QCOMPARE(boxes.boxes.first().text, text);
        QCOMPARE(boxes.boxes.first().icon, QMessageBox::Information);
        QCOMPARE(boxes.boxes.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        checkRefusedWithNothingChanged(window, before, entries);
    }

    void closingWithoutOkChangesNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("title bar") << "title bar";
        QTest::newRow("Escape") << "Escape";
    }
    void closingWithoutOkChangesNothing() {
        QFETCH(QString, how);
        const GameData before = *data;
        NewPlayerWindow window(nullptr, *editor, *squad);
        window.show();
        fillValidEntry(&window);
        test::ScriptedMessageBoxes boxes;
        // Three ways out of a fully valid entry. Escape is sent to a line edit, where the focus
        // would be while typing, and the title bar row falls through to close().
        if (how == QLatin1String("Cancel"))
            test::clickButton(&window, "Command2");
        else if (how == QLatin1String("Escape"))
            test::pressKey(box(&window, "Text1(6)"), Qt::Key_Escape);
        else
            window.close();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
        // The entries are discarded without a question to the user.
        QCOMPARE(boxes.boxes.size(), 0);
        QVERIFY(test::sameRecords(*data, before));
        QCOMPARE(squad->timesShownAgain, 0);
    }

    // In a QDialog, Enter normally presses the default button. Here neither Enter key may do that,
    // so that a player is not created by accident while typing.
    void keysDoNotCloseOrCreate_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void keysDoNotCloseOrCreate() {
        QFETCH(int, key);
        const GameData before = *data;
        NewPlayerWindow window(nullptr, *editor, *squad);
        window.show();
        // The entry has to be valid for this test to prove anything: with empty boxes an unwanted
        // OK would be refused and leave the data unchanged anyway.
        fillValidEntry(&window);
        test::pressKey(box(&window, "Text1(6)"), Qt::Key(key));
        QVERIFY(window.isVisible());
        QVERIFY(test::sameRecords(*data, before));
    }

    void helpOpensOverTheKeptEntries() {
        // Gives the New Player window a parent of its own, so the check on the help window's
        // parent can tell the two apart.
        QWidget owner;
        owner.show();
        NewPlayerWindow window(&owner, *editor, *squad);
        window.show();
        fillValidEntry(&window);
        const QMap<QString, QString> entries = boxTexts(&window);

        QString helpName;
        QWidget* helpOwner = nullptr;
        bool helpModal = false;
        bool newPlayerStillShown = false;
        // Has to be in place before the Help click, because it acts while the modal window is
        // open. It only notes what it sees and closes the window; the checks follow afterwards in
        // the test body, where a failure can end the test.
        test::ModalAnswer answer([&](QWidget* modal) {
            helpName = modal->objectName();
            helpOwner = modal->parentWidget();
            helpModal = modal->isModal();
            newPlayerStillShown = window.isVisible();
            // This Command1 is the help window's button, not the OK of the New Player window.
            test::clickButton(modal, "Command1");
        });
        test::clickButton(&window, "Command3");
        QVERIFY(answer.answered());
        QVERIFY(!answer.timedOut());
        QCOMPARE(helpName, QStringLiteral("Help1"));
        // The help window must belong to the New Player window, not to that window's own parent.
        QCOMPARE(helpOwner, &window);
        QVERIFY(helpModal);
        QVERIFY(newPlayerStillShown);
        QVERIFY(window.isVisible());
        QCOMPARE(boxTexts(&window), entries);
        // Opening and closing help must not have created a player.
        QCOMPARE(int(data->highestPlayerNumber), 1234);

        // usable again: OK creates the player
        test::ScriptedMessageBoxes boxes;
        test::clickButton(&window, "Command1");
        QCOMPARE(boxes.boxes.size(), 0);
        QCOMPARE(int(data->highestPlayerNumber), 1235);
    }
};

// Supplies main() for this test class. The .moc include after it is needed because a class with
// Q_OBJECT is defined in a .cpp file, so its generated code has to be compiled together with it.
QUILBO_GUI_TEST_MAIN(NewPlayerWindowTest)
#include "tst_new_player_window.moc"
