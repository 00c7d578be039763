#include "PlayerFinderWindow.h"

#include "PlayerFinderControls.h"
#include "model/CodeLists.h"
#include "model/SquadOperations.h"
#include "ui/Feedback.h"
#include "ui/RecordFields.h"
#include "ui/SquadMessages.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

namespace quilbo::finder {

using ui::control;

namespace {

void fillBox(QComboBox* box, const QString& allEntry, const QStringList& texts) {
    if (!allEntry.isEmpty())
        box->addItem(allEntry);
    box->addItems(texts);
}

// The details name the nationality box Combo3(0), since Combo3(1) is the nationality filter; the
// other lists and boxes carry the main window's player-sheet names.
const char* detailList(const ui::ListField<PlayerRecord>& list) {
    return list.field == &PlayerRecord::nationality ? "Combo3(0)" : list.control;
}

// A code with no entry in its box leaves the box as it was.
void showCode(QComboBox* box, const CodeList& list, int code) {
    if (const int position = list.positionOf(code); position >= 0)
        box->setCurrentIndex(position);
}

// The detail controls take no input but are there to be read: disabled, with the text in the
// colours of an enabled control.
void showAsReadOnly(QWidget* widget) {
    widget->setEnabled(false);
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    widget->setPalette(palette);
}

// Shows the start of a text that is wider than its box.
void showText(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0);
}

} // namespace

PlayerFinderWindow::PlayerFinderWindow(GameData& game, ui::CurrentSquad& squad, FinderMode mode,
                                       QWidget* owner)
    : QDialog(owner), data_(game), squad_(squad), mode_(mode),
      lists_(std::make_unique<FinderLists>()) {
    setObjectName(QStringLiteral("playeradd"));
    setWindowTitle(QStringLiteral("Add Player.."));
    setModal(true);
    setFixedSize(ui::twipsSize(kFinderClientWidth, kFinderClientHeight));
    ui::buildControls(this, kPlayerFinderControls);

    results_ = control<QListWidget>(this, "List1");
    chosenNumber_ = control<QLabel>(this, "Label3");
    progressBar_ = control<QWidget>(this, "Shape2");
    progressBar_->hide();
    chosenNumber_->setEnabled(false);
    control<QLabel>(this, "Label2(0)")->hide();
    control<QPushButton>(this, "Command4")->hide();
    for (const char* name : kFinderDetailControls)
        showAsReadOnly(control<QWidget>(this, name));

    fillChoiceBoxes();
    setMode(mode);

    connect(control<QPushButton>(this, "Command3"), &QPushButton::clicked, this,
            &PlayerFinderWindow::search);
    connect(control<QPushButton>(this, "Command1"), &QPushButton::clicked, this,
            &PlayerFinderWindow::addChosenPlayer);
    connect(control<QPushButton>(this, "Command4"), &QPushButton::clicked, this,
            &PlayerFinderWindow::replaceWithChosenPlayer);
    connect(control<QPushButton>(this, "Command2"), &QPushButton::clicked, this, &QDialog::reject);
    // A hit is chosen when the user selects it, or clicks it while it is selected (its present club
    // may have changed since). Tabbing into the list only makes an entry current, which chooses
    // nothing; filling the list is done with signals blocked.
    connect(results_, &QListWidget::itemSelectionChanged, this, [this] {
        if (const int row = selectedRow(); row >= 0)
            showHit(row);
    });
    connect(results_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = results_->row(item);
        if (row == rowSelectedAtPress_ && row == selectedRow())
            showHit(row);
    });
    results_->viewport()->installEventFilter(this);
}

PlayerFinderWindow::~PlayerFinderWindow() = default;

bool PlayerFinderWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == results_->viewport() && event->type() == QEvent::MouseButtonPress)
        rowSelectedAtPress_ = selectedRow();
    return QDialog::eventFilter(watched, event);
}

int PlayerFinderWindow::selectedRow() const {
    const QList<QListWidgetItem*> selected = results_->selectedItems();
    return selected.isEmpty() ? -1 : results_->row(selected.first());
}

