// What the windows share to open quickly: standard icons looked up only when drawn, drop-downs
// whose popup lists get their font as they open, plain dialog buttons, and work put off until a
// window's first paint. Each must look and behave as the plain Qt way does.
#include "support/TestSupport.h"
#include "ui/AppStyle.h"
#include "ui/DialogButtons.h"
#include "ui/FirstPaint.h"
#include "ui/ListControls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <memory>

using namespace quilbo;

class QuickOpeningsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Set once for the whole run: the icon tests read QApplication::style() and compare what it
    // gives with Fusion.
    void initTestCase() { ui::applyApplicationStyle(*qApp); }

    void deferredIconsDrawAsFusionDraws_data() {
        QTest::addColumn<int>("icon");
        QTest::newRow("menu bar overflow") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("tool bar overflow") << int(QStyle::SP_ToolBarVerticalExtensionButton);
        QTest::newRow("clear button") << int(QStyle::SP_LineEditClearButton);
        QTest::newRow("not deferred: close") << int(QStyle::SP_DialogCloseButton);
    }
    void deferredIconsDrawAsFusionDraws() {
        QFETCH(int, icon);
        const auto which = QStyle::StandardPixmap(icon);
        // A separate Fusion style is the reference. The factory hands over ownership, so the
        // unique_ptr deletes it.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QIcon expected = fusion->standardIcon(which);
        const QIcon deferred = QApplication::style()->standardIcon(which);
        const QIcon copied = deferred; // a copy fetches on its own
        // Compared before any pixmap is asked for: a deferred icon must know whether it is null
        // without having been drawn.
        QCOMPARE(deferred.isNull(), expected.isNull());
        for (const int side : {16, 22, 32}) {
            QCOMPARE(deferred.actualSize(QSize(side, side)),
                     expected.actualSize(QSize(side, side)));
            // The copy is drawn in the normal mode and the original in the disabled one, so both
            // icon objects and both modes are compared pixel by pixel at each size.
            QCOMPARE(copied.pixmap(side).toImage(), expected.pixmap(side).toImage());
            QCOMPARE(deferred.pixmap(side, QIcon::Disabled).toImage(),
                     expected.pixmap(side, QIcon::Disabled).toImage());
        }
    }

    // Icons fetched ahead are the ones handed out later, drawn as Fusion draws them.
    void iconsFetchedAheadAreKept() {
        ui::fetchIconsShownSoon();
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        for (const QStyle::StandardPixmap icon :
             {QStyle::SP_DirOpenIcon, QStyle::SP_MessageBoxWarning}) {
            const QIcon first = QApplication::style()->standardIcon(icon);
            // Equal cache keys mean that two requests got the same icon contents, not two icons
            // built separately.
            QCOMPARE(QApplication::style()->standardIcon(icon).cacheKey(), first.cacheKey());
            QCOMPARE(first.pixmap(16).toImage(), fusion->standardIcon(icon).pixmap(16).toImage());
        }
    }

    // The narrow face reaches the popup list when it first opens, and later changes of font
    // reach it at once.
    void dropDownPopupTakesTheListFont() {
        QWidget window;
        auto* list = new ui::DropDown(&window);
        list->addItems({QStringLiteral("Papau New Guinea"), QStringLiteral("Australia")});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(list->font().family(), QStringLiteral("Liberation Sans Narrow"));

        // The popup has to open before its font is compared, because the font is handed over on
        // opening.
        list->showPopup();
        QAbstractItemView* popup = list->view();
        // The popup may need a turn of the event loop to appear, so this polls instead of looking
        // once.
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->font().family(), list->font().family());
        QCOMPARE(popup->font().pixelSize(), list->font().pixelSize());
        list->hidePopup();

        QFont larger = list->font();
        // The new size must reach the closed popup with no further showPopup() and no event
        // processing in between.
        larger.setPixelSize(15);
        list->setFont(larger);
        QCOMPARE(popup->font().pixelSize(), 15);
    }

    // A width worked out for the old font must not outlive a change of font on a box that is
    // already shown.
    void dropDownSizeHintFollowsItsFont() {
        ui::DropDown shown;
        shown.addItem(QStringLiteral("Papau New Guinea"));
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        QFont larger = shown.font();
        larger.setPixelSize(20);
        // Asking for the hint before the change also gives any remembered hint the chance to go
        // stale, which the last check would catch.
        const QSize before = shown.sizeHint();
        shown.setFont(larger);
        QVERIFY(shown.sizeHint().width() > before.width());
    }

    // Each row pairs a standard button with its caption, role and lower-case object name. Cancel
    // and Close share RejectRole.
    void plainButtonsHaveTheStandardRolesAndNoIcon_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("OK") << int(QDialogButtonBox::Ok) << QStringLiteral("OK")
                            << int(QDialogButtonBox::AcceptRole) << QStringLiteral("ok");
        QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("Cancel")
                                << int(QDialogButtonBox::RejectRole) << QStringLiteral("cancel");
        QTest::newRow("Close") << int(QDialogButtonBox::Close) << QStringLiteral("Close")
                               << int(QDialogButtonBox::RejectRole) << QStringLiteral("close");
    }
    void plainButtonsHaveTheStandardRolesAndNoIcon() {
        QFETCH(int, which);
        QFETCH(QString, text);
        QFETCH(int, role);
        QFETCH(QString, name);
        QDialogButtonBox buttons;
        QPushButton* button = ui::addPlainButton(buttons, QDialogButtonBox::StandardButton(which));
        QCOMPARE(button->text(), text);
        QCOMPARE(int(buttons.buttonRole(button)), role);
        QCOMPARE(button->objectName(), name);
        QVERIFY(button->icon().isNull());
        bool rejected = false;
        connect(&buttons, &QDialogButtonBox::rejected, this, [&] { rejected = true; });
        QTest::mouseClick(button, Qt::LeftButton);
        // A click on a RejectRole button makes the box emit rejected(), while OK must leave the
        // flag false. This shows that the role works and is not merely reported.
        QCOMPARE(rejected, role == QDialogButtonBox::RejectRole);
    }

    // The work is registered while the window is hidden, must stay pending until it is shown, and
    // must not run again on later paints.
    void firstPaintWorkRunsOnceAfterThePaint() {
        QWidget window;
        int runs = 0;
        bool paintedBefore = false;
        ui::whenFirstPainted(window, [&] {
            ++runs;
            // Notes whether the window was already visible at the moment the work ran.
            paintedBefore = window.isVisible();
        });
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0); // not before the window is shown
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintedBefore);
        // Asks for more paints, one queued and one immediate; the 20 ms wait then gives a wrong
        // second run time to show up in the count.
        window.update();
        window.repaint();
        QTest::qWait(20);
        QCOMPARE(runs, 1);
    }
};

QUILBO_GUI_TEST_MAIN(QuickOpeningsTest)
#include "tst_quick_openings.moc"
