/*
 * Shows one team and one player of the game for editing, and directs saving, reloading, undo and
 * closing. Records reach the controls through the show functions, which block signals, and return
 * through writeBackEdits(), run by a timer, on focus changes and before saving or undoing.
 * shownTeam_ and shownPlayer_ name the records that the boxes belong to, whatever the lists have
 * selected, so they must change together with the boxes. Edits pass through editor_, whose signals
 * feed the history and refresh the window.
 */
#include "MainWindow.h"

#include "Artwork.h"
#include "DiskWatch.h"
#include "MainWindowControls.h"
#include "files/GameDirectory.h"
#include "files/GameSave.h"
#include "files/LoadMessages.h"
#include "files/UserDataFolder.h"
#include "model/CodeLists.h"
#include "model/NumberText.h"
#include "model/SquadOperations.h"
#include "ui/AppStyle.h"
#include "ui/ClickablePicture.h"
#include "ui/ControlTable.h"
#include "ui/Feedback.h"
#include "ui/GameMessages.h"
#include "ui/NameBoxValidator.h"
#include "ui/RecordFields.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

namespace quilbo::mainwindow {
namespace {

// Only marked for translation here; the constructor translates it with tr(), when a translator can
// be installed.
const char* const kDesignTitle =
    QT_TRANSLATE_NOOP("quilbo::mainwindow::MainWindow", "QUILBO editor");
const QString kTeamNumberDesignCaption = QStringLiteral("123");

// Which control of the team panel shows which field of the team.
struct TeamFieldControl {
    // The object name by which findControls() looks the control up.
    const char* name;
    const TeamField* field;
};
constexpr TeamFieldControl kTeamNameControl{"Text1(8)", &teamField(&TeamRecord::name)};
constexpr TeamFieldControl kAbbreviationControl{"Text1(9)", &teamField(&TeamRecord::abbreviation)};
constexpr TeamFieldControl kHomeCountryControl{"Combo4(5)", &teamField(&TeamRecord::homeCountry)};
// The order is shared: controls_.teamNumbers[i] belongs to entry i here when the boxes are found,
// filled and written back.
constexpr auto kTeamNumberControls = std::to_array<TeamFieldControl>({
    {"Text1(10)", &teamField(&TeamRecord::reputation)},
    {"Text1(12)", &teamField(&TeamRecord::support)},
    {"Text1(11)", &teamField(&TeamRecord::wealth)},
});

QString squadEntryText(const PlayerRecord& player) {
    return player.forename + QLatin1Char(' ') + player.surname;
}

// With the signals blocked, textChanged does not reach showRangeMark(), so whoever fills the
// number boxes of the player sheet calls showRangeMarks() afterwards.
void setTextQuietly(QLineEdit* box, const QString& text) {
    const QSignalBlocker blocker(box);
    // Unchanged text is left alone, so that showing a record again repaints nothing and leaves
    // the cursor where the user put it.
    if (box->text() == text)
        return;
    box->setText(text);
    // Show the start of a text longer than its box, not its end.
    box->setCursorPosition(0);
}

// Position -1 leaves the box without a choice, which chosenCode() reads as nothing to write.
void setPositionQuietly(QComboBox* box, int position) {
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(position);
}

void showCode(QComboBox* box, const CodeList& codes, int code) {
    setPositionQuietly(box, codes.positionOf(code));
}

// A statistic outside the game's range is marked with a red frame and a tooltip that names the
// range; it is stored as typed all the same.
void showRangeMark(QLineEdit* box, const PlayerField& field) {
    // Text that cannot be read as a number gives no value and therefore no mark. Both ends of a
    // range are allowed: for 0 to 60, 60 stays plain and 61 is marked.
    const std::optional<i16> value = readTypedNumber(box->text(), QLocale());
    const bool outside = field.range && value && !field.range->contains(*value);
    // The property remembers the present state, and an unset one reads as false. Leaving here
    // spares a new style sheet at every keystroke.
    if (box->property("outOfRange").toBool() == outside)
        return;
    box->setProperty("outOfRange", outside);
    box->setStyleSheet(outside ? QStringLiteral("QLineEdit { border: 2px solid %1; }")
                                     .arg(ui::outOfRangeColour().name())
                               : QString());
    box->setToolTip(outside ? outsideRangeText(field) : QString());
}

// The one local folder that a drag carries; empty for anything else (files, several folders,
// addresses of the web).
QString draggedFolder(const QMimeData* mime) {
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1)
        return {};
    const QUrl url = mime->urls().first();
    if (!url.isLocalFile())
        return {};
    const QFileInfo folder(url.toLocalFile());
    return folder.isDir() ? folder.absoluteFilePath() : QString();
}

// A list without a selection only arises from a code without an entry: the field keeps that code.
std::optional<i16> chosenCode(const QComboBox* box, const CodeList& codes) {
    const int position = box->currentIndex();
    if (position < 0)
        return std::nullopt;
    return static_cast<i16>(codes.codeAt(position));
}

} // namespace