void PlayerFinderWindow::fillChoiceBoxes() {
    fillBox(control<QComboBox>(this, "Combo3(1)"), QStringLiteral("All Nationalities"),
            CountryList.texts());
    fillBox(control<QComboBox>(this, "Combo4(5)"), QStringLiteral("All Batting Types"),
            BatPositionList.texts());
    fillBox(control<QComboBox>(this, "Combo4(6)"), QStringLiteral("All Bowling Types"),
            BowlTypeList.texts());
    fillBox(control<QComboBox>(this, "Combo4(7)"), QStringLiteral("All Fielding Types"),
            FieldingPositionList.texts());
    auto* sortOrder = control<QComboBox>(this, "Combo4(8)");
    for (const char* text : kSortOrderTexts)
        sortOrder->addItem(QString::fromLatin1(text));

    auto* clubs = control<QComboBox>(this, "Combo2");
    clubs->addItem(QStringLiteral("All Clubs"));
    for (const ClubEntry& club : finderClubEntries(data_))
        clubs->addItem(club.name, club.teamNumber);

    for (const char* name :
         {"Combo3(1)", "Combo2", "Combo4(5)", "Combo4(6)", "Combo4(7)", "Combo4(8)"})
        control<QComboBox>(this, name)->setCurrentIndex(0);

    for (const ui::ListField<PlayerRecord>& list : ui::kPlayerListFields) {
        auto* box = control<QComboBox>(this, detailList(list));
        fillBox(box, {}, list.codes->texts());
        box->setCurrentIndex(-1);
    }
}

void PlayerFinderWindow::setMode(FinderMode mode) {
    if (mode != FinderMode::Replace)
        return;
    setWindowTitle(QStringLiteral("Replace player.."));
    control<QPushButton>(this, "Command4")->setVisible(true);
    control<QPushButton>(this, "Command1")->setVisible(false);
    control<QPushButton>(this, "Command2")->setText(QStringLiteral("Cancel"));
}

void PlayerFinderWindow::setProgressWidth(float twips) {
    // A sort sets the width once per pass pair; most of those land on the same pixel.
    const int width = ui::twipsToPixels(static_cast<int>(twips));
    if (width != progressBar_->width())
        progressBar_->resize(width, progressBar_->height());
}

void PlayerFinderWindow::search() {
    SearchChoices choices;
    auto* clubs = control<QComboBox>(this, "Combo2");
    if (clubs->currentIndex() > 0)
        choices.clubTeamNumber = clubs->currentData().toInt();
    choices.nationality = control<QComboBox>(this, "Combo3(1)")->currentIndex();
    choices.batting = control<QComboBox>(this, "Combo4(5)")->currentIndex();
    choices.bowling = control<QComboBox>(this, "Combo4(6)")->currentIndex();
    choices.fielding = control<QComboBox>(this, "Combo4(7)")->currentIndex();
    choices.sortOrder = control<QComboBox>(this, "Combo4(8)")->currentIndex();

    const QSignalBlocker blocker(results_);
    results_->clear();
    const SortProgress progress{[this](bool visible) { progressBar_->setVisible(visible); },
                                [this](float twips) { setProgressWidth(twips); }};
    runSearch(data_, choices, *lists_, progress);
    for (const FinderHit& hit : hitsOf(lists_->result)) {
        auto* item = new QListWidgetItem(hit.surname);
        item->setData(Qt::UserRole, hit.number);
        results_->addItem(item);
    }
}

void PlayerFinderWindow::showHit(int row) {
    if (QListWidgetItem* item = results_->item(row))
        chosenNumber_->setText(QString::number(item->data(Qt::UserRole).toInt()));

    bool isNumber = false;
    const int number = chosenNumber_->text().toInt(&isNumber);
    if (const PlayerRecord* player = isNumber ? data_.players.find(number) : nullptr) {
        for (const ui::ListField<PlayerRecord>& list : ui::kPlayerListFields)
            showCode(control<QComboBox>(this, detailList(list)), *list.codes, player->*list.field);
        for (const ui::NumberField<PlayerRecord>& box : ui::kPlayerNumberBoxes)
            showText(control<QLineEdit>(this, box.control), QString::number(player->*box.field));
        showText(control<QLineEdit>(this, "Text1(15)"), player->forename);
        showText(control<QLineEdit>(this, "Text1(7)"), player->surname);
    }
    showText(control<QLineEdit>(this, "Text1(8)"), presentClubText(data_, isNumber ? number : 0));
}

