#include "PlayerFinderWindow.h"

#include "FinderSort.h"
#include "PlayerFinderControls.h"
#include "model/CodeLists.h"
#include "ui/Feedback.h"
#include "ui/RecordFields.h"
#include "ui/SquadMessages.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>
#include <cmath>

namespace quilbo::finder {

using ui::control;

namespace {

void fillBox(QComboBox* box, const QString& allEntry, const QStringList& texts) {
    if (!allEntry.isEmpty())
        box->addItem(allEntry);
    box->addItems(texts);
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

// A result list entry: the hit's text, and its player number as the item data.
class HitItem : public QListWidgetItem {
public:
    HitItem(const QString& text, int number) : QListWidgetItem(text), number_(number) {}
    QVariant data(int role) const override {
        return role == Qt::UserRole ? QVariant(number_) : QListWidgetItem::data(role);
    }

private:
    int number_;
};

} // namespace

// Gives every row of the result list one size, so that the list lays out its hits without
// measuring each; the rows are as wide as the widest text, so that a long name can be scrolled to.
class PlayerFinderWindow::ResultRows : public QStyledItemDelegate {
public:
    explicit ResultRows(QListWidget* list) : QStyledItemDelegate(list), metrics_(list->font()) {
        list->setItemDelegate(this);
        list->setUniformItemSizes(true);
        // Should a name come out a pixel wider than its measure, its end is cut off instead of
        // being replaced by an ellipsis.
        list->setTextElideMode(Qt::ElideNone);
    }

    // Measures the texts about to be listed. Shaping each text would cost more than listing it, so
    // each width is the sum of its characters' advances. That leaves out kerning, which narrows
    // a name.
    void measure(const QList<FinderHit>& hits) {
        qreal widest = 0;
        for (const FinderHit& hit : hits) {
            qreal sum = 0;
            for (const QChar c : hit.text)
                sum += advanceOf(c);
            widest = std::max(widest, sum);
        }
        textWidth_ = static_cast<int>(std::ceil(widest));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The sample row's own size, widened by what the widest text needs beyond its own.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const int sampleWidth = static_cast<int>(
            std::ceil(QFontMetricsF(option.font).horizontalAdvance(index.data().toString())));
        size.setWidth(std::max(size.width(), size.width() - sampleWidth + textWidth_));
        return size;
    }

private:
    qreal advanceOf(QChar c) {
        if (c.unicode() < latin1Advances_.size()) {
            qreal& advance = latin1Advances_[c.unicode()];
            if (advance == 0) // not measured yet
                advance = metrics_.horizontalAdvance(c);
            return advance;
        }
        auto it = otherAdvances_.constFind(c.unicode());
        if (it == otherAdvances_.constEnd())
            it = otherAdvances_.insert(c.unicode(), metrics_.horizontalAdvance(c));
        return *it;
    }

    QFontMetricsF metrics_;
    std::array<qreal, 256> latin1Advances_{};
    QHash<char16_t, qreal> otherAdvances_;
    int textWidth_ = 0;
};

PlayerFinderWindow::PlayerFinderWindow(GameEditor& editor, ui::CurrentSquad& squad, FinderMode mode,
                                       QWidget* owner)
    : QDialog(owner), editor_(editor), data_(editor.data()), squad_(squad), mode_(mode),
      lists_(std::make_unique<FinderLists>()) {
    setObjectName(QStringLiteral("playeradd"));
    setWindowTitle(tr("Add Player.."));
    setModal(true);
    setFixedSize(ui::twipsSize(kPlayerFinderWidth, kPlayerFinderHeight));
    ui::buildControls(this, kPlayerFinderControls, staticMetaObject.className());
    ui::applyLabels(this, kPlayerFinderLabels, kPlayerFinderNames, staticMetaObject.className());
    findControls();
    resultRows_ = new ResultRows(controls_.results);

    controls_.progressBar->hide();
    controls_.chosenNumber->setEnabled(false);
    controls_.chosenNumberCaption->hide();
    controls_.replace->hide();
    const ui::PlayerFieldBoxes& details = controls_.details;
    for (QWidget* detail :
         {static_cast<QWidget*>(details.forename), static_cast<QWidget*>(details.surname),
          static_cast<QWidget*>(controls_.presentClub)})
        showAsReadOnly(detail);
    for (QWidget* detail : details.lists)
        showAsReadOnly(detail);
    for (QWidget* detail : details.numbers)
        showAsReadOnly(detail);
    // No default button: Enter in a filter or in the result list must not search again.
    for (QPushButton* button :
         {controls_.search, controls_.add, controls_.replace, controls_.close})
        button->setAutoDefault(false);

    fillChoiceBoxes();
    setMode(mode);

    connect(controls_.search, &QPushButton::clicked, this, &PlayerFinderWindow::search);
    connect(controls_.add, &QPushButton::clicked, this, &PlayerFinderWindow::addChosenPlayer);
    connect(controls_.replace, &QPushButton::clicked, this,
            &PlayerFinderWindow::replaceWithChosenPlayer);
    connect(controls_.close, &QPushButton::clicked, this, &QDialog::reject);
    // A hit is chosen when the user selects it, or clicks it while it is selected (its present club
    // may have changed since). Tabbing into the list only makes an entry current, which chooses
    // nothing; filling the list is done with signals blocked.
    connect(controls_.results, &QListWidget::itemSelectionChanged, this, [this] {
        if (const int row = selectedRow(); row >= 0)
            showHit(row);
    });
    connect(controls_.results, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = controls_.results->row(item);
        if (row == rowSelectedAtPress_ && row == selectedRow())
            showHit(row);
    });
    controls_.results->viewport()->installEventFilter(this);
}

