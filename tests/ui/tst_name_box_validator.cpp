/*
 * Pastes and types into a plain QLineEdit fitted with ui::refuseUnsavableText, then checks both
 * the text that remains and the number of beeps. Refused input leaves the box as it was and beeps
 * once; accepted input is silent.
 */
#include "support/Driver.h"
#include "support/TestSupport.h"
#include "ui/NameBoxValidator.h"

#include <QLineEdit>
#include <QTest>

using namespace quilbo;

class NameBoxValidatorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusesWhatTheFilesCannotHold_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("taken");
        QTest::newRow("Windows-1252 letters") << QString::fromUtf8("Zoë Œ€") << true;
        QTest::newRow("a tab") << QStringLiteral("a\tb") << true;
        QTest::newRow("a line feed") << QStringLiteral("a\nb") << false;
        QTest::newRow("a carriage return") << QStringLiteral("a\rb") << true;
        QTest::newRow("outside Windows-1252") << QString::fromUtf8("Łódź") << false;
    }
    void refusesWhatTheFilesCannotHold() {
        QFETCH(QString, pasted);
        QFETCH(bool, taken);
        QLineEdit box;
        ui::refuseUnsavableText(&box);
        test::BeepCounter beeps;
        test::paste(&box, pasted);
        // A refused paste is dropped whole: "a\nb" leaves the box empty, with neither "a" nor "ab"
        // in it.
        QCOMPARE(box.text(), taken ? pasted : QString());
        QCOMPARE(beeps.count, taken ? 0 : 1);
    }

    // A name read from a file may hold a carriage return; it must stay editable.
    void nameWithACarriageReturnStaysEditable() {
        QLineEdit box;
        ui::refuseUnsavableText(&box);
        box.setText(QStringLiteral("Ann\rLee"));
        box.end(false);
        test::BeepCounter beeps;
        test::typeCharacters(&box, QStringLiteral("s"));
        test::pressKey(&box, Qt::Key_Home);
        test::pressKey(&box, Qt::Key_Delete);
        // "Ann\rLee" becomes "Ann\rLees" with the typed letter, and Home then Delete takes the
        // "A": edits work on both sides of the carriage return.
        QCOMPARE(box.text(), QStringLiteral("nn\rLees"));
        QCOMPARE(beeps.count, 0);
    }
};

QUILBO_GUI_TEST_MAIN(NameBoxValidatorTest)
#include "tst_name_box_validator.moc"
