/*
 * Checks how a table of controls measured in twips becomes pixel geometry and widgets, and what
 * happens when a lookup finds no match. The conversion cases compare plain numbers, while the
 * later cases build real widgets from one small table and fetch them by type and name. A failed
 * lookup ends the process, so that case starts this same program as a child and judges it by its
 * crash and its output. An environment variable tells the two roles apart.
 */
#include "support/ProcessRun.h"
#include "support/TestSupport.h"
#include "ui/ControlTable.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <array>

using namespace quilbo;

namespace {

// Set in the environment of a copy of this program that is to look up a missing control.
constexpr char kLookUpInChild[] = "QUILBO_LOOK_UP_MISSING_CONTROL";

// The four numbers are left, top, width and height in twips, 15 to a pixel: 120, 480, 1215, 375
// must come out as 8, 32, 81, 25.
constexpr auto kSmallTable = std::to_array<ui::ControlEntry>({
    {"Label1", ui::ControlKind::Label, 120, 120, 1215, 255, "Name"},
    {"Command1", ui::ControlKind::Button, 120, 480, 1215, 375, "OK"},
});

} // namespace

// Places in twips become pixels, and a control looked up by a name the window lacks ends the
// program in every build.
class ControlTableTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rounding is to the nearest pixel and mirrored around zero: 8 / 15 is 0.53 and gives 1, so -8
    // gives -1, where plain integer division would give 0 for both. An exact half can't occur,
    // because 15 is odd.
    void twipsToPixels_data() {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("under half a pixel") << 7 << 0;
        QTest::newRow("over half a pixel") << 8 << 1;
        QTest::newRow("one pixel") << 15 << 1;
        QTest::newRow("under one and a half") << 22 << 1;
        QTest::newRow("over one and a half") << 23 << 2;
        QTest::newRow("the about window's separator") << 1140 << 76;
        QTest::newRow("the main window's width") << 8640 << 576;
        QTest::newRow("negative, under half a pixel") << -7 << 0;
        QTest::newRow("negative, over half a pixel") << -8 << -1;
        QTest::newRow("negative, over one and a half") << -23 << -2;
        QTest::newRow("the new-player window's hidden label") << -300 << -20;
    }
    void twipsToPixels() {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(ui::twipsToPixels(twips), pixels);
    }

    void twipsRect_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("the squad list") << 3240 << 120 << 1875 << 3765 << QRect(216, 8, 125, 251);
        QTest::newRow("left of the window")
            << -300 << 3240 << 1635 << 255 << QRect(-20, 216, 109, 17);
        QTest::newRow("one pixel high") << 180 << 1140 << 4980 << 15 << QRect(12, 76, 332, 1);
        // Width and height are rounded by themselves, not taken from rounded edges: the right edge
        // at 7 + 22 = 29 twips would round to 2 and make the width 2, but 22 alone gives 1.
        QTest::newRow("each rounded") << 7 << 8 << 22 << 23 << QRect(0, 1, 1, 2);
    }
    void twipsRect() {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QRect, pixels);
        const ui::ControlEntry entry{"Box",  ui::ControlKind::Label, left, top, width, height,
                                     nullptr};
        QCOMPARE(ui::twipsRect(entry), pixels);
        QCOMPARE(ui::twipsSize(width, height), pixels.size());
    }

    void builtControlsAreFoundByName() {
        QWidget window;
        ui::buildControls(&window, kSmallTable, "SmallWindow");
        QLabel* label = ui::control<QLabel>(&window, "Label1");
        QCOMPARE(label->text(), QStringLiteral("Name"));
        QCOMPARE(label->geometry(), QRect(8, 8, 81, 17));
        QPushButton* button = ui::control<QPushButton>(&window, "Command1");
        QCOMPARE(button->text(), QStringLiteral("OK"));
        QCOMPARE(button->geometry(), QRect(8, 32, 81, 25));
    }

    void missingControlEndsTheProgram_data() {
        QTest::addColumn<bool>("asButton");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // The message names the window by its object name, "small", not by the "SmallWindow"
        // passed to buildControls.
        QTest::newRow("misspelt name") << false << "Lable1"
                                       << "The window small has no QLabel named Lable1";
        // Label1 is in the table, but as a label, so a lookup must match the type as well as the
        // name.
        QTest::newRow("a control of another kind")
            << true << "Label1"
            << "The window small has no QPushButton named Label1";
    }
    // Runs in both processes: the parent skips the first block and starts the child, which enters
    // it and should not leave it.
    void missingControlEndsTheProgram() {
        QFETCH(bool, asButton);
        QFETCH(QString, name);
        QFETCH(QString, message);
        if (qEnvironmentVariableIsSet(kLookUpInChild)) {
            QWidget window;
            window.setObjectName(QStringLiteral("small"));
            ui::buildControls(&window, kSmallTable, "SmallWindow");
            const QByteArray latin1 = name.toLatin1();
            if (asButton)
                ui::control<QPushButton>(&window, latin1.constData());
            else
                ui::control<QLabel>(&window, latin1.constData());
            // Reached if the lookup returns. The child then ends as an ordinary failed test, and
            // the parent's check for a crash fails.
            QFAIL("the lookup of a missing control came back");
        }

        // This program again, running only this case, with the lookup switched on.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Only the variable's presence is tested, not its value. Without it the child would start
        // a child of its own, and so on.
        environment.insert(QString::fromLatin1(kLookUpInChild), QStringLiteral("1"));
        // The crash is expected, so Qt Test's stack trace and core dump would only cost time and
        // clutter.
        environment.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QTEST_DISABLE_CORE_DUMP"), QStringLiteral("1"));
        // The function:tag argument limits the child to the parent's current data row. It is one
        // list element, so the spaces in a tag need no quoting.
        const test::ProcessRun child =
            test::runProcess(QCoreApplication::applicationFilePath(),
                             {QStringLiteral("missingControlEndsTheProgram:") +
                              QString::fromLatin1(QTest::currentDataTag())},
                             {.environment = environment});
        QVERIFY(!child.timedOut);
        const QString output = QString::fromLocal8Bit(child.out + child.err);
        QVERIFY2(child.crashed, qPrintable(output));
        // A crash alone could have another cause; the message ties it to this lookup.
        QVERIFY2(output.contains(message), qPrintable(output));
    }
};

QUILBO_GUI_TEST_MAIN(ControlTableTest)
#include "tst_control_table.moc"