int PlayerFinderWindow::chosenPlayerNumber() const {
    bool isNumber = false;
    const int number = chosenNumber_->text().toInt(&isNumber);
    return isNumber && number != 0 && data_.players.find(number) ? number : 0;
}

QString PlayerFinderWindow::chosenPlayerName() const {
    return control<QLineEdit>(this, "Text1(15)")->text() + QStringLiteral(" ") +
           control<QLineEdit>(this, "Text1(7)")->text();
}

std::optional<PlayerFinderWindow::ChosenMove> PlayerFinderWindow::chosenMove() {
    const int teamNumber = squad_.currentTeamNumber();
    if (chosenNumber_->text().isEmpty()) {
        ui::showInformation(this, QStringLiteral("Add Player"), ui::noPlayerSelectedText());
        return std::nullopt;
    }
    const int playerNumber = chosenPlayerNumber();
    TeamRecord* team = data_.teams.find(teamNumber);
    if (team && holds(team->squad, playerNumber)) {
        ui::showInformation(this, QStringLiteral("Error"),
                            QStringLiteral("Player already in team"));
        return std::nullopt;
    }
    PlayerRecord* player = data_.players.find(playerNumber);
    if (!team || !player || playerNumber == 0)
        return std::nullopt; // no team to move into, or a number the player table has no room for
    return ChosenMove{teamNumber, team, playerNumber, player};
}

void PlayerFinderWindow::addChosenPlayer() {
    if (squad_.squadListSize() >= ui::kMaximumSquadSize) {
        ui::showSquadFull(this);
        return;
    }
    const std::optional<ChosenMove> move = chosenMove();
    if (!move)
        return;
    const auto [teamNumber, team, playerNumber, player] = *move;
    // The squad list skips slots that name no player of the table, so it can show fewer members
    // than the squad holds: a squad without an empty slot is full whatever the list shows.
    if (firstEmptySlot(team->squad) < 0) {
        ui::showSquadFull(this);
        return;
    }

    const int formerTeam = takeOutOfEverySquad(data_, playerNumber);
    player->club = static_cast<i16>(teamNumber);
    putIntoFirstEmptySlot(team->squad, playerNumber);
    squad_.showCurrentTeamAgain();

    QString text = chosenPlayerName() + QStringLiteral(" has been added to the ") + team->name +
                   QStringLiteral(" squad");
    if (formerTeam != 0)
        text += QStringLiteral(" and removed from ") + data_.teams.find(formerTeam)->name +
                QStringLiteral(" squad");
    ui::showInformation(this, QStringLiteral("Add Player"), text + QStringLiteral("."));
}

void PlayerFinderWindow::replaceWithChosenPlayer() {
    const std::optional<ChosenMove> move = chosenMove();
    if (!move)
        return;
    const auto [teamNumber, team, playerNumber, player] = *move;
    const int outgoingNumber = squad_.selectedMemberPlayerNumber();
    PlayerRecord* outgoing = outgoingNumber != 0 ? data_.players.find(outgoingNumber) : nullptr;
    // The outgoing member is found by number, so a squad with gaps never loses another member.
    if (!outgoing || !holds(team->squad, outgoingNumber))
        return;

    const int formerTeam = takeOutOfEverySquad(data_, playerNumber);
    outgoing->club = 0;
    const QString outgoingName = outgoing->forename + QStringLiteral(" ") + outgoing->surname;
    player->club = static_cast<i16>(teamNumber);
    team->squad[static_cast<std::size_t>(slotOf(team->squad, outgoingNumber))] =
        static_cast<i16>(playerNumber);
    squad_.showCurrentTeamAgain();

    QString text = chosenPlayerName();
    if (formerTeam != 0)
        text += QStringLiteral(" from ") + data_.teams.find(formerTeam)->name;
    text += QStringLiteral(" has replaced ") + outgoingName + QStringLiteral(" in the ") +
            team->name + QStringLiteral(" squad.");
    ui::showInformation(this, QStringLiteral("Replace Player"), text);
    accept();
}

} // namespace quilbo::finder