PlayerFinderWindow::~PlayerFinderWindow() = default;

void PlayerFinderWindow::findControls() {
    controls_.nationalityFilter = control<QComboBox>(this, "Combo3(1)");
    controls_.battingFilter = control<QComboBox>(this, "Combo4(5)");
    controls_.bowlingFilter = control<QComboBox>(this, "Combo4(6)");
    controls_.fieldingFilter = control<QComboBox>(this, "Combo4(7)");
    controls_.clubs = control<QComboBox>(this, "Combo2");
    controls_.sortOrder = control<QComboBox>(this, "Combo4(8)");
    controls_.search = control<QPushButton>(this, "Command3");
    controls_.progressBar = control<QWidget>(this, "Shape2");
    controls_.results = control<QListWidget>(this, "List1");
    controls_.chosenNumber = control<QLabel>(this, "Label3");
    controls_.chosenNumberCaption = control<QLabel>(this, "Label2(0)");
    // The details name the nationality box Combo3(0), since Combo3(1) is the nationality filter.
    controls_.details = ui::PlayerFieldBoxes::find(this, "Combo3(0)");
    controls_.presentClub = control<QLineEdit>(this, "Text1(8)");
    controls_.add = control<QPushButton>(this, "Command1");
    controls_.replace = control<QPushButton>(this, "Command4");
    controls_.close = control<QPushButton>(this, "Command2");
}

bool PlayerFinderWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == controls_.results->viewport() && event->type() == QEvent::MouseButtonPress)
        rowSelectedAtPress_ = selectedRow();
    return QDialog::eventFilter(watched, event);
}

int PlayerFinderWindow::selectedRow() const {
    const QList<QListWidgetItem*> selected = controls_.results->selectedItems();
    return selected.isEmpty() ? -1 : controls_.results->row(selected.first());
}

void PlayerFinderWindow::fillChoiceBoxes() {
    fillBox(controls_.nationalityFilter, tr("All Nationalities"), CountryList.translatedTexts());
    fillBox(controls_.battingFilter, tr("All Batting Types"), BatPositionList.translatedTexts());
    fillBox(controls_.bowlingFilter, tr("All Bowling Types"), BowlTypeList.translatedTexts());
    fillBox(controls_.fieldingFilter, tr("All Fielding Types"),
            FieldingPositionList.translatedTexts());
    for (const char* text : kSortOrderTexts)
        controls_.sortOrder->addItem(tr(text));

    controls_.clubs->addItem(tr("All Clubs"));
    for (const ClubEntry& club : finderClubEntries(data_))
        controls_.clubs->addItem(club.name, club.teamNumber);

    for (QComboBox* box : {controls_.nationalityFilter, controls_.clubs, controls_.battingFilter,
                           controls_.bowlingFilter, controls_.fieldingFilter, controls_.sortOrder})
        box->setCurrentIndex(0);
    controls_.details.fillLists();
}

void PlayerFinderWindow::setMode(FinderMode mode) {
    if (mode != FinderMode::Replace)
        return;
    setWindowTitle(tr("Replace player.."));
    controls_.replace->setVisible(true);
    controls_.add->setVisible(false);
    controls_.close->setText(tr("Cancel"));
}

void PlayerFinderWindow::setProgressWidth(float twips) {
    // After the first search the bar has its full width already.
    const int width = ui::twipsToPixels(static_cast<int>(twips));
    QWidget* bar = controls_.progressBar;
    if (width != bar->width())
        bar->resize(width, bar->height());
}

void PlayerFinderWindow::search() {
    SearchChoices choices;
    if (controls_.clubs->currentIndex() > 0)
        choices.clubTeamNumber = controls_.clubs->currentData().toInt();
    choices.nationality = controls_.nationalityFilter->currentIndex();
    choices.batting = controls_.battingFilter->currentIndex();
    choices.bowling = controls_.bowlingFilter->currentIndex();
    choices.fielding = controls_.fieldingFilter->currentIndex();
    choices.sortOrder = controls_.sortOrder->currentIndex();

    const SortProgress progress{
        [this](bool visible) { controls_.progressBar->setVisible(visible); },
        [this](float twips) { setProgressWidth(twips); }};
    runSearch(data_, choices, *lists_, progress);
    const QList<FinderHit> hits = hitsOf(lists_->result);
    resultRows_->measure(hits);

    // The former entries go only now: freeing them leaves the memory allocator thousands of small
    // blocks to merge at the next large allocation, which the search would otherwise pay for.
    QListWidget* results = controls_.results;
    const QSignalBlocker blocker(results);
    results->clear();
    {
        // The list has just been emptied and holds no selection: the entries go in with its model
        // quiet, and the view takes them in at once when it is reset, instead of one by one.
        const QSignalBlocker quietModel(results->model());
        for (const FinderHit& hit : hits)
            results->addItem(new HitItem(hit.text, hit.number));
    }
    results->reset();
    results->scrollToTop();
}

