#include "WindowChecks.h"
#include "info/AboutControls.h"
#include "info/AboutWindow.h"
#include "info/EditorIcon.h"
#include "info/HelpControls.h"
#include "info/HelpWindow.h"
#include "support/TestSupport.h"
#include "ui/AppStyle.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <memory>

using namespace quilbo;

namespace {

std::unique_ptr<QDialog> openWindow(const QString& objectName, QWidget* owner) {
    if (objectName == QLatin1String("abt1"))
        return std::make_unique<info::AboutWindow>(owner);
    return std::make_unique<info::HelpWindow>(owner);
}

std::span<const ui::ControlEntry> tableOf(const QString& objectName) {
    return objectName == QLatin1String("abt1")
               ? std::span<const ui::ControlEntry>(info::kAboutWindowControls)
               : std::span<const ui::ControlEntry>(info::kHelpWindowControls);
}

} // namespace

class InfoWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::applyApplicationStyle(*qApp); }

    void windowsAreBuiltAsDeclared_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("clientSize");
        QTest::newRow("about") << "abt1"
                               << "About" << QSize(364, 158);
        QTest::newRow("help") << "Help1"
                              << "Help" << QSize(141, 252);
    }
    void windowsAreBuiltAsDeclared() {
        QFETCH(QString, window);
        QFETCH(QString, title);
        QFETCH(QSize, clientSize);
        const auto shown = openWindow(window, nullptr);
        shown->show();
        QCOMPARE(shown->objectName(), window);
        QCOMPARE(shown->windowTitle(), title);
        QCOMPARE(shown->size(), clientSize);
        QCOMPARE(shown->minimumSize(), shown->maximumSize());
        QCOMPARE(test::differencesFromTable(shown.get(), tableOf(window)), QStringList());
        QCOMPARE(test::unreadableCaptions(shown.get()).join(u';'), QString());
    }

    void captionsAreTheFixedTexts_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::newRow("about title") << "abt1"
                                     << "lblTitle"
                                     << "QUILBO Team Editor  ";
        QTest::newRow("about version") << "abt1"
                                       << "lblVersion(0)"
                                       << "Version  1.0.0";
        QTest::newRow("about credits") << "abt1"
                                       << "Label2"
                                       << "Credits :";
        QTest::newRow("about ok") << "abt1"
                                  << "cmdOK"
                                  << "OK";
        QTest::newRow("help intro")
            << "Help1"
            << "Label1"
            << "The ranges for the different player statistics are as follows:";
        const char* names[] = {"Bat Skill",  "Bat Aggression", "Bowl Skill",
                               "Bowl Econ.", "Field Skill",    "Potential"};
        const char* ranges[] = {"0 - 60", "0 - 20", "0 - 60", "0 - 20", "10 - 40", "0 - 20"};
        for (int i = 0; i < 6; ++i) {
            QTest::addRow("help name %d", i)
                << "Help1" << QStringLiteral("Label2(%1)").arg(i) << names[i];
            QTest::addRow("help range %d", i)
                << "Help1" << QStringLiteral("Label3(%1)").arg(i) << ranges[i];
        }
        QTest::newRow("help ok") << "Help1"
                                 << "Command1"
                                 << "OK";
    }
    void captionsAreTheFixedTexts() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, caption);
        const auto shown = openWindow(window, nullptr);
        const QWidget* widget = shown->findChild<QWidget*>(control);
        QVERIFY(widget);
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            QCOMPARE(label->text(), caption);
        else
            QCOMPARE(qobject_cast<const QPushButton*>(widget)->text(), caption);
    }

    void aboutSeparatorIsEtched() {
        info::AboutWindow about(nullptr);
        about.show();
        const QImage shot = about.grab().toImage();
        // Line1(1) grey lies over the upper pixel row of the two-pixel white Line1(0).
        const int top = ui::twipsToPixels(1140);
        for (int x : {ui::twipsToPixels(180), 150, ui::twipsToPixels(5160) - 1}) {
            QCOMPARE(shot.pixelColor(x, top), QColor(128, 128, 128));
            QCOMPARE(shot.pixelColor(x, top + 1), QColor(Qt::white));
            QVERIFY(shot.pixelColor(x, top + 2) != QColor(Qt::white));
        }
        QVERIFY(shot.pixelColor(ui::twipsToPixels(5160) + 1, top) != QColor(128, 128, 128));
    }

    void aboutShowsTheSixteenColourIcon() {
        const QImage icon = info::editorIcon();
        QCOMPARE(icon.size(), QSize(32, 32));
        QVERIFY(icon.colorCount() <= 16);
        QSet<QRgb> used;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                used.insert(icon.pixel(x, y));
        QVERIFY2(used.size() >= 4, "the picture shows something");

        info::AboutWindow about(nullptr);
        const auto* picture = about.findChild<QLabel*>(QStringLiteral("Image1"));
        QCOMPARE(picture->pixmap().size(), QSize(32, 32));
        QVERIFY(!picture->hasScaledContents());
    }

    void closesLikeOk_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        for (const char* window : {"abt1", "Help1"}) {
            for (const char* how : {"Enter", "Escape", "click OK", "title bar"})
                QTest::addRow("%s %s", window, how) << window << how;
        }
    }
    void closesLikeOk() {
        QFETCH(QString, window);
        QFETCH(QString, how);
        QWidget owner;
        owner.show();
        const auto shown = openWindow(window, &owner);
        QString modalName;
        QWidget* modalOwner = nullptr;
        test::ModalAnswer answer([&](QWidget* modal) {
            modalName = modal->objectName();
            modalOwner = modal->parentWidget();
            QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
            if (how == QLatin1String("Enter"))
                QTest::keyClick(target, Qt::Key_Return);
            else if (how == QLatin1String("Escape"))
                QTest::keyClick(target, Qt::Key_Escape);
            else if (how == QLatin1String("click OK"))
                QTest::mouseClick(modal->findChildren<QPushButton*>().first(), Qt::LeftButton);
            else
                modal->close();
        });
        shown->exec();
        QVERIFY(answer.answered());
        QVERIFY(!answer.timedOut());
        QCOMPARE(modalName, window);
        QCOMPARE(modalOwner, &owner);
        QVERIFY(!shown->isVisible());
        QVERIFY(owner.isVisible());
    }
};

QUILBO_GUI_TEST_MAIN(InfoWindowsTest)
#include "tst_info_windows.moc"
