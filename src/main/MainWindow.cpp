#include "MainWindow.h"

#include "Artwork.h"
#include "MainWindowControls.h"
#include "files/GameFiles.h"
#include "model/CodeLists.h"
#include "model/NumberText.h"
#include "ui/ClickablePicture.h"
#include "ui/ControlTable.h"
#include "ui/Feedback.h"
#include "ui/NameBoxValidator.h"
#include "ui/RecordFields.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

namespace quilbo::mainwindow {
namespace {

const QString kDesignTitle = QStringLiteral("QUILBO editor");
const QString kTeamNumberDesignCaption = QStringLiteral("123");

// How each list and box of the two panels maps onto a record field. The same tables fill the
// controls from a record and write them back, in this order.
using ui::ListField;
using ui::NumberField;

constexpr const auto& kPlayerLists = ui::kPlayerListFields;
constexpr const auto& kPlayerNumbers = ui::kPlayerNumberBoxes;
constexpr const char* kForenameBox = "Text1(15)";
constexpr const char* kSurnameBox = "Text1(7)";

const ListField<TeamRecord> kTeamLists[] = {
    {"Combo4(5)", &HomeCountryList, &TeamRecord::homeCountry},
};
const NumberField<TeamRecord> kTeamNumbers[] = {
    {"Text1(10)", &TeamRecord::reputation},
    {"Text1(12)", &TeamRecord::support},
    {"Text1(11)", &TeamRecord::wealth},
};
constexpr const char* kTeamNameBox = "Text1(8)";
constexpr const char* kAbbreviationBox = "Text1(9)";

QString squadEntryText(const PlayerRecord& player) {
    return player.forename + QLatin1Char(' ') + player.surname;
}

void setTextQuietly(QLineEdit* box, const QString& text) {
    const QSignalBlocker blocker(box);
    box->setText(text);
    // Show the start of a text longer than its box, not its end.
    box->setCursorPosition(0);
}

void setPositionQuietly(QComboBox* box, int position) {
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(position);
}

template <class Record>
void showLists(const QWidget* window, const auto& lists, const Record& record) {
    for (const ListField<Record>& list : lists)
        setPositionQuietly(ui::control<QComboBox>(window, list.control),
                           list.codes->positionOf(record.*list.field));
}

template <class Record>
void showNumbers(const QWidget* window, const auto& numbers, const Record& record) {
    for (const NumberField<Record>& number : numbers)
        setTextQuietly(ui::control<QLineEdit>(window, number.control),
                       QString::number(record.*number.field));
}

// A list without a selection only arises from a code without an entry: the field keeps that code.
template <class Record>
void writeBackLists(const QWidget* window, const auto& lists, Record& record) {
    for (const ListField<Record>& list : lists) {
        const int position = ui::control<QComboBox>(window, list.control)->currentIndex();
        if (position >= 0)
            record.*list.field = static_cast<i16>(list.codes->codeAt(position));
    }
}

template <class Record>
void writeBackNumbers(const QWidget* window, const auto& numbers, Record& record,
                      const QLocale& locale) {
    for (const NumberField<Record>& number : numbers) {
        const QString text = ui::control<QLineEdit>(window, number.control)->text();
        if (const std::optional<i16> value = readTypedNumber(text, locale))
            record.*number.field = *value;
    }
}

template <class Record> void fillLists(const QWidget* window, const auto& lists) {
    for (const ListField<Record>& list : lists) {
        auto* box = ui::control<QComboBox>(window, list.control);
        const QSignalBlocker blocker(box);
        box->addItems(list.codes->texts());
        box->setCurrentIndex(-1);
    }
}

template <class Record>
void clearControls(const QWidget* window, const auto& lists, const auto& numbers) {
    for (const ListField<Record>& list : lists)
        setPositionQuietly(ui::control<QComboBox>(window, list.control), -1);
    for (const NumberField<Record>& number : numbers)
        setTextQuietly(ui::control<QLineEdit>(window, number.control), QString());
}

} // namespace

MainWindow::MainWindow(GameData& game, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      data_(game) {
    setObjectName(QStringLiteral("main"));
    setWindowTitle(kDesignTitle);
    setWindowIcon(editorWindowIcon());

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(ui::twipsSize(kClientWidth, kClientHeight));
    ui::buildControls(client_, kMainWindowControls);
    setCentralWidget(client_);

    groupList_ = ui::control<QComboBox>(client_, "Combo1");
    teamList_ = ui::control<QComboBox>(client_, "Combo2");
    squadList_ = ui::control<QListWidget>(client_, "List1");
    teamNumberLabel_ = ui::control<QLabel>(client_, "lblteamno");
    playerNumberLabel_ = ui::control<QLabel>(client_, "Label3");
    playerNumberLabel_->hide();
    for (const char* separator : {"Label1", "Label4"})
        ui::control<QLabel>(client_, separator)->setAlignment(Qt::AlignCenter);

    groupList_->addItems(CountryGroupList.texts());
    groupList_->setCurrentIndex(-1);
    fillLists<PlayerRecord>(client_, kPlayerLists);
    fillLists<TeamRecord>(client_, kTeamLists);
    for (const char* name : {kForenameBox, kSurnameBox, kTeamNameBox, kAbbreviationBox})
        ui::refuseUnsavableText(ui::control<QLineEdit>(client_, name));

    const QCursor pointer = bannerPointer();
    auto* firstBanner = ui::control<ui::ClickablePicture>(client_, "Image1");
    firstBanner->setPixmap(firstBannerPicture());
    firstBanner->setCursor(pointer);
    auto* secondBanner = ui::control<ui::ClickablePicture>(client_, "Image2");
    secondBanner->setPixmap(secondBannerPicture());
    secondBanner->setCursor(pointer);

    ui::setTabOrder(client_, kMainWindowTabOrder);
    squadList_->setFocus();

    writeBackTimer_ = new QTimer(this);
    writeBackTimer_->setObjectName(QStringLiteral("Timer1"));
    writeBackTimer_->setInterval(kWriteBackIntervalMs);

    buildMenus();
    connectHandlers();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus() {
    const auto addMenu = [this](const MenuEntry& menuEntry, const auto& items) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(menuEntry.caption));
        menu->setObjectName(QString::fromLatin1(menuEntry.name));
        for (const MenuEntry& item : items) {
            QAction* action = menu->addAction(QString::fromUtf8(item.caption));
            action->setObjectName(QString::fromLatin1(item.name));
            if (*item.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        }
    };
    addMenu(kFileMenu, kFileMenuItems);
    addMenu(kHelpMenu, kHelpMenuItems);
}

void MainWindow::connectHandlers() {
    connect(groupList_, &QComboBox::activated, this, &MainWindow::chooseGroup);
    connect(teamList_, &QComboBox::activated, this, &MainWindow::chooseTeam);
    // Programmatic changes block the list's signals, so this sees the user's clicks and keys.
    connect(squadList_, &QListWidget::itemSelectionChanged, this,
            &MainWindow::showSelectedSquadMember);
    connect(writeBackTimer_, &QTimer::timeout, this, &MainWindow::writeBackEdits);

    connect(findChild<QAction*>(QStringLiteral("updf")), &QAction::triggered, this,
            &MainWindow::saveGameFiles);
    connect(findChild<QAction*>(QStringLiteral("exit")), &QAction::triggered, this,
            &MainWindow::close);
    connect(findChild<QAction*>(QStringLiteral("hoe")), &QAction::triggered, this,
            &MainWindow::showHelpMessage);

    connect(ui::control<ui::ClickablePicture>(client_, "Image1"), &ui::ClickablePicture::clicked,
            this, [] { ui::openUrl(QUrl(QStringLiteral(QUILBO_BANNER1_URL))); });
    connect(ui::control<ui::ClickablePicture>(client_, "Image2"), &ui::ClickablePicture::clicked,
            this, [] { ui::openUrl(QUrl(QStringLiteral(QUILBO_BANNER2_URL))); });
}

void MainWindow::selectGroup(int position) {
    if (position < 0 || position >= groupList_->count())
        return;
    setPositionQuietly(groupList_, position);
    chooseGroup();
}

void MainWindow::selectTeamEntry(int position) {
    if (position < 0 || position >= teamList_->count())
        return;
    setPositionQuietly(teamList_, position);
    chooseTeam();
}

void MainWindow::selectSquadMember(int position) {
    if (position < 0 || position >= squadList_->count())
        return;
    {
        const QSignalBlocker blocker(squadList_);
        squadList_->setCurrentRow(position, QItemSelectionModel::ClearAndSelect);
    }
    showSelectedSquadMember();
}

void MainWindow::showCurrentTeamAgain() {
    chooseTeam();
}

void MainWindow::chooseGroup() {
    {
        const QSignalBlocker teamBlocker(teamList_);
        const QSignalBlocker squadBlocker(squadList_);
        teamList_->clear();
        squadList_->clear();
        const int position = groupList_->currentIndex();
        if (position >= 0) {
            const int group = CountryGroupList.codeAt(position);
            for (int number = 1; number <= TeamTable::kSize; ++number) {
                const TeamRecord& team = *data_.teams.find(number);
                if (team.homeCountry == group)
                    teamList_->addItem(team.name, number);
            }
        }
    }
    selectTeamEntry(0);
    selectSquadMember(0);
}

void MainWindow::chooseTeam() {
    {
        const QSignalBlocker blocker(squadList_);
        squadList_->clear();
    }
    const int number = currentTeamNumber();
    const TeamRecord* team = data_.teams.find(number);
    if (!team)
        return;
    shownTeam_ = number;
    teamNumberLabel_->setText(QString::number(number));
    showTeamInPanel(*team);
    fillSquadList(number);
}

void MainWindow::showTeamInPanel(const TeamRecord& team) {
    setTextQuietly(ui::control<QLineEdit>(client_, kTeamNameBox), team.name);
    setTextQuietly(ui::control<QLineEdit>(client_, kAbbreviationBox), team.abbreviation);
    showNumbers(client_, kTeamNumbers, team);
    showLists(client_, kTeamLists, team);
}

void MainWindow::fillSquadList(int teamNumber) {
    const QSignalBlocker blocker(squadList_);
    squadList_->clear();
    const TeamRecord* team = data_.teams.find(teamNumber);
    if (!team)
        return;
    for (const i16 playerNumber : team->squad) {
        // Entry 0 is never a player; numbers beyond the table are skipped like empty slots.
        const PlayerRecord* player = playerNumber > 0 ? data_.players.find(playerNumber) : nullptr;
        if (!player)
            continue;
        auto* entry = new QListWidgetItem(squadEntryText(*player));
        entry->setData(Qt::UserRole, int(playerNumber));
        squadList_->addItem(entry);
    }
}

void MainWindow::showSelectedSquadMember() {
    const QList<QListWidgetItem*> selected = squadList_->selectedItems();
    if (!selected.isEmpty()) {
        shownPlayer_ = selected.first()->data(Qt::UserRole).toInt();
        playerNumberLabel_->setText(QString::number(*shownPlayer_));
    }
    if (!shownPlayer_)
        return;
    if (const PlayerRecord* player = data_.players.find(*shownPlayer_))
        showPlayerOnSheet(*player);
}

void MainWindow::showPlayerOnSheet(const PlayerRecord& player) {
    showLists(client_, kPlayerLists, player);
    showNumbers(client_, kPlayerNumbers, player);
    setTextQuietly(ui::control<QLineEdit>(client_, kForenameBox), player.forename);
    setTextQuietly(ui::control<QLineEdit>(client_, kSurnameBox), player.surname);
}

void MainWindow::clearPlayerSheet() {
    clearControls<PlayerRecord>(client_, kPlayerLists, kPlayerNumbers);
    setTextQuietly(ui::control<QLineEdit>(client_, kForenameBox), QString());
    setTextQuietly(ui::control<QLineEdit>(client_, kSurnameBox), QString());
    playerNumberLabel_->clear();
}

void MainWindow::clearTeamPanel() {
    clearControls<TeamRecord>(client_, kTeamLists, kTeamNumbers);
    setTextQuietly(ui::control<QLineEdit>(client_, kTeamNameBox), QString());
    setTextQuietly(ui::control<QLineEdit>(client_, kAbbreviationBox), QString());
    teamNumberLabel_->setText(kTeamNumberDesignCaption);
}

void MainWindow::writeBackEdits() {
    if (shownPlayer_) {
        if (PlayerRecord* player = data_.players.find(*shownPlayer_))
            writeBackPlayer(*player);
    }
    if (shownTeam_) {
        if (TeamRecord* team = data_.teams.find(*shownTeam_))
            writeBackTeam(*team);
    }
}

void MainWindow::writeBackPlayer(PlayerRecord& player) {
    writeBackLists(client_, kPlayerLists, player);
    writeBackNumbers(client_, kPlayerNumbers, player, QLocale());
    const QString forename = ui::control<QLineEdit>(client_, kForenameBox)->text();
    const QString surname = ui::control<QLineEdit>(client_, kSurnameBox)->text();
    if (forename == player.forename && surname == player.surname)
        return;
    player.forename = forename;
    player.surname = surname;
    fillSquadList(currentTeamNumber());
}

void MainWindow::writeBackTeam(TeamRecord& team) {
    writeBackLists(client_, kTeamLists, team);
    writeBackNumbers(client_, kTeamNumbers, team, QLocale());
    team.abbreviation = ui::control<QLineEdit>(client_, kAbbreviationBox)->text();
    team.name = ui::control<QLineEdit>(client_, kTeamNameBox)->text();
}

bool MainWindow::saveGameFiles() {
    // What was typed in the last tenth of a second is part of the save.
    writeBackEdits();
    const SaveResult result = SaveGameFiles(data_);
    if (result)
        ui::showInformation(this, QStringLiteral("Info"),
                            QStringLiteral("Updated Player and Team data successfully"));
    else
        ui::showCritical(this, QStringLiteral("Error"), result.message);
    return result.ok;
}

void MainWindow::showHelpMessage() {
    ui::showInformation(this, QStringLiteral("Help"),
                        QStringLiteral("Please read help.txt file for help on QUILBO editor."));
}

bool MainWindow::askToSaveBeforeClosing() {
    const QMessageBox::StandardButton answer = ui::showMessageBox(
        {.parent = this,
         .title = QStringLiteral("Saving.."),
         .text = QStringLiteral("Do you want to update the files teams.dat and players.dat?"),
         .icon = QMessageBox::Warning,
         .buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         .defaultButton = QMessageBox::Yes});
    switch (answer) {
    case QMessageBox::Yes:
        return saveGameFiles();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The exit command and the window's close button ask the same question.
    if (closeAnswered_ || askToSaveBeforeClosing()) {
        closeAnswered_ = true;
        event->accept();
    } else {
        event->ignore();
    }
}

int MainWindow::currentTeamNumber() const {
    return teamList_->currentIndex() >= 0 ? teamList_->currentData().toInt() : 0;
}

int MainWindow::squadListSize() const {
    return squadList_->count();
}

int MainWindow::selectedMemberPosition() const {
    const QList<QListWidgetItem*> selected = squadList_->selectedItems();
    return selected.isEmpty() ? -1 : squadList_->row(selected.first());
}

int MainWindow::selectedMemberPlayerNumber() const {
    const QList<QListWidgetItem*> selected = squadList_->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(Qt::UserRole).toInt();
}

void MainWindow::setMainWindowTitle(const QString& title) {
    setWindowTitle(title);
}

void MainWindow::showFirstGroupAfterReload() {
    // Nothing shown before may be written into the records now loaded.
    shownPlayer_.reset();
    shownTeam_.reset();
    selectGroup(0);
    selectTeamEntry(0);
    selectSquadMember(0);
    if (!shownTeam_)
        clearTeamPanel();
    if (!shownPlayer_)
        clearPlayerSheet();
    writeBackTimer_->start();
}

void MainWindow::showCentred() {
    ensurePolished();
    adjustSize();
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
}

} // namespace quilbo::mainwindow