void PlayerFinderWindow::showHit(int row) {
    if (QListWidgetItem* item = controls_.results->item(row)) {
        chosenPlayer_ = item->data(Qt::UserRole).toInt();
        controls_.chosenNumber->setText(QString::number(*chosenPlayer_));
    }
    if (!chosenPlayer_)
        return;
    const int number = *chosenPlayer_;
    const ui::PlayerFieldBoxes& details = controls_.details;
    if (const PlayerRecord* player = data_.players.find(number)) {
        for (std::size_t i = 0; i < details.lists.size(); ++i) {
            const PlayerField& field = *ui::kPlayerListControls[i].field;
            showCode(details.lists[i], *field.codes, player->*field.number);
        }
        for (std::size_t i = 0; i < details.numbers.size(); ++i)
            showText(details.numbers[i],
                     QString::number(player->*ui::kPlayerNumberControls[i].field->number));
        showText(details.forename, player->forename);
        showText(details.surname, player->surname);
    }
    showText(controls_.presentClub, presentClubText(data_, number));
}

QString PlayerFinderWindow::chosenPlayerName() const {
    const PlayerRecord& player = *data_.players.find(*chosenPlayer_);
    return player.forename + QStringLiteral(" ") + player.surname;
}

bool PlayerFinderWindow::refuseChosenMove(GameEditor::Refusal refusal) {
    switch (refusal) {
    case GameEditor::Refusal::None:
        return false;
    case GameEditor::Refusal::AlreadyInSquad:
        ui::showInformation(this, tr("Error"), tr("Player already in team"));
        return true;
    case GameEditor::Refusal::SquadFull:
        ui::showSquadFull(this);
        return true;
    default:
        // No team to move into, or a number the player table has no room for.
        return true;
    }
}

void PlayerFinderWindow::addChosenPlayer() {
    const int teamNumber = squad_.currentTeamNumber();
    if (editor_.squadIsFull(teamNumber)) {
        ui::showSquadFull(this);
        return;
    }
    if (!chosenPlayer_) {
        ui::showInformation(this, tr("Add Player"), ui::noPlayerSelectedText());
        return;
    }
    const int playerNumber = *chosenPlayer_;
    if (refuseChosenMove(editor_.refusalToAdd(teamNumber, playerNumber)))
        return;

    const GameEditor::Result added = editor_.addMember(teamNumber, playerNumber);
    squad_.showCurrentTeamAgain();
    const QString& teamName = data_.teams.find(teamNumber)->name;
    const QString text =
        added.formerTeam == 0
            ? tr("%1 has been added to the %2 squad.").arg(chosenPlayerName(), teamName)
            : tr("%1 has been added to the %2 squad and removed from %3 squad.")
                  .arg(chosenPlayerName(), teamName, data_.teams.find(added.formerTeam)->name);
    ui::showInformation(this, tr("Add Player"), text);
}

void PlayerFinderWindow::replaceWithChosenPlayer() {
    if (!chosenPlayer_) {
        ui::showInformation(this, tr("Add Player"), ui::noPlayerSelectedText());
        return;
    }
    const int teamNumber = squad_.currentTeamNumber();
    const int playerNumber = *chosenPlayer_;
    const int outgoingNumber = squad_.selectedMemberPlayerNumber();
    if (refuseChosenMove(editor_.refusalToReplace(teamNumber, outgoingNumber, playerNumber)))
        return;

    const PlayerRecord& outgoing = *data_.players.find(outgoingNumber);
    const QString outgoingName = outgoing.forename + QStringLiteral(" ") + outgoing.surname;
    const GameEditor::Result replaced =
        editor_.replaceMember(teamNumber, outgoingNumber, playerNumber);
    squad_.showCurrentTeamAgain();

    const QString& teamName = data_.teams.find(teamNumber)->name;
    const QString text =
        replaced.formerTeam == 0
            ? tr("%1 has replaced %2 in the %3 squad.")
                  .arg(chosenPlayerName(), outgoingName, teamName)
            : tr("%1 from %2 has replaced %3 in the %4 squad.")
                  .arg(chosenPlayerName(), data_.teams.find(replaced.formerTeam)->name,
                       outgoingName, teamName);
    ui::showInformation(this, tr("Replace Player"), text);
    accept();
}

} // namespace quilbo::finder