MainWindow::MainWindow(GameEditor& editor, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      editor_(editor), data_(editor.data()), history_(editor), squadCommands_(editor, *this) {
    setObjectName(QStringLiteral("main"));
    setMainWindowTitle(tr(kDesignTitle));
    setWindowIcon(editorWindowIcon());

    // The order matters from here on: findControls() looks up the widgets that buildControls()
    // makes, and connectHandlers() at the end needs the controls, the menus and the timer.
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(ui::twipsSize(kMainWindowWidth, kMainWindowHeight));
    ui::buildControls(client_, kMainWindowControls, staticMetaObject.className());
    setCentralWidget(client_);
    findControls();

    controls_.playerNumber->hide();
    for (const char* separator : {"Label1", "Label4"})
        ui::control<QLabel>(client_, separator)->setAlignment(Qt::AlignCenter);

    ui::fillCodeList(controls_.groupList, CountryGroupList);
    controls_.sheet.fillLists();
    ui::fillCodeList(controls_.homeCountry, *kHomeCountryControl.field->codes);
    // These boxes hold free text that goes into the files; the number boxes are checked when they
    // are read.
    for (QLineEdit* box : {controls_.sheet.forename, controls_.sheet.surname, controls_.teamName,
                           controls_.abbreviation})
        ui::refuseUnsavableText(box);

    const QCursor pointer = bannerPointer();
    controls_.firstBanner->setPixmap(firstBannerPicture());
    controls_.firstBanner->setCursor(pointer);
    controls_.secondBanner->setPixmap(secondBannerPicture());
    controls_.secondBanner->setCursor(pointer);

    ui::setTabOrder(client_, kMainWindowTabOrder);
    ui::applyLabels(client_, kMainWindowLabels, kMainWindowNames, staticMetaObject.className());
    controls_.squadList->setFocus();

    // The timer is not started yet: until showFirstGroupAfterReload() has shown a game there is
    // nothing to write back.
    writeBackTimer_ = new QTimer(this);
    writeBackTimer_->setObjectName(QStringLiteral("Timer1"));
    writeBackTimer_->setInterval(kWriteBackIntervalMs);

    buildMenus();
    diskWatch_ = new DiskWatch(*this, data_, opened_);
    diskWatch_->reload = [this] { reloadFromDisk(); };
    // Pressing Overwrite in the notice already answers the question about changes on disk, so this
    // save starts with that answer. The other questions of save() may still come.
    diskWatch_->overwrite = [this] {
        SaveOptions options;
        options.overwriteChangesOnDisk = true;
        save(options);
    };
    connectHandlers();
    // The window keeps to the size its contents ask for and cannot be resized by hand; it follows
    // when the disk watch shows or hides the status bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setAcceptDrops(true);
}

// Runs once, after the controls are built. The names must match those in the control table, as
// nothing else links a pointer in controls_ to its widget.
void MainWindow::findControls() {
    using ui::control;
    controls_.groupList = control<QComboBox>(client_, "Combo1");
    controls_.teamList = control<QComboBox>(client_, "Combo2");
    controls_.squadList = control<QListWidget>(client_, "List1");
    controls_.teamNumber = control<QLabel>(client_, "lblteamno");
    controls_.playerNumber = control<QLabel>(client_, "Label3");
    controls_.teamName = control<QLineEdit>(client_, kTeamNameControl.name);
    controls_.abbreviation = control<QLineEdit>(client_, kAbbreviationControl.name);
    controls_.homeCountry = control<QComboBox>(client_, kHomeCountryControl.name);
    for (std::size_t i = 0; i < kTeamNumberControls.size(); ++i)
        controls_.teamNumbers[i] = control<QLineEdit>(client_, kTeamNumberControls[i].name);
    controls_.sheet = ui::PlayerFieldBoxes::find(client_);
    controls_.firstBanner = control<ui::ClickablePicture>(client_, "Image1");
    controls_.secondBanner = control<ui::ClickablePicture>(client_, "Image2");
    controls_.addNewPlayer = control<QPushButton>(client_, "Command3");
    controls_.addExistingPlayer = control<QPushButton>(client_, "Command1");
    controls_.replacePlayer = control<QPushButton>(client_, "Command4");
    controls_.deletePlayer = control<QPushButton>(client_, "Command2");
}

MainWindow::~MainWindow() {
    // The history goes before the controls: nothing it signals may reach this window any more.
    disconnect(&history_.stack(), nullptr, this, nullptr);
    // The last save tidies up before the program ends, so that its next opening finds nothing.
    finishTidyingUp();
}

void MainWindow::buildMenus() {
    const auto caption = [](const char* source) {
        return QCoreApplication::translate("quilbo::mainwindow::MainWindow", source);
    };
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    menuBar()->setAccessibleName(tr("Main menu"));
    // Each table entry becomes a submenu, an action or, with neither handle set, a separator. The
    // handles are pointers to members of menus_, so the table itself says where each new menu or
    // action is kept.
    for (const MenuTable& table : kMenus) {
        QMenu* menu = menuBar()->addMenu(caption(table.menu.caption));
        menu->setObjectName(QString::fromLatin1(table.menu.name));
        menus_.*table.handle = menu;
        for (const MenuEntry& item : table.items) {
            if (item.submenu) {
                QMenu* submenu = menu->addMenu(caption(item.caption));
                submenu->setObjectName(QString::fromLatin1(item.name));
                menus_.*item.submenu = submenu;
            } else if (item.action) {
                QAction* action = menu->addAction(caption(item.caption));
                action->setObjectName(QString::fromLatin1(item.name));
                QList<QKeySequence> keys;
                // One string holds all shortcuts of an item, separated by bars: "Ctrl+A|Ctrl+B"
                // would give two keys, and an empty string gives none.
                for (const QString& key :
                     QString::fromLatin1(item.shortcuts).split(u'|', Qt::SkipEmptyParts))
                    keys.append(QKeySequence(key));
                action->setShortcuts(keys);
                menus_.*item.action = action;
            } else {
                menu->addSeparator();
            }
        }
    }

    // The history's items name the step they take back or make again.
    const auto followStack = [this, caption](QAction* item, const char* source,
                                             void (QUndoStack::*textChanged)(const QString&),
                                             void (QUndoStack::*possibleChanged)(bool),
                                             void (MainWindow::*step)()) {
        // The stack only signals changes, so the starting state, with nothing to undo or redo, is
        // set by hand.
        item->setEnabled(false);
        connect(item, &QAction::triggered, this, step);
        connect(&history_.stack(), possibleChanged, item, &QAction::setEnabled);
        // The step's description follows the plain caption; when no step is left the text is empty
        // and the caption stands alone.
        connect(&history_.stack(), textChanged, item, [item, caption, source](const QString& text) {
            const QString plain = caption(source);
            item->setText(text.isEmpty() ? plain : plain + QLatin1Char(' ') + text);
        });
    };
    followStack(menus_.undo, menuCaption(&MenuActions::undo), &QUndoStack::undoTextChanged,
                &QUndoStack::canUndoChanged, &MainWindow::undo);
    followStack(menus_.redo, menuCaption(&MenuActions::redo), &QUndoStack::redoTextChanged,
                &QUndoStack::canRedoChanged, &MainWindow::redo);
}

void MainWindow::connectHandlers() {
    // activated comes only from a choice by the user, not from setCurrentIndex(), which is why
    // selectGroup() and selectTeamEntry() call the choose functions themselves.
    connect(controls_.groupList, &QComboBox::activated, this, &MainWindow::chooseGroup);
    connect(controls_.teamList, &QComboBox::activated, this, &MainWindow::chooseTeam);
    // Programmatic changes block the list's signals, so this sees the user's clicks and keys.
    connect(controls_.squadList, &QListWidget::itemSelectionChanged, this,
            &MainWindow::showSelectedSquadMember);
    connect(writeBackTimer_, &QTimer::timeout, this, &MainWindow::writeBackEdits);
    // Marks the box while the user types. The lambda gets the field that belongs to the same index
    // in kPlayerNumberControls.
    for (std::size_t i = 0; i < controls_.sheet.numbers.size(); ++i) {
        QLineEdit* box = controls_.sheet.numbers[i];
        connect(box, &QLineEdit::textChanged, this,
                [box, field = ui::kPlayerNumberControls[i].field] { showRangeMark(box, *field); });
    }

    connect(menus_.save, &QAction::triggered, this, &MainWindow::saveGameFiles);
    connect(menus_.exit, &QAction::triggered, this, &MainWindow::close);
    connect(menus_.quit, &QAction::triggered, this, &MainWindow::close);
    connect(menus_.helpOnEditor, &QAction::triggered, this, &MainWindow::showHelpMessage);

    connect(controls_.firstBanner, &ui::ClickablePicture::clicked, this,
            [] { ui::openUrl(QUrl(QStringLiteral(QUILBO_BANNER1_URL))); });
    connect(controls_.secondBanner, &ui::ClickablePicture::clicked, this,
            [] { ui::openUrl(QUrl(QStringLiteral(QUILBO_BANNER2_URL))); });

    connect(controls_.addNewPlayer, &QPushButton::clicked, this,
            [this] { squadCommands_.addNewPlayer(); });
    connect(controls_.addExistingPlayer, &QPushButton::clicked, this,
            [this] { squadCommands_.addExistingPlayer(); });
    connect(controls_.replacePlayer, &QPushButton::clicked, this,
            [this] { squadCommands_.replacePlayer(); });
    connect(controls_.deletePlayer, &QPushButton::clicked, this,
            [this] { squadCommands_.deletePlayer(); });

    // Zero stands for no team or no player, as record() and showEditedRecords() expect.
    history_.currentView = [this] {
        return EditView{shownTeam_.value_or(0), shownPlayer_.value_or(0)};
    };
    history_.show = [this](const EditView& view) { showEditedRecords(view); };
    // What other windows change, and what undo takes back, shows here at once; otherwise the
    // next write-back would put the old values back.
    connect(&editor_, &GameEditor::recordsChanged, this, [this] {
        // While writeBackEdits() runs, the records are changing from these very boxes. Showing
        // them again halfway would put old values into the boxes not yet written, and what was
        // typed there would be lost.
        if (!writingBack_)
            showRecordsAgain();
    });
    // The modified state shows or hides the mark that setMainWindowTitle() leaves room for.
    connect(&history_.stack(), &QUndoStack::cleanChanged, this,
            [this](bool clean) { setWindowModified(!clean); });
    // Typing in one box is one step until the focus moves: what was typed there last is written
    // first, into that step. The history as the receiver ends this connection before the
    // controls go.
    connect(qApp, &QApplication::focusChanged, &history_, [this] {
        writeBackEdits();
        history_.breakMerging();
    });
    // The window's Undo and Redo, not the text box's own, whichever box has the focus; and a
    // folder dropped on a box opens the game, never goes into the box as text.
    for (QLineEdit* box : client_->findChildren<QLineEdit*>())
        box->installEventFilter(this);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!takeFolderDrop(event))
        event->ignore();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (!takeFolderDrop(event))
        event->ignore();
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (!takeFolderDrop(event))
        event->ignore();
}

