#include "NewPlayerWindow.h"

#include "info/HelpWindow.h"
#include "model/CodeLists.h"
#include "model/NumberText.h"
#include "model/SquadOperations.h"
#include "model/StatisticRanges.h"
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
#include <array>

namespace quilbo::newplayer {
namespace {

using ui::ControlKind;

constexpr auto kControls = std::to_array<ui::ControlEntry>({
    {"Label2(1)", ControlKind::Label, 120, 240, 1500, 315, "Player Name"},
    {"Label2(13)", ControlKind::Label, 120, 660, 1500, 255, "Date of birth"},
    {"Label1", ControlKind::Label, 2055, 660, 225, 255, "/"},
    {"Label4", ControlKind::Label, 2655, 660, 225, 255, "/"},
    {"Label2(22)", ControlKind::Label, 120, 1020, 1500, 315, "Home Country"},
    {"Label2(2)", ControlKind::Label, 120, 1440, 1500, 315, "Bat position"},
    {"Label2(3)", ControlKind::Label, 120, 1860, 1500, 315, "Bats"},
    {"Label2(4)", ControlKind::Label, 120, 2280, 1500, 255, "Bat skill"},
    {"Label2(5)", ControlKind::Label, 120, 2640, 1500, 255, "Bat aggr."},
    {"Label2(6)", ControlKind::Label, 3600, 300, 1260, 315, "Bowl Type"},
    {"Label2(7)", ControlKind::Label, 3600, 720, 1260, 315, "Bowls"},
    {"Label2(8)", ControlKind::Label, 3600, 1140, 1260, 255, "Bowl Skill"},
    {"Label2(9)", ControlKind::Label, 3600, 1500, 1260, 255, "Bowl Economy"},
    {"Label2(10)", ControlKind::Label, 3600, 1860, 1260, 255, "Field ability"},
    {"Label2(11)", ControlKind::Label, 3600, 2220, 1260, 315, "Fields at"},
    {"Label2(12)", ControlKind::Label, 3600, 2640, 1260, 255, "Potential"},
    {"Text1(15)", ControlKind::TextBox, 1680, 240, 435, 315, nullptr},
    {"Text1(7)", ControlKind::TextBox, 2160, 240, 1275, 315, nullptr},
    {"Text1(0)", ControlKind::TextBox, 1680, 660, 375, 255, nullptr},
    {"Text1(13)", ControlKind::TextBox, 2280, 660, 375, 255, nullptr},
    {"Text1(14)", ControlKind::TextBox, 2880, 660, 555, 255, nullptr},
    {"Combo3", ControlKind::DropDown, 1680, 1020, 1755, 315, nullptr},
    {"Combo4(0)", ControlKind::DropDown, 1680, 1440, 1755, 315, nullptr},
    {"Combo4(1)", ControlKind::DropDown, 1680, 1860, 1755, 315, nullptr},
    {"Text1(1)", ControlKind::TextBox, 1680, 2280, 1695, 255, nullptr},
    {"Text1(2)", ControlKind::TextBox, 1680, 2640, 1695, 255, nullptr},
    {"Combo4(2)", ControlKind::DropDown, 4920, 300, 1695, 315, nullptr},
    {"Combo4(3)", ControlKind::DropDown, 4920, 720, 1695, 315, nullptr},
    {"Text1(3)", ControlKind::TextBox, 4920, 1140, 1695, 255, nullptr},
    {"Text1(4)", ControlKind::TextBox, 4920, 1500, 1695, 255, nullptr},
    {"Text1(5)", ControlKind::TextBox, 4920, 1860, 1695, 255, nullptr},
    {"Combo4(4)", ControlKind::DropDown, 4920, 2220, 1695, 315, nullptr},
    {"Text1(6)", ControlKind::TextBox, 4920, 2640, 1695, 255, nullptr},
    {"Command1", ControlKind::Button, 1200, 3180, 1395, 375, "OK"},
    {"Command2", ControlKind::Button, 3000, 3180, 1395, 375, "Cancel"},
    {"Command3", ControlKind::Button, 4800, 3180, 1395, 375, "Help"},
    // Receives the new player's number; hidden, and mostly outside the window.
    {"Label3", ControlKind::Label, -300, 3240, 1635, 255, nullptr},
});

constexpr std::array<const char*, 20> kTabOrder = {
    "Command1",  "Text1(15)", "Text1(7)",  "Text1(0)", "Text1(13)", "Text1(14)", "Combo3",
    "Combo4(0)", "Combo4(1)", "Text1(1)",  "Text1(2)", "Combo4(2)", "Combo4(3)", "Text1(3)",
    "Text1(4)",  "Text1(5)",  "Combo4(4)", "Text1(6)", "Command2",  "Command3",
};

struct NumberBox {
    const char* name;
    int maxLength;
    i16 PlayerRecord::*field;
};
// The date of birth, then the statistics in the order of kStatisticRanges.
constexpr std::array<NumberBox, 9> kNumberBoxes = {{
    {"Text1(0)", 2, &PlayerRecord::birthDate1},
    {"Text1(13)", 2, &PlayerRecord::birthDate2},
    {"Text1(14)", 4, &PlayerRecord::birthDate3},
    {"Text1(1)", 2, &PlayerRecord::batSkill},
    {"Text1(2)", 2, &PlayerRecord::batAggression},
    {"Text1(3)", 2, &PlayerRecord::bowlSkill},
    {"Text1(4)", 2, &PlayerRecord::bowlEconomy},
    {"Text1(5)", 2, &PlayerRecord::fieldSkill},
    {"Text1(6)", 2, &PlayerRecord::potential},
}};
constexpr std::span<const NumberBox, 6> kStatisticBoxes(kNumberBoxes.data() + 3, 6);
static_assert(kStatisticBoxes.size() == kStatisticRanges.size());

const QString kWindowTitle = QStringLiteral("New Player");
const QString kRangeErrorTitle = QStringLiteral("Error");
const QString kRangeErrorText =
    QStringLiteral("Data not in correct range.Please see help for correct range of data values.");
const QString kTableFullText =
    QStringLiteral("The player table is full: the game holds at most 2000 players.");

// Keys that carry no printable text (arrows, backspace) and shortcuts (Ctrl+V pastes) are editing
// commands, not typed characters. Ctrl and Alt together are AltGr on some keyboards, which types.
bool isTypedCharacter(const QKeyEvent& key) {
    const Qt::KeyboardModifiers commandKeys =
        key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (commandKeys != Qt::NoModifier && commandKeys != (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString text = key.text();
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool isDigits(const QString& text) {
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QLineEdit* textBox(const QWidget* window, const char* name) {
    return ui::control<QLineEdit>(window, name);
}

} // namespace

std::span<const ui::ControlEntry> NewPlayerWindow::controls() {
    return kControls;
}

NewPlayerWindow::NewPlayerWindow(QWidget* owner, GameData& game, ui::CurrentSquad& squad)
    : QDialog(owner), data_(game), squad_(squad) {
    setObjectName(QStringLiteral("nplayer"));
    setWindowTitle(kWindowTitle);
    ui::buildControls(this, kControls);
    setFixedSize(ui::twipsSize(kClientWidth, kClientHeight));

    ui::control<QLabel>(this, "Label1")->setAlignment(Qt::AlignCenter);
    ui::control<QLabel>(this, "Label4")->setAlignment(Qt::AlignCenter);
    ui::control<QLabel>(this, "Label3")->hide();

    forenameBox_ = textBox(this, "Text1(15)");
    surnameBox_ = textBox(this, "Text1(7)");
    for (QLineEdit* nameBox : {forenameBox_, surnameBox_}) {
        QFont bold = nameBox->font();
        bold.setBold(true);
        nameBox->setFont(bold);
        ui::refuseUnsavableText(nameBox);
    }
    for (const NumberBox& box : kNumberBoxes) {
        QLineEdit* edit = textBox(this, box.name);
        edit->setMaxLength(box.maxLength);
        edit->installEventFilter(this);
    }

    for (const ui::ListField<PlayerRecord>& choice : ui::kPlayerListFields) {
        auto* combo = ui::control<QComboBox>(this, choice.control);
        combo->addItems(choice.codes->texts());
        combo->setCurrentIndex(0);
    }
    // The country list's longest entry, "Papau New Guinea", is 3 pixels wider than the box's text
    // area; letters set a third of a pixel closer make it fit without a smaller font.
    auto* countries = ui::control<QComboBox>(this, "Combo3");
    QFont closer = countries->font();
    closer.setLetterSpacing(QFont::AbsoluteSpacing, -0.35);
    countries->setFont(closer);

    ui::setTabOrder(this, kTabOrder);

    // No default button: Enter in a box must not create the player.
    auto* ok = ui::control<QPushButton>(this, "Command1");
    auto* cancel = ui::control<QPushButton>(this, "Command2");
    auto* help = ui::control<QPushButton>(this, "Command3");
    for (QPushButton* button : {ok, cancel, help})
        button->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &NewPlayerWindow::createPlayer);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &NewPlayerWindow::showHelp);
    ok->setFocus();
}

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

void NewPlayerWindow::createPlayer() {
    const int number = data_.highestPlayerNumber + 1;
    PlayerRecord* player = number >= 1 ? data_.players.find(number) : nullptr;
    if (!player) {
        ui::showInformation(this, kWindowTitle, kTableFullText);
        return;
    }

    bool inRange = true;
    for (const NumberBox& box : kNumberBoxes)
        inRange = inRange && readTypedDecimal(textBox(this, box.name)->text()).has_value();
    for (std::size_t i = 0; inRange && i < kStatisticBoxes.size(); ++i) {
        const double value = *readTypedDecimal(textBox(this, kStatisticBoxes[i].name)->text());
        inRange = kStatisticRanges[i].contains(value);
    }
    if (!inRange) {
        ui::showInformation(this, kRangeErrorTitle, kRangeErrorText);
        return;
    }

    // A squad from a file may hold numbers that the squad list does not show; the new player
    // must not be given a club whose squad has no room.
    const int teamNumber = squad_.currentTeamNumber();
    TeamRecord* team = data_.teams.find(teamNumber);
    if (team && firstEmptySlot(team->squad) < 0) {
        ui::showSquadFull(this);
        return;
    }

    ui::control<QLabel>(this, "Label3")->setText(QString::number(number));
    data_.highestPlayerNumber = static_cast<i16>(number);

    player->number = static_cast<i16>(number);
    for (const ui::ListField<PlayerRecord>& choice : ui::kPlayerListFields)
        player->*choice.field = static_cast<i16>(
            choice.codes->codeAt(ui::control<QComboBox>(this, choice.control)->currentIndex()));
    // A date part beyond 16 bits is not stored; the field keeps what it held.
    for (const NumberBox& box : kNumberBoxes) {
        if (const std::optional<i16> value = readTypedNumber(textBox(this, box.name)->text()))
            player->*box.field = *value;
    }
    player->forename = forenameBox_->text();
    player->surname = surnameBox_->text();
    player->club = team ? static_cast<i16>(teamNumber) : i16{0};

    if (team)
        putIntoFirstEmptySlot(team->squad, number);
    squad_.showCurrentTeamAgain();
    accept();
}

void NewPlayerWindow::showHelp() {
    info::HelpWindow help(this);
    help.exec();
}

} // namespace quilbo::newplayer
