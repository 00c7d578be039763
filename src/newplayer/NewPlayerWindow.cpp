/*
 * Builds the entry form for one new player, checks what was typed and hands a finished record to
 * the GameEditor. The constructor creates the controls from tables, and findControls then keeps
 * pointers to those used later. Typing is filtered key by key in eventFilter, while numbersInRange
 * judges whole values when OK is pressed. The loops pair fields.numbers and fields.lists by index
 * with ui::kPlayerNumberControls and ui::kPlayerListControls, so those orders must agree. Until
 * the editor has taken the player, createPlayer returns without closing the window, and the
 * entries stay on screen.
 */
#include "NewPlayerWindow.h"

#include "NewPlayerControls.h"
#include "info/HelpWindow.h"
#include "model/CodeLists.h"
#include "model/NumberText.h"
#include "ui/Feedback.h"
#include "ui/MainWindowLinks.h"
#include "ui/NameBoxValidator.h"
#include "ui/RecordFields.h"
#include "ui/SquadMessages.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quilbo::newplayer {
namespace {

// QT_TRANSLATE_NOOP only marks these texts for translation; the lookup happens in tr() when they
// are shown, so the context given here must stay the class's full name.
const char* const kWindowTitle =
    QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "New Player");
const char* const kRangeErrorTitle =
    QT_TRANSLATE_NOOP("quilbo::newplayer::NewPlayerWindow", "Error");
const char* const kRangeErrorText = QT_TRANSLATE_NOOP(
    "quilbo::newplayer::NewPlayerWindow",
    "Data not in correct range.Please see help for correct range of data values.");

QString tableFullText() {
    return NewPlayerWindow::tr("The player table is full: the game holds at most %1 players.")
        .arg(PlayerTable::kHighestNumber);
}

