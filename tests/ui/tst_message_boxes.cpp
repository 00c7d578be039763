// The real message boxes of the seam: names and paths in their texts are shown as they are,
// never as markup, and the details sit behind the box's "Show Details..." button.
#include "support/TestSupport.h"
#include "ui/Feedback.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

using namespace quilbo;

class MessageBoxesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The real boxes here, not the script; the boxes of any other test stay scripted.
    void init() { ui::setMessageBoxHandler({}); }
    void cleanup() { test::failOnUnscriptedMessageBoxes(); }

    void textIsPlainWhateverItHolds_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("a link") << QStringLiteral(
            "Are you sure you want to delete <a href=\"https://example.org/\">x</a> from Lions "
            "Squad ?");
        QTest::newRow("a picture") << QStringLiteral("<img src=\"/etc/hostname\"> has been added");
        QTest::newRow("bold and an entity") << QStringLiteral("<b>Ann</b> &amp; Lee");
    }
    void textIsPlainWhateverItHolds() {
        QFETCH(QString, text);
        QString shownText;
        Qt::TextFormat format = Qt::AutoText;
        QString details;
        test::ModalAnswer answer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            format = box->textFormat();
            shownText = box->text();
            details = box->detailedText();
            box->accept();
        });
        ui::showMessageBox({.parent = nullptr,
                            .title = QStringLiteral("Delete Player"),
                            .text = text,
                            .icon = QMessageBox::Critical,
                            .buttons = QMessageBox::Ok,
                            .defaultButton = QMessageBox::Ok,
                            .details = QStringLiteral("<i>the whole list</i>")});
        QVERIFY(answer.answered() && !answer.timedOut());
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shownText, text);
        QCOMPARE(details, QStringLiteral("<i>the whole list</i>"));
    }

    // A renamed button shows its caption and still answers as the standard button it is.
    void renamedButtonsAnswerAsTheirStandardButton() {
        QStringList captions;
        test::ModalAnswer answer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            for (QAbstractButton* button : box->buttons())
                captions.append(button->text());
            box->button(QMessageBox::Save)->click();
        });
        const QMessageBox::StandardButton pressed = ui::showMessageBox(
            {.title = QStringLiteral("Save"),
             .text = QStringLiteral("players.dat was changed outside the editor."),
             .icon = QMessageBox::Warning,
             .buttons = QMessageBox::Save | QMessageBox::Cancel,
             .defaultButton = QMessageBox::Cancel,
             .buttonTexts = {{QMessageBox::Save, QStringLiteral("Overwrite")}}});
        QVERIFY(answer.answered() && !answer.timedOut());
        QCOMPARE(pressed, QMessageBox::Save);
        captions.sort();
        QCOMPARE(captions, QStringList({QStringLiteral("Cancel"), QStringLiteral("Overwrite")}));
    }
};

QUILBO_GUI_TEST_MAIN(MessageBoxesTest)
#include "tst_message_boxes.moc"