// Accepts a drag that carries one local folder and returns true; other events and other contents
// return false and go on as usual. Enter and move must be accepted as well, or no drop would
// follow.
bool MainWindow::takeFolderDrop(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    // The enter and move events both derive from QDropEvent, so one cast serves all three types.
    auto* drop = static_cast<QDropEvent*>(event);
    const QString folder = draggedFolder(drop->mimeData());
    if (folder.isEmpty())
        return false;
    drop->acceptProposedAction();
    // The signal waits for the event loop, so that the drop has ended before a game is opened or a
    // question is asked.
    if (type == QEvent::Drop)
        QTimer::singleShot(0, this, [this, folder] { Q_EMIT gameFolderDropped(folder); });
    return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (takeFolderDrop(event))
        return true;
    // A text box would accept this event for its own undo and redo, and the key would then never
    // act as a shortcut. Ignoring it and stopping it here lets the menu's actions have the key.
    // Ctrl+Y is named because it is not the standard Redo key on every platform.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Does in code what a user's choice in the list does. A position outside the list changes nothing,
// so callers may ask for entry 0 of an empty list.
void MainWindow::selectGroup(int position) {
    if (position < 0 || position >= controls_.groupList->count())
        return;
    setPositionQuietly(controls_.groupList, position);
    chooseGroup();
}

void MainWindow::selectTeamEntry(int position) {
    if (position < 0 || position >= controls_.teamList->count())
        return;
    setPositionQuietly(controls_.teamList, position);
    chooseTeam();
}

void MainWindow::selectSquadMember(int position) {
    QListWidget* squadList = controls_.squadList;
    if (position < 0 || position >= squadList->count())
        return;
    {
        // Blocked, so that the selection change does not show the player once by signal and again
        // by the call below.
        const QSignalBlocker blocker(squadList);
        squadList->setCurrentRow(position, QItemSelectionModel::ClearAndSelect);
    }
    showSelectedSquadMember();
}

void MainWindow::showCurrentTeamAgain() {
    chooseTeam();
}

// A choice runs down the chain: teams of the group, first team, first member. When the group has
// no team, both selections do nothing; the squad list is then empty, while the panel and the sheet
// keep their earlier records and shownTeam_ and shownPlayer_ still name them.
void MainWindow::chooseGroup() {
    fillTeamList();
    selectTeamEntry(0);
    selectSquadMember(0);
}

// Lists the teams whose home country is the chosen group's code. The team's number is kept as the
// entry's data, because positions differ from numbers: teams 3 and 17 would be entries 0 and 1.
void MainWindow::fillTeamList() {
    QList<std::pair<QString, int>> entries;
    if (const int position = controls_.groupList->currentIndex(); position >= 0) {
        const int group = CountryGroupList.codeAt(position);
        for (int number = 1; number <= TeamTable::kSize; ++number) {
            const TeamRecord& team = *data_.teams.find(number);
            if (team.homeCountry == group)
                entries.append({team.name, number});
        }
    }
    QComboBox* teamList = controls_.teamList;
    const QSignalBlocker teamBlocker(teamList);
    if (entries.isEmpty()) {
        // No team to show: no squad either (a team choice fills it otherwise).
        const QSignalBlocker squadBlocker(controls_.squadList);
        controls_.squadList->clear();
    }
    // The same teams again are left as they are, so that nothing is rebuilt or repainted.
    bool same = teamList->count() == entries.size();
    for (int i = 0; same && i < entries.size(); ++i)
        same = teamList->itemText(i) == entries[i].first &&
               teamList->itemData(i).toInt() == entries[i].second;
    if (same)
        return;
    // A combo box makes the first entry added to it current. The callers therefore set the entry
    // they want after this function, and do not rely on an earlier choice surviving it.
    teamList->clear();
    for (const auto& [name, number] : entries)
        teamList->addItem(name, number);
}

// Follows the team to the group of its present home country and chooses it there. Returns false
// when the number has no record, or its country is in no group; in these cases the lists are
// untouched. It does not choose a player.
bool MainWindow::showTeam(int teamNumber) {
    const TeamRecord* team = data_.teams.find(teamNumber);
    const int group = team ? CountryGroupList.positionOf(team->homeCountry) : -1;
    if (group < 0)
        return false;
    setPositionQuietly(controls_.groupList, group);
    fillTeamList();
    const int entry = controls_.teamList->findData(teamNumber);
    if (entry < 0)
        return false;
    selectTeamEntry(entry);
    return true;
}

// Tries three ways in turn: the player's row in the squad list, then the sheet alone for a player
// who exists but is not in this squad, and last an emptied sheet with the first member chosen.
// Number 0 ends in the third.
void MainWindow::showPlayerOfShownTeam(int playerNumber) {
    const QListWidget* squadList = controls_.squadList;
    for (int row = 0; row < squadList->count(); ++row) {
        if (squadList->item(row)->data(Qt::UserRole).toInt() == playerNumber) {
            selectSquadMember(row);
            return;
        }
    }
    if (playerNumber >= 1 && playerNumber <= data_.highestPlayerNumber) {
        showPlayerWithoutSelection(playerNumber);
        return;
    }
    // No such player (a new one that was taken back): nothing of it may stay on the sheet.
    shownPlayer_.reset();
    // shownPlayer_ has to be empty by now, or the next write-back would store the blank names in a
    // record. With an empty squad the selection below does nothing and the sheet stays blank.
    clearPlayerSheet();
    selectSquadMember(0);
}

void MainWindow::showPlayer(int playerNumber) {
    const PlayerRecord* player = data_.players.find(playerNumber);
    if (!player || playerNumber == 0)
        return;
    // The player's team is found from the club and the squads that hold the number; 0 means there
    // is none. The player is then shown without a selection, as also when the team's country
    // belongs to no group.
    const int team = squadTeamOf(player->club, squadsHolding(data_, playerNumber));
    if (team == 0 || !showTeam(team)) {
        showPlayerWithoutSelection(playerNumber);
        return;
    }
    showPlayerOfShownTeam(playerNumber);
}

// The number must have a record, as it is looked up without a test. The selection is cleared
// because the row marked so far belongs to another player.
void MainWindow::showPlayerWithoutSelection(int playerNumber) {
    {
        const QSignalBlocker blocker(controls_.squadList);
        controls_.squadList->clearSelection();
    }
    history_.breakMerging();
    shownPlayer_ = playerNumber;
    controls_.playerNumber->setText(QString::number(playerNumber));
    showPlayerOnSheet(*data_.players.find(playerNumber));
}

void MainWindow::showEditedRecords(const EditView& view) {
    // A step can change the team's home country, and showTeam() then moves the group list along
    // with it. A view without a team, number 0, refreshes the team chosen now.
    if (!showTeam(view.team))
        chooseTeam(); // the team panel as it is, its records as they are now
    showPlayerOfShownTeam(view.player);
}

// Fills the team panel and the squad list from the list's current entry. Without a team only the
// squad list is emptied; shownTeam_ keeps its value, since the panel still shows that team. The
// player sheet stays as it is until a member is chosen.
void MainWindow::chooseTeam() {
    const int number = currentTeamNumber();
    const TeamRecord* team = data_.teams.find(number);
    if (!team) {
        const QSignalBlocker blocker(controls_.squadList);
        controls_.squadList->clear();
        return;
    }
    shownTeam_ = number;
    // Typing for the team shown next must not join the step of the one before.
    history_.breakMerging();
    controls_.teamNumber->setText(QString::number(number));
    showTeamInPanel(*team);
    fillSquadList(number);
}

void MainWindow::showTeamInPanel(const TeamRecord& team) {
    setTextQuietly(controls_.teamName, team.name);
    setTextQuietly(controls_.abbreviation, team.abbreviation);
    for (std::size_t i = 0; i < kTeamNumberControls.size(); ++i)
        setTextQuietly(controls_.teamNumbers[i],
                       QString::number(team.*kTeamNumberControls[i].field->number));
    showCode(controls_.homeCountry, *kHomeCountryControl.field->codes, team.homeCountry);
}

// Leaves the list without a selection on both ways out, so callers choose a row afterwards. Empty
// slots get no row: a squad of 12, 0, 7 gives rows 0 and 1 for players 12 and 7, so a row is not a
// slot of the squad.
void MainWindow::fillSquadList(int teamNumber) {
    QList<std::pair<QString, int>> entries;
    if (const TeamRecord* team = data_.teams.find(teamNumber)) {
        for (const i16 playerNumber : team->squad) {
            // Entry 0 is never a player; numbers beyond the table are skipped like empty slots.
            const PlayerRecord* player =
                playerNumber > 0 ? data_.players.find(playerNumber) : nullptr;
            if (player)
                entries.append({squadEntryText(*player), int(playerNumber)});
        }
    }
    QListWidget* squadList = controls_.squadList;
    const QSignalBlocker blocker(squadList);
    bool same = squadList->count() == entries.size();
    for (int row = 0; same && row < entries.size(); ++row)
        same = squadList->item(row)->text() == entries[row].first &&
               squadList->item(row)->data(Qt::UserRole).toInt() == entries[row].second;
    if (same) {
        squadList->clearSelection();
        squadList->setCurrentItem(nullptr);
        return;
    }
    squadList->clear();
    for (const auto& [text, number] : entries) {
        // The list takes ownership of the entry with addItem().
        auto* entry = new QListWidgetItem(text);
        entry->setData(Qt::UserRole, number);
        squadList->addItem(entry);
    }
}

// Without a selection the player already on the sheet is shown again, and shownPlayer_ does not
// change. That lets callers refresh the sheet without choosing anybody.
void MainWindow::showSelectedSquadMember() {
    const QList<QListWidgetItem*> selected = controls_.squadList->selectedItems();
    if (!selected.isEmpty()) {
        shownPlayer_ = selected.first()->data(Qt::UserRole).toInt();
        history_.breakMerging();
        controls_.playerNumber->setText(QString::number(*shownPlayer_));
    }
    if (!shownPlayer_)
        return;
    if (const PlayerRecord* player = data_.players.find(*shownPlayer_))
        showPlayerOnSheet(*player);
}

// Boxes and fields are paired by index with the tables in ui. The caller sets shownPlayer_ to the
// same player, because the write-back stores these boxes under that number.
void MainWindow::showPlayerOnSheet(const PlayerRecord& player) {
    const ui::PlayerFieldBoxes& sheet = controls_.sheet;
    for (std::size_t i = 0; i < sheet.lists.size(); ++i) {
        const PlayerField& field = *ui::kPlayerListControls[i].field;
        showCode(sheet.lists[i], *field.codes, player.*field.number);
    }
    for (std::size_t i = 0; i < sheet.numbers.size(); ++i)
        setTextQuietly(sheet.numbers[i],
                       QString::number(player.*ui::kPlayerNumberControls[i].field->number));
    setTextQuietly(sheet.forename, player.forename);
    setTextQuietly(sheet.surname, player.surname);
    // The boxes were filled with their signals blocked, so the marks still belong to the player
    // before.
    showRangeMarks();
}

void MainWindow::showRangeMarks() {
    for (std::size_t i = 0; i < controls_.sheet.numbers.size(); ++i)
        showRangeMark(controls_.sheet.numbers[i], *ui::kPlayerNumberControls[i].field);
}

// To be called only while shownPlayer_ is empty, since a write-back would otherwise take the blank
// names for edits.
void MainWindow::clearPlayerSheet() {
    const ui::PlayerFieldBoxes& sheet = controls_.sheet;
    for (QComboBox* list : sheet.lists)
        setPositionQuietly(list, -1);
    for (QLineEdit* box : sheet.numbers)
        setTextQuietly(box, QString());
    setTextQuietly(sheet.forename, QString());
    setTextQuietly(sheet.surname, QString());
    showRangeMarks();
    controls_.playerNumber->clear();
}

// The same rule as for the player sheet applies: shownTeam_ must be empty first. The number label
// returns to the caption it has before any team is shown.
void MainWindow::clearTeamPanel() {
    setPositionQuietly(controls_.homeCountry, -1);
    for (QLineEdit* box : controls_.teamNumbers)
        setTextQuietly(box, QString());
    setTextQuietly(controls_.teamName, QString());
    setTextQuietly(controls_.abbreviation, QString());
    controls_.teamNumber->setText(kTeamNumberDesignCaption);
}

void MainWindow::showRecordsAgain() {
    // Both are read before the lists are filled anew, as that loses the selections.
    const int selectedPlayer = selectedMemberPlayerNumber();
    const int team = currentTeamNumber();
    fillTeamList();
    {
        const QSignalBlocker blocker(controls_.teamList);
        // A team that has left the group is not found; findData() gives -1 and the list then shows
        // no choice.
        controls_.teamList->setCurrentIndex(controls_.teamList->findData(team));
    }
    if (shownTeam_) {
        showTeamInPanel(*data_.teams.find(*shownTeam_));
        // The squad list belongs to the team chosen in the list, which need not be the one in the
        // panel. It is refilled only when both are the same.
        if (*shownTeam_ == currentTeamNumber()) {
            fillSquadList(*shownTeam_);
            QListWidget* squadList = controls_.squadList;
            const QSignalBlocker blocker(squadList);
            for (int row = 0; row < squadList->count(); ++row) {
                // The row is found by player number, because an edit may have moved the members.
                // With nobody selected the number is 0, which no row carries.
                if (squadList->item(row)->data(Qt::UserRole).toInt() == selectedPlayer)
                    squadList->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            }
        }
    }
    if (shownPlayer_)
        showPlayerOnSheet(*data_.players.find(*shownPlayer_));
}

// Writes the boxes into the records they belong to, named by shownPlayer_ and shownTeam_ and not
// by the selections in the lists. Without a shown record that half is skipped, so empty boxes
// never reach a record.
void MainWindow::writeBackEdits() {
    // Puts the former value back on leaving, by whatever way, so a nested call does not end the
    // outer one's protection.
    const QScopedValueRollback writing(writingBack_, true);
    if (shownPlayer_)
        writeBackPlayer(*shownPlayer_);
    if (shownTeam_)
        writeBackTeam(*shownTeam_);
}

void MainWindow::writeBackPlayer(int playerNumber) {
    const ui::PlayerFieldBoxes& sheet = controls_.sheet;
    for (std::size_t i = 0; i < sheet.lists.size(); ++i) {
        const PlayerField& field = *ui::kPlayerListControls[i].field;
        // A list without a choice gives no code, and the record keeps the one it has.
        if (const std::optional<i16> code = chosenCode(sheet.lists[i], *field.codes))
            editor_.setPlayerNumber(playerNumber, field, *code);
    }
    const QLocale locale;
    for (std::size_t i = 0; i < sheet.numbers.size(); ++i) {
        // A box that is empty or half typed, with no readable number, leaves the record's value
        // alone until it can be read.
        if (const std::optional<i16> value = readTypedNumber(sheet.numbers[i]->text(), locale))
            editor_.setPlayerNumber(playerNumber, *ui::kPlayerNumberControls[i].field, *value);
    }
    // Two separate statements, so that the surname is written even when the forename has changed;
    // a single condition with || would skip the second call.
    const bool forenameChanged =
        !editor_.setPlayerText(playerNumber, *ui::kForenameControl.field, sheet.forename->text())
             .isEmpty();
    const bool surnameChanged =
        !editor_.setPlayerText(playerNumber, *ui::kSurnameControl.field, sheet.surname->text())
             .isEmpty();
    // The rows show both names, so a change of either makes the list out of date. The refresh by
    // signal is held back during a write-back and does not do this.
    if (forenameChanged || surnameChanged)
        fillSquadList(currentTeamNumber());
}

void MainWindow::writeBackTeam(int teamNumber) {
    // Goes to the team given, which stays the one in the panel even when the list has meanwhile
    // moved to a group without teams.
    if (const std::optional<i16> code =
            chosenCode(controls_.homeCountry, *kHomeCountryControl.field->codes))
        editor_.setTeamNumber(teamNumber, *kHomeCountryControl.field, *code);
    const QLocale locale;
    for (std::size_t i = 0; i < kTeamNumberControls.size(); ++i) {
        if (const std::optional<i16> value =
                readTypedNumber(controls_.teamNumbers[i]->text(), locale))
            editor_.setTeamNumber(teamNumber, *kTeamNumberControls[i].field, *value);
    }
    editor_.setTeamText(teamNumber, *kAbbreviationControl.field, controls_.abbreviation->text());
    editor_.setTeamText(teamNumber, *kTeamNameControl.field, controls_.teamName->text());
}

bool MainWindow::saveGameFiles() {
    return save({});
}

// Returns true only when the files have been written. Refusals, failures and a reload all give
// false, so a caller that wants to close or to open another game stops there.
bool MainWindow::save(SaveOptions options) {
    // The user is told as soon as the new pair is on the disk; the save tidies up meanwhile.
    options.tidyUpAfterReturning = true;
    // What was typed in the last tenth of a second is part of the save.
    writeBackEdits();
    // Asked after the write-back and before the first attempt, so a refusal leaves the files
    // untouched but keeps the edits in the records.
    if (!mayDropWhatWasNotRead())
        return false;
    // Each question settles one thing, and the save is tried again; nothing is written before.
    for (;;) {
        // A save may go round several times: changed on disk, answered with Overwrite, then no
        // backup, answered with Yes, then saved. Each answer sets a flag before the next attempt,
        // so that the same question need not come again.
        const SaveResult result = SaveGameFiles(data_, opened_, options);
        if (!result.recoveryNote.isEmpty())
            ui::showWarning(this, tr("Save"), result.recoveryNote);
        switch (result.outcome) {
        case SaveResult::Outcome::Saved:
            // Leaves the switch only; the break after the switch ends the loop. The continue
            // statements below act on the loop.
            break;
        case SaveResult::Outcome::ChangedOnDisk:
            switch (askAboutChangesOnDisk(result.changes)) {
            case DiskChoice::Overwrite:
                // Holds for this one save, as options is a local copy. The two answers kept in
                // opened_ below last until another opening replaces it.
                options.overwriteChangesOnDisk = true;
                continue;
            case DiskChoice::Reload:
                // Nothing was saved, whether or not the reload went through, so the answer is
                // false and a window about to close stays open.
                reloadFromDisk();
                return false;
            case DiskChoice::Cancel:
                return false;
            }
            return false;
        case SaveResult::Outcome::NoBackup:
            if (!askToSaveWithoutBackup(result.backupProblem))
                return false;
            opened_.savingWithoutBackup = true;
            continue;
        case SaveResult::Outcome::FolderNotWritable:
            if (!askToSaveInPlace())
                return false;
            opened_.savingInPlace = true;
            continue;
        case SaveResult::Outcome::Failed:
            ui::showCritical(this, tr("Error"), result.message);
            // What is on disk now may be what this save wrote: the watch knows it.
            diskWatch_->watchAgain();
            return false;
        }
        break;
    }
    // Marked before the message appears, so the title no longer shows unsaved changes while the
    // user reads that the save succeeded.
    history_.markSaved();
    diskWatch_->watchAgain();
    ui::showInformation(this, tr("Info"), tr("Updated Player and Team data successfully"));
    return true;
}

MainWindow::DiskChoice MainWindow::askAboutChangesOnDisk(const QList<DiskChange>& changes) {
    QStringList lines;
    for (const DiskChange& change : changes) {
        if (change.removed)
            lines << tr("%1 was removed from the disk after the editor read it.")
                         .arg(change.fileName);
        else
            lines << tr("%1 was changed on disk at %2, after the editor read it.")
                         .arg(change.fileName,
                              QLocale().toString(change.modified, QLocale::ShortFormat));
    }
    // Standard buttons with other texts: Save stands for Overwrite and Retry for Reload. Whatever
    // else comes back counts as Cancel, which changes nothing.
    const QMessageBox::StandardButton answer = ui::showMessageBox(
        {.parent = this,
         .title = tr("Save"),
         .text = tr("%1\n\nAnother program (quilbo-data, or a second editor) may have written it. "
                    "Overwrite writes the game in the editor over it; Reload opens the files as "
                    "they are now; Cancel leaves both as they are.")
                     .arg(lines.join(u'\n')),
         .icon = QMessageBox::Warning,
         .buttons = QMessageBox::Save | QMessageBox::Retry | QMessageBox::Cancel,
         .defaultButton = QMessageBox::Cancel,
         .buttonTexts = {{QMessageBox::Save, tr("&Overwrite")},
                         {QMessageBox::Retry, tr("&Reload")}}});
    switch (answer) {
    case QMessageBox::Save:
        return DiskChoice::Overwrite;
    case QMessageBox::Retry:
        return DiskChoice::Reload;
    default:
        return DiskChoice::Cancel;
    }
}

bool MainWindow::askToSaveWithoutBackup(const QString& reason) {
    // Only an explicit Yes goes on; No is the default, so pressing Enter does not give up the
    // backup.
    return ui::showMessageBox(
               {.parent = this,
                .title = tr("Save"),
                .text = tr("The backup of the files this save replaces cannot be made: %1.\n\n"
                           "Save without a backup?")
                            .arg(reason),
                .icon = QMessageBox::Warning,
                .buttons = QMessageBox::Yes | QMessageBox::No,
                .defaultButton = QMessageBox::No}) == QMessageBox::Yes;
}

bool MainWindow::askToSaveInPlace() {
    const QString folder = QDir::toNativeSeparators(data_.dataDirectory);
    // The consent covers writing over the files in place, which a stop can leave half done; hence
    // No is the default here too.
    return ui::showMessageBox(
               {.parent = this,
                .title = tr("Save"),
                .text = tr("No new file can be made in the folder %1, so players.dat and "
                           "teams.dat cannot be replaced safely there.\n\nThe editor can write "
                           "over the two files directly, after a backup of them in %2. If the "
                           "computer or the editor stops during that save, the files can be "
                           "damaged.\n\nWrite over the files?")
                            .arg(folder,
                                 QDir::toNativeSeparators(userDataFolderFor(data_.dataDirectory))),
                .icon = QMessageBox::Warning,
                .buttons = QMessageBox::Yes | QMessageBox::No,
                .defaultButton = QMessageBox::No,
                .buttonTexts = {{QMessageBox::Yes, tr("&Write Over")}}}) == QMessageBox::Yes;
}

bool MainWindow::mayDropUnsavedChanges() {
    // Written first, so that text still only in a box makes the history unclean and is asked
    // about.
    writeBackEdits();
    if (history_.stack().isClean())
        return true;
    return ui::showMessageBox(
               {.parent = this,
                .title = tr("Reload"),
                .text = tr("Reloading opens players.dat and teams.dat as they are on disk now; "
                           "the changes made in the editor since the last save are lost.\n\n"
                           "Reload all the same?"),
                .icon = QMessageBox::Warning,
                .buttons = QMessageBox::Yes | QMessageBox::Cancel,
                .defaultButton = QMessageBox::Cancel,
                .buttonTexts = {{QMessageBox::Yes, tr("&Reload")}}}) == QMessageBox::Yes;
}

// Opens the files into a separate game first and replaces the one in use only when both could be
// read. Any failure or refusal before that point leaves the records, the history and the window as
// they were.
bool MainWindow::reloadFromDisk() {
    if (!mayDropUnsavedChanges())
        return false;
    OpenedGame opening;
    std::unique_ptr<GameData> reloaded = openGameDirectory(data_.dataDirectory, opening);
    if (!reloaded->loadReport.bothFilesOpened()) {
        ui::showCritical(this, tr("Error"),
                         gameNotReadMessage(reloaded->loadReport) +
                             tr(" The game in use was kept."));
        return false;
    }
    // Remembered now, because showFirstGroupAfterReload() empties both.
    const std::optional<int> team = shownTeam_;
    const std::optional<int> player = shownPlayer_;
    // From here until showFirstGroupAfterReload() the boxes still show the former game, so no
    // write-back may run in between. Replacing the game also clears the undo history.
    editor_.replaceGame(std::move(*reloaded));
    gameOpened(std::move(opening));
    showFirstGroupAfterReload();
    // Where the user was, when the files still hold it.
    if (team && showTeam(*team) && player)
        showPlayerOfShownTeam(*player);
    ui::showLoadWarning(this, loadWarning(data_.loadReport));
    return true;
}

QWidget* MainWindow::diskChangeNotice() const {
    return diskWatch_->shownNotice();
}

void MainWindow::checkDiskNow() {
    diskWatch_->checkNow();
}

// Takes over the stamps of the new opening together with its flags, so answers given for the
// former game end here. The records should already be those of the new game, as the disk watch
// compares them with this opening.
void MainWindow::gameOpened(OpenedGame opened) {
    opened_ = std::move(opened);
    diskWatch_->watchSoon();
}

// The restored records have not been confirmed, so the question about dropped contents may come
// again. The history is marked unsaved because no undo step leads back to the saved state.
void MainWindow::backupRestored() {
    opened_.backupBeforeNextSave = true;
    opened_.droppingConfirmed = false;
    history_.markUnsaved();
}

bool MainWindow::mayDropWhatWasNotRead() {
    if (opened_.droppingConfirmed)
        return true;
    const QStringList drops = whatSavingDrops(data_);
    // With nothing to drop the question is not marked as answered, and the next save looks again.
    if (drops.isEmpty())
        return true;
    const QMessageBox::StandardButton answer =
        ui::showMessageBox({.parent = this,
                            .title = tr("Save"),
                            .text = tr("Saving now replaces what the editor could not read when it "
                                       "opened the game:\n\n%1\n\nSave all the same?")
                                        .arg(drops.join(u'\n')),
                            .icon = QMessageBox::Warning,
                            .buttons = QMessageBox::Save | QMessageBox::Cancel,
                            .defaultButton = QMessageBox::Cancel});
    if (answer != QMessageBox::Save)
        return false;
    // Asked once for each opening of a game.
    opened_.droppingConfirmed = true;
    return true;
}

void MainWindow::showHelpMessage() {
    ui::showInformation(this, tr("Help"),
                        tr("Please read help.txt file for help on QUILBO editor."));
}

// True means the caller may go on: after Yes only if the save succeeded, after No without saving.
// Cancel and a save that failed or was called off both give false.
bool MainWindow::askToSaveFirst(const QString& title, const QString& question) {
    const QMessageBox::StandardButton answer =
        ui::showMessageBox({.parent = this,
                            .title = title,
                            .text = question,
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

// Asked at closing even when nothing has changed, as the clean state is not looked at here.
bool MainWindow::askToSaveBeforeClosing() {
    return askToSaveFirst(tr("Saving.."), tr("Do you want to update the files teams.dat and "
                                             "players.dat?"));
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

// The team chosen in the list, or 0 without a choice. It can differ from shownTeam_, for example
// after a group without teams was chosen.
int MainWindow::currentTeamNumber() const {
    const QComboBox* teamList = controls_.teamList;
    return teamList->currentIndex() >= 0 ? teamList->currentData().toInt() : 0;
}

int MainWindow::squadListSize() const {
    return controls_.squadList->count();
}

// The row in the list, or -1. Empty slots have no row, so this is not the member's slot in the
// squad.
int MainWindow::selectedMemberPosition() const {
    const QList<QListWidgetItem*> selected = controls_.squadList->selectedItems();
    return selected.isEmpty() ? -1 : controls_.squadList->row(selected.first());
}

int MainWindow::selectedMemberPlayerNumber() const {
    const QList<QListWidgetItem*> selected = controls_.squadList->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(Qt::UserRole).toInt();
}

void MainWindow::setMainWindowTitle(const QString& title) {
    // The mark of unsaved changes goes at the end; a "[*]" in a folder's name is shown as it is.
    QString marked = title;
    // Qt shows a doubled "[*]" as one plain "[*]", and a single one is the place of the mark. A
    // title a[*]b thus becomes a[*][*]b[*], of which only the last is the mark's place.
    marked.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(marked + QStringLiteral("[*]"));
}

// Unlike closing, this asks only when something is unsaved, counting what is still in the boxes.
bool MainWindow::mayOpenAnotherGame() {
    writeBackEdits();
    return history_.stack().isClean() ||
           askToSaveFirst(tr("Unsaved changes"),
                          tr("Save changes to the current game before opening "
                             "another?"));
}

// Lets another window use the undo and redo keys. Each key gets an action owned by that window,
// which triggers the menu's item; a disabled item ignores the trigger. The shortcuts are copied at
// the call, so the menus must be built before.
void MainWindow::addHistoryKeysTo(QWidget& window) {
    for (QAction* item : {menus_.undo, menus_.redo}) {
        auto* key = new QAction(&window);
        key->setShortcuts(item->shortcuts());
        key->setShortcutContext(Qt::WindowShortcut);
        connect(key, &QAction::triggered, item, &QAction::trigger);
        window.addAction(key);
    }
}

void MainWindow::undo() {
    // What is still only in the boxes becomes part of the history first and is then the step taken
    // back. Otherwise the refreshed boxes would simply lose it.
    writeBackEdits();
    history_.stack().undo();
}

void MainWindow::redo() {
    // If this records an edit, the stack drops the steps that could have been made again, and
    // redo() then does nothing.
    writeBackEdits();
    history_.stack().redo();
}

// To be called after a game has been put in place of another. It empties the shown numbers, shows
// the first group, team and member, and starts the write-back.
void MainWindow::showFirstGroupAfterReload() {
    // Nothing shown before may be written into the records now loaded.
    shownPlayer_.reset();
    shownTeam_.reset();
    selectGroup(0);
    selectTeamEntry(0);
    selectSquadMember(0);
    // Still empty when the first group has no team; the panel would otherwise keep the values of
    // the former game.
    if (!shownTeam_)
        clearTeamPanel();
    if (!shownPlayer_)
        clearPlayerSheet();
    // Started only now, when the boxes show the new records. On a running timer this begins the
    // interval anew.
    writeBackTimer_->start();
    Q_EMIT gameShown();
}

void MainWindow::showCentred() {
    // The size must be final before the window is centred, and the style has to be applied before
    // the size can be worked out.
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