// Keys that carry no printable text (arrows, backspace) and shortcuts (Ctrl+V pastes) are editing
// commands, not typed characters. Ctrl and Alt together are AltGr on some keyboards, which types.
bool isTypedCharacter(const QKeyEvent& key) {
    // Shift is left out of the mask, so Shift with a letter still counts as typing. Ctrl+V leaves
    // Ctrl alone in the mask and is a command; Ctrl+Alt equals the AltGr pair and goes on to the
    // text test.
    const Qt::KeyboardModifiers commandKeys =
        key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (commandKeys != Qt::NoModifier && commandKeys != (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString text = key.text();
    if (text.isEmpty())
        return false;
    // Backspace can arrive with a control character as its text, so the test for empty text alone
    // would not let it through to the box.
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// Accepts ASCII 0 to 9 only, so a minus sign, a decimal point and digits of other scripts are
// refused. Empty text gives true; the event filter passes only text that isTypedCharacter found
// non-empty.
bool isDigits(const QString& text) {
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

// The editor and the squad are held by reference and must outlive the window.
NewPlayerWindow::NewPlayerWindow(QWidget* owner, GameEditor& editor, ui::CurrentSquad& squad)
    : QDialog(owner), editor_(editor), squad_(squad) {
    setObjectName(QStringLiteral("nplayer"));
    setWindowTitle(tr(kWindowTitle));
    ui::buildControls(this, kNewPlayerWindowControls, staticMetaObject.className());
    ui::applyLabels(this, kNewPlayerWindowLabels, kNewPlayerWindowNames,
                    staticMetaObject.className());
    setFixedSize(ui::twipsSize(kNewPlayerWindowWidth, kNewPlayerWindowHeight));
    // Needs the controls that buildControls has just created, and must run before controls_ is
    // first used below.
    findControls();

    ui::control<QLabel>(this, "Label1")->setAlignment(Qt::AlignCenter);
    ui::control<QLabel>(this, "Label4")->setAlignment(Qt::AlignCenter);
    controls_.newNumber->hide();

    const ui::PlayerFieldBoxes& fields = controls_.fields;
    for (QLineEdit* nameBox : {fields.forename, fields.surname}) {
        QFont bold = nameBox->font();
        bold.setBold(true);
        nameBox->setFont(bold);
        ui::refuseUnsavableText(nameBox);
    }
    // The length limit and the key filter work while typing. Pasted text does not pass the filter
    // character by character, so numbersInRange still has to check the content.
    for (std::size_t i = 0; i < fields.numbers.size(); ++i) {
        fields.numbers[i]->setMaxLength(ui::kPlayerNumberControls[i].field->maxDigits);
        fields.numbers[i]->installEventFilter(this);
    }
    // The lists must be filled before an entry can be selected. createPlayer turns each current
    // index into a code, so each list starts on its first entry and not on index -1.
    fields.fillLists();
    for (QComboBox* list : fields.lists)
        list->setCurrentIndex(0);
    // The country list's longest entry, "Papau New Guinea", is 3 pixels wider than the box's text
    // area; letters set a third of a pixel closer make it fit without a smaller font.
    QComboBox* countries = fields.lists[0];
    QFont closer = countries->font();
    closer.setLetterSpacing(QFont::AbsoluteSpacing, -0.35);
    countries->setFont(closer);

    ui::setTabOrder(this, kNewPlayerWindowTabOrder);

    // No default button: Enter in a box must not create the player.
    for (QPushButton* button : {controls_.ok, controls_.cancel, controls_.help})
        button->setAutoDefault(false);
    connect(controls_.ok, &QPushButton::clicked, this, &NewPlayerWindow::createPlayer);
    connect(controls_.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(controls_.help, &QPushButton::clicked, this, &NewPlayerWindow::showHelp);
    controls_.ok->setFocus();
}

void NewPlayerWindow::findControls() {
    controls_.fields = ui::PlayerFieldBoxes::find(this);
    controls_.newNumber = ui::control<QLabel>(this, "Label3");
    controls_.ok = ui::control<QPushButton>(this, "Command1");
    controls_.cancel = ui::control<QPushButton>(this, "Command2");
    controls_.help = ui::control<QPushButton>(this, "Command3");
}

// Sees the key presses of the number boxes before they do. Returning true swallows the key, so a
// typed "x" beeps and never reaches the box, while "7" and editing commands go on as usual.
bool NewPlayerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (isTypedCharacter(key)) {
            const QString typed = key.text();
            if (!isDigits(typed)) {
                ui::beep();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool NewPlayerWindow::numbersInRange() const {
    const ui::PlayerFieldBoxes& fields = controls_.fields;
    for (std::size_t i = 0; i < fields.numbers.size(); ++i) {
        // The value is compared as a double and not cut to 16 bits first, so 70000 is held against
        // the range as 70000.
        const std::optional<double> value = readTypedDecimal(fields.numbers[i]->text());
        const std::optional<StatisticRange>& range = ui::kPlayerNumberControls[i].field->range;
        // A field without a range only has to hold a number. An entry too large for 16 bits can
        // therefore pass here, and createPlayer deals with it when storing.
        if (!value || (range && !range->contains(*value)))
            return false;
    }
    return true;
}

// Refusals come in a fixed order: a full table, then a value out of range, then whatever the
// editor refuses, such as a full squad. The record is changed in a local copy, so nothing reaches
// the editor before its createPlayer call.
void NewPlayerWindow::createPlayer() {
    // Zero means that no number is free; past this check the number is used to look up the table
    // entry.
    const int number = editor_.nextPlayerNumber();
    if (number == 0) {
        ui::showInformation(this, tr(kWindowTitle), tableFullText());
        return;
    }
    if (!numbersInRange()) {
        ui::showInformation(this, tr(kRangeErrorTitle), tr(kRangeErrorText));
        return;
    }

    // What the entry holds is the start: a date part beyond 16 bits is not stored, and the field
    // keeps what it held.
    PlayerRecord values = *editor_.data().players.find(number);
    const ui::PlayerFieldBoxes& fields = controls_.fields;
    for (std::size_t i = 0; i < fields.lists.size(); ++i) {
        const PlayerField& field = *ui::kPlayerListControls[i].field;
        // field.number is a pointer to a member of PlayerRecord, so one loop can fill a different
        // field for each list. What is stored is the code at the selected position, not the
        // position itself.
        values.*field.number =
            static_cast<i16>(field.codes->codeAt(fields.lists[i]->currentIndex()));
    }
    for (std::size_t i = 0; i < fields.numbers.size(); ++i) {
        if (const std::optional<i16> value = readTypedNumber(fields.numbers[i]->text()))
            values.*ui::kPlayerNumberControls[i].field->number = *value;
    }
    values.forename = fields.forename->text();
    values.surname = fields.surname->text();

    const GameEditor::Result created = editor_.createPlayer(squad_.currentTeamNumber(), values);
    if (created.refusal == GameEditor::Refusal::SquadFull) {
        ui::showSquadFull(this);
        return;
    }
    if (!created)
        return;
    controls_.newNumber->setText(QString::number(number));
    // Refreshed only once the editor holds the player, so that the squad on show includes the new
    // one.
    squad_.showCurrentTeamAgain();
    accept();
}

// exec() blocks until the help is closed, and the entries in this window stay as they are
// meanwhile.
void NewPlayerWindow::showHelp() {
    info::HelpWindow help(this);
    help.exec();
}

} // namespace quilbo::newplayer
