// The peers of the outside benchmark (bench_outside): plain Qt windows that do what the user sees
// the editor's windows do, opened by the same keys and clicks.
//   bench_outside_peer GAME_DIR PEER
// shows a main window of the editor's controls and menus (from the same tables, with the same
// style and fonts, but no records shown); the peer's window opens from the menu item or the
// button that opens the editor's. What a peer shows (names, findings, backups) is read before
// its main window is shown, so that its opening only builds and shows. Peers, by name:
//   find-player, find-player-keystroke, check-game, restore-backup, finder, finder-search,
//   new-player, help, options, about, undo (the line edit's own undo of what was typed),
//   help-contents, batch-edit, all-players, all-teams, save-changes-as-patch, save (the floor of a
//   crash-safe save of the pair, then the editor's message)
#include "exchange/GameCheck.h"
#include "files/Backups.h"
#include "files/GameDirectory.h"
#include "finder/FinderSearch.h"
#include "finder/PlayerFinderControls.h"
#include "info/AboutControls.h"
#include "info/HelpControls.h"
#include "main/MainWindowControls.h"
#include "model/CodeLists.h"
#include "model/Fields.h"
#include "newplayer/NewPlayerControls.h"
#include "settings/OptionsControls.h"
#include "tables/RecordTableModel.h"
#include "ui/AppStyle.h"
#include "ui/ControlTable.h"
#include "ui/RecordFields.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>
#include <utility>

using namespace quilbo;

namespace {

// What the peers show, read from the game before the main window appears.
struct PeerData {
    // Kept after reading because finderPeer looks up the club names in it when its window opens.
    std::unique_ptr<GameData> game;
    QStringList hitTexts;        // "Forename Surname (number)", one per player, for Find Player
    QStringList finderNames;     // "Surname, Forename", sorted, as the finder lists them
    QList<QStringList> findings; // file and line, record, message
    QList<QStringList> backups;  // saved, players, teams
    QString gameDirectory;
    // saveFloor writes these same bytes back, so any number of saves leaves the game's contents as
    // they were.
    QByteArray playersBytes, teamsBytes; // the two files as they are
    // The captions and the texts of All Players' and All Teams' cells, row by row.
    QStringList playerCaptions, teamCaptions;
    // Each row holds exactly one text per caption; tablePeer indexes the cells by column and
    // relies on it.
    QList<QStringList> playerCells, teamCells;
};

// The captions and cells of a table as All Players or All Teams shows them.
void readTable(const tables::RecordTableModel& records, QStringList& captions,
               QList<QStringList>& cells) {
    for (int column = 0; column < records.columnCount(); ++column)
        captions.append(records.caption(column));
    // A row is only a position in the table, while shownText wants the number of a record, so each
    // row is translated first.
    for (int row = 0; row < records.rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < records.columnCount(); ++column)
            texts.append(records.shownText(records.recordNumber(row), column));
        cells.append(texts);
    }
}

// Gathers everything in one pass: the raw bytes first, then the opened game, then the texts
// derived from it. Nothing here builds a widget, so none of this work falls into the timed opening
// of a peer's window.
PeerData readPeerData(const QString& directory) {
    PeerData data;
    data.gameDirectory = directory;
    // Each file name is paired with the member that receives its bytes, so one body serves both
    // files.
    for (auto [name, bytes] : {std::pair{"/players.dat", &data.playersBytes},
                               std::pair{"/teams.dat", &data.teamsBytes}}) {
        QFile file(directory + QLatin1String(name));
        if (file.open(QIODevice::ReadOnly))
            *bytes = file.readAll();
    }
    // The call needs it to report into; nothing below reads it again.
    OpenedGame opened;
    data.game = openGameDirectory(directory, opened);
    // Refers to the object on the heap, not to the pointer that owns it.
    const GameData& game = *data.game;
    // Player numbers start at 1 and the highest one is included. Every number in that range must
    // have a record, because the result of find is used directly.
    for (int number = 1; number <= game.highestPlayerNumber; ++number) {
        const PlayerRecord* player = game.players.find(number);
        // The first arg call fills %1 and %2 together and the second fills the marker that is
        // left, %3: forename Ann, surname Lee and number 12 give "Ann Lee (12)".
        data.hitTexts.append(
            QStringLiteral("%1 %2 (%3)").arg(player->forename, player->surname).arg(number));
        data.finderNames.append(player->surname + QStringLiteral(", ") + player->forename);
    }
    // The surname stands first in each text, so a plain sort of the strings orders them by
    // surname. Done here, it leaves the finder's search nothing to do but add them.
    data.finderNames.sort();
    {
        // The editor and the two table models serve only to produce the texts. The block ends them
        // before the findings are worked out, and only copied strings remain.
        GameEditor editor(*data.game);
        readTable(tables::PlayerTableModel(editor), data.playerCaptions, data.playerCells);
        readTable(tables::TeamTableModel(editor), data.teamCaptions, data.teamCells);
    }
    // What was noticed while loading comes first, then what the check of the records finds; the
    // list keeps that order on the screen.
    QList<datatool::Finding> findings = datatool::loadReportFindings(game.loadReport, game);
    findings += datatool::recordFindings(game);
    for (const datatool::Finding& finding : findings)
        data.findings.append(
            {QStringLiteral("%1, line %2").arg(finding.file).arg(finding.line),
             QStringLiteral("player %1 (%2)").arg(finding.number).arg(finding.name),
             finding.message});
    // The time has to stay in the first column: saveChangesAsPatchPeer takes value(0) of each row
    // to name a backup.
    for (const BackupSummary& backup : summariseBackups(directory))
        data.backups.append({backup.folder.time().toString(), QString::number(backup.players),
                             QString::number(backup.teams)});
    return data;
}

// The common start of the peers built from a control table: a dialog of fixed size, its twips
// turned into pixels, with every control of the table in it. It deletes itself when closed, so
// each opening builds a new one and no caller may keep the pointer past the close.
QDialog* tableDialog(QWidget* owner, std::span<const ui::ControlEntry> controls, int width,
                     int height) {
    auto* dialog = new QDialog(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFixedSize(ui::twipsSize(width, height));
    ui::buildControls(dialog, controls, "bench");
    return dialog;
}

QComboBox* dropDown(QDialog* dialog, const char* name) {
    return ui::control<QComboBox>(dialog, name);
}

// Expects an empty box: Qt makes the first item added to an empty box the current one, so `first`
// is what the closed box shows.
void fillWith(QComboBox* box, const QString& first, const QStringList& texts) {
    box->addItem(first);
    box->addItems(texts);
}

// Builds the finder with its lists filled and its results empty. The finder-search peer starts
// from the same dialog and adds only the search, so a change here moves both measures.
QDialog* finderPeer(QWidget* owner, const PeerData& data) {
    QDialog* dialog = tableDialog(owner, finder::kPlayerFinderControls, finder::kPlayerFinderWidth,
                                  finder::kPlayerFinderHeight);
    fillWith(dropDown(dialog, "Combo3(1)"), QStringLiteral("All Nationalities"),
             CountryList.texts());
    fillWith(dropDown(dialog, "Combo4(5)"), QStringLiteral("All Batting Types"),
             BatPositionList.texts());
    fillWith(dropDown(dialog, "Combo4(6)"), QStringLiteral("All Bowling Types"),
             BowlTypeList.texts());
    fillWith(dropDown(dialog, "Combo4(7)"), QStringLiteral("All Fielding Types"),
             FieldingPositionList.texts());
    QStringList clubs;
    // Teams are numbered from 1, and the clubs are listed in the order of those numbers.
    for (int team = 1; team <= data.game->loadedTeamCount(); ++team)
        clubs.append(data.game->teams.find(team)->name);
    fillWith(dropDown(dialog, "Combo2"), QStringLiteral("All Clubs"), clubs);
    for (const char* text : finder::kSortOrderTexts)
        dropDown(dialog, "Combo4(8)")->addItem(QString::fromLatin1(text));
    ui::PlayerFieldBoxes::find(dialog, "Combo3(0)").fillLists();
    // Both are built with the rest of the table, so they are hidden here, before the dialog is
    // shown, and never paint.
    ui::control<QWidget>(dialog, "Command4")->hide();
    ui::control<QWidget>(dialog, "Shape2")->hide();
    return dialog;
}

// Also the first window of the help peer, which opens its own dialog from a button of this one.
QDialog* newPlayerPeer(QWidget* owner) {
    QDialog* dialog =
        tableDialog(owner, newplayer::kNewPlayerWindowControls, newplayer::kNewPlayerWindowWidth,
                    newplayer::kNewPlayerWindowHeight);
    const ui::PlayerFieldBoxes fields = ui::PlayerFieldBoxes::find(dialog);
    // The lists need their items before an index is chosen: setting index 0 on an empty box
    // selects nothing.
    fields.fillLists();
    for (QComboBox* list : fields.lists)
        list->setCurrentIndex(0);
    return dialog;
}

QDialog* helpPeer(QWidget* owner) {
    QDialog* dialog = tableDialog(owner, info::kHelpWindowControls, info::kHelpWindowWidth,
                                  info::kHelpWindowHeight);
    // Fills Label3(0) to Label3(5). The Latin-1 copy of the name is a temporary that lives to the
    // end of the whole statement, so the pointer from constData stays valid during the lookup.
    for (int row = 0; row < 6; ++row)
        ui::control<QLabel>(dialog, QStringLiteral("Label3(%1)").arg(row).toLatin1().constData())
            ->setText(QStringLiteral("0 - 60"));
    return dialog;
}

// Unlike the names, findings and backups, the folders and files are read from the disk here, so
// the timed opening of this peer includes those reads.
QDialog* optionsPeer(QWidget* owner, const PeerData& data) {
    QDialog* dialog = tableDialog(owner, settings::kOptionsWindowControls,
                                  settings::kOptionsWindowWidth, settings::kOptionsWindowHeight);
    ui::control<QWidget>(dialog, "Command2")->hide();
    dropDown(dialog, "Drive1")->addItem(QStringLiteral("/"));
    auto* folders = ui::control<QListWidget>(dialog, "Dir1");
    QDir path(data.gameDirectory);
    QStringList names;
    // Walks from the game's folder up to the root, putting each name in front of the ones below
    // it. For /home/games/league it takes "league", "games" and "home", then stops as cdUp reaches
    // the root. The body runs before the test, so the game's own folder is always listed.
    do
        names.prepend(path.dirName().isEmpty() ? QStringLiteral("/") : path.dirName());
    while (path.cdUp() && !path.isRoot());
    // The walk stops on reaching the root without listing it, so it is added last and lands first:
    // "/", "home", "games", "league".
    names.prepend(QStringLiteral("/"));
    folders->addItems(names);
    // The subfolders follow the path, so the list reads from the root down to the game's folder
    // and then into it.
    folders->addItems(QDir(data.gameDirectory).entryList(QDir::Dirs | QDir::NoDotAndDotDot));
    ui::control<QListWidget>(dialog, "File1")
        ->addItems(QDir(data.gameDirectory).entryList({QStringLiteral("*.dat")}, QDir::Files));
    return dialog;
}

QDialog* aboutPeer(QWidget* owner) {
    QDialog* dialog = tableDialog(owner, info::kAboutWindowControls, info::kAboutWindowWidth,
                                  info::kAboutWindowHeight);
    // A plain square of 32 by 32 pixels takes the picture's place. The pixels of a new QPixmap are
    // undefined until it is filled.
    QPixmap icon(32, 32);
    icon.fill(Qt::darkBlue);
    ui::control<QLabel>(dialog, "Image1")->setPixmap(icon);
    return dialog;
}

// A window laid out as the editor's Find Player: a box, the hits, a status line, Close.
struct FindPlayerPeer {
    // The pointers own nothing: the dialog belongs to its owner window and the other two to the
    // dialog, so the struct can be copied freely.
    QDialog* dialog = nullptr;
    QLineEdit* box = nullptr;
    QVBoxLayout* layout = nullptr;
};
// The first half of the frame. The caller then makes its own list and hands it to
// finishFindPlayerFrame; the layout stacks its parts in the order they are added, so the box has
// to be in place before the list.
FindPlayerPeer findPlayerFrame(QWidget* owner) {
    FindPlayerPeer peer;
    peer.dialog = new QDialog(owner);
    peer.dialog->setAttribute(Qt::WA_DeleteOnClose);
    peer.box = new QLineEdit(peer.dialog);
    QAction* clear = peer.box->addAction(
        peer.box->style()->standardIcon(QStyle::SP_LineEditClearButton, nullptr, peer.box),
        QLineEdit::TrailingPosition);
    // The box starts empty, so the button starts hidden. From then on it follows the text, which
    // makes the first keystroke paint the button as well as the letter and the hits.
    clear->setVisible(false);
    QObject::connect(peer.box, &QLineEdit::textChanged, clear,
                     [clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
    peer.layout = new QVBoxLayout(peer.dialog);
    peer.layout->addWidget(peer.box);
    return peer;
}
void finishFindPlayerFrame(const FindPlayerPeer& peer, QWidget* list) {
    // Only the list has a stretch, so it takes the height that the box and the bottom row leave.
    peer.layout->addWidget(list, 1);
    // The row and its widgets are made without a parent; adding the row to the dialog's layout
    // gives them to the dialog.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Type part of a name to find the player.")));
    bottom->addStretch(1);
    bottom->addWidget(new QPushButton(QStringLiteral("Close")));
    peer.layout->addLayout(bottom);
    // The size follows the font: with an average character 8 pixels wide and a text height of 16,
    // the dialog becomes 560 by 544 pixels.
    const QFontMetrics metrics = peer.dialog->fontMetrics();
    peer.dialog->resize(metrics.averageCharWidth() * 70, metrics.height() * 34);
    // The box must have the focus for the "m" of the keystroke measure to be typed into it, since
    // that measure sends the key straight after Ctrl+F.
    peer.box->setFocus();
}

// Only the empty table with its three headers is built, since the measure of this peer ends once
// the window has painted.
QDialog* findPlayerPeer(QWidget* owner) {
    const FindPlayerPeer peer = findPlayerFrame(owner);
    auto* hits = new QTableWidget(0, 3);
    hits->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Team"), QStringLiteral("No.")});
    hits->verticalHeader()->hide();
    hits->setShowGrid(false);
    finishFindPlayerFrame(peer, hits);
    return peer.dialog;
}

// Refills the whole list on every change of the text. The connection holds `data` by reference,
// which works because main keeps it until the event loop has ended.
QDialog* findPlayerKeystrokePeer(QWidget* owner, const PeerData& data) {
    const FindPlayerPeer peer = findPlayerFrame(owner);
    auto* hits = new QListWidget;
    // Lets Qt measure one item and take its size for all, which counts when a single letter
    // matches a large part of the players.
    hits->setUniformItemSizes(true);
    QObject::connect(peer.box, &QLineEdit::textChanged, hits, [hits, &data](const QString& text) {
        hits->clear();
        // Every string contains the empty text, so without this test an emptied box would list all
        // the players.
        if (!text.isEmpty())
            hits->addItems(data.hitTexts.filter(text, Qt::CaseInsensitive));
    });
    finishFindPlayerFrame(peer, hits);
    return peer.dialog;
}

// The common body of three peers: a caption, a list with headers and a row of buttons. Each inner
// list of `rows` gives one line, its texts in the order of `headers`.
QDialog* listAndButtons(QWidget* owner, const QStringList& headers, const QList<QStringList>& rows,
                        const QString& caption, const QStringList& buttons, QSize size) {
    auto* dialog = new QDialog(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* list = new QTreeWidget;
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setHeaderLabels(headers);
    // The items are made outside the tree and handed over in one call, so the tree takes them in
    // as a single insertion. From then on it owns them.
    QList<QTreeWidgetItem*> items;
    for (const QStringList& row : rows)
        items.append(new QTreeWidgetItem(row));
    list->addTopLevelItems(items);
    // Save Changes as Patch passes no rows, and first() must not be called on an empty list.
    if (!items.isEmpty())
        list->setCurrentItem(items.first());
    auto* layout = new QVBoxLayout(dialog);
    auto* label = new QLabel(caption);
    label->setWordWrap(true);
    layout->addWidget(label);
    layout->addWidget(list, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    for (const QString& button : buttons)
        bottom->addWidget(new QPushButton(button));
    layout->addLayout(bottom);
    dialog->resize(size);
    list->setFocus();
    return dialog;
}

QDialog* checkGamePeer(QWidget* owner, const PeerData& data) {
    // The dialog does not exist yet, so the owner's font gives the measure for its size.
    const QFontMetrics metrics = owner->fontMetrics();
    return listAndButtons(
        owner, {QStringLiteral("File"), QStringLiteral("Record"), QStringLiteral("Finding")},
        data.findings, QStringLiteral("%1 findings").arg(data.findings.size()),
        {QStringLiteral("&Refresh"), QStringLiteral("Close")},
        QSize(metrics.averageCharWidth() * 130, metrics.height() * 24));
}

// Save Changes as Patch on a game as it was opened: no change to list, the origins to choose from.
QDialog* saveChangesAsPatchPeer(QWidget* owner, const PeerData& data) {
    const QFontMetrics metrics = owner->fontMetrics();
    QDialog* dialog =
        listAndButtons(owner,
                       {QStringLiteral("Record"), QStringLiteral("Field"), QStringLiteral("Before"),
                        QStringLiteral("Now")},
                       {}, QStringLiteral("No changes: the game is as it was then."),
                       {QStringLiteral("&Save\u2026"), QStringLiteral("Cancel")},
                       QSize(metrics.averageCharWidth() * 120, metrics.height() * 28));
    auto* origins = new QComboBox(dialog);
    origins->addItem(QStringLiteral("The game as it was opened"));
    // Follows the order of the backups as they were read. value(0) gives an empty text for an
    // empty row, where indexing would be out of range.
    for (const QStringList& backup : data.backups)
        origins->addItem(QStringLiteral("Backup of %1").arg(backup.value(0)));
    // The cast holds because listAndButtons installs a QVBoxLayout; another layout there needs a
    // change here. Position 0 puts the box above the caption.
    static_cast<QVBoxLayout*>(dialog->layout())->insertWidget(0, origins);
    return dialog;
}

QDialog* restoreBackupPeer(QWidget* owner, const PeerData& data) {
    return listAndButtons(
        owner, {QStringLiteral("Saved"), QStringLiteral("Players"), QStringLiteral("Teams")},
        data.backups,
        QStringLiteral("Backups of the game in %1, newest first. The chosen one is loaded into "
                       "the editor in place of the game there; nothing is written to disk until "
                       "you save.")
            .arg(data.gameDirectory),
        {QStringLiteral("OK"), QStringLiteral("Cancel")}, QSize(460, 320));
}

// What a save of the pair must do to be safe against a crash, and no more: both files written
// beside the originals and synced, a marker that both are complete, the folder synced, both put in
// place, the folder synced, the marker removed. The bytes are those the game holds now, which the
// editor writes back unchanged.
bool writeSafely(const QString& folder, const QByteArray& bytes, const QString& name) {
    const QByteArray path = QFile::encodeName(folder + u'/' + name);
    // O_TRUNC lets a file left under this name by an earlier save be written over from its start.
    const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    // A write that takes fewer bytes than asked counts as failed. The marker is written with no
    // bytes: 0 written equals 0 asked, so an empty file succeeds.
    const bool written =
        ::write(file, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
    const bool synced = ::fsync(file) == 0;
    // close stands first so that the file is closed even when the write or the sync failed; the
    // kept results decide only afterwards.
    return ::close(file) == 0 && written && synced;
}
// Syncing a file makes its contents durable but not its name. Syncing the folder does that for new
// entries and for renames, which is why saveFloor calls this once after the writes and once after
// the renames.
bool syncFolder(const QString& folder) {
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    const bool synced = handle >= 0 && ::fsync(handle) == 0;
    // A folder that was opened is closed whatever the sync returned; one that could not be opened
    // is not passed to close.
    return handle >= 0 && ::close(handle) == 0 && synced;
}
// Both names lie in the same folder, so rename puts the new file in place of the old in one step,
// and a reader finds either the one or the other.
bool renameIn(const QString& folder, const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(folder + u'/' + from).constData(),
                    QFile::encodeName(folder + u'/' + to).constData()) == 0;
}
void saveFloor(QWidget* owner, const PeerData& data) {
    const QString& folder = data.gameDirectory;
    // The chain stops at the first step that fails, so no original is replaced until both new
    // files, the marker and the folder are on the disk. After a crash between the two renames, the
    // marker and teams.dat.floor are still there to show that the new pair was complete.
    const bool saved =
        writeSafely(folder, data.playersBytes, QStringLiteral("players.dat.floor")) &&
        writeSafely(folder, data.teamsBytes, QStringLiteral("teams.dat.floor")) &&
        writeSafely(folder, {}, QStringLiteral("floor.marker")) && syncFolder(folder) &&
        renameIn(folder, QStringLiteral("players.dat.floor"), QStringLiteral("players.dat")) &&
        renameIn(folder, QStringLiteral("teams.dat.floor"), QStringLiteral("teams.dat")) &&
        syncFolder(folder) &&
        ::unlink(QFile::encodeName(folder + QStringLiteral("/floor.marker")).constData()) == 0;
    // Shown on success and failure alike, and modal: the "later save" measure sends Return to
    // close it before it presses Ctrl+S again.
    QMessageBox::information(owner, QStringLiteral("Info"),
                             saved ? QStringLiteral("Updated Player and Team data successfully")
                                   : QStringLiteral("The floor's save failed"));
}

// The help file beside the layout of Help Contents: a search row, the text, Close.
QDialog* helpContentsPeer(QWidget* owner) {
    // The path is fixed when the program is built. The file is read as the window opens, so
    // reading it is part of the time; one that cannot be opened leaves the text empty.
    QFile file(QStringLiteral(QUILBO_HELP_FILE));
    const QString text =
        file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    auto* dialog = new QDialog(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* box = new QLineEdit;
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("&Search:")));
    row->addWidget(box, 1);
    row->addWidget(new QPushButton(QStringLiteral("&Previous")));
    row->addWidget(new QPushButton(QStringLiteral("&Next")));
    row->addWidget(new QLabel);
    auto* view = new QPlainTextEdit;
    view->setReadOnly(true);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setPlainText(text);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(row);
    layout->addWidget(view, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(new QPushButton(QStringLiteral("Close")));
    layout->addLayout(bottom);
    const QFontMetrics metrics(view->font());
    dialog->resize(metrics.horizontalAdvance(QString(80, u'x')) + 40, metrics.lineSpacing() * 40);
    box->setFocus();
    return dialog;
}

// Batch Edit's layout: file buttons and the seed, the script and its errors, the blocks and the
// changes, a status line and three buttons.
QDialog* batchEditPeer(QWidget* owner) {
    auto* dialog = new QDialog(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    auto* files = new QHBoxLayout;
    // The ellipsis takes several bytes in UTF-8, so these captions go through fromUtf8; the plain
    // ASCII ones at the end of the dialog do not need it.
    for (const char* caption : {"&Open Script\u2026", "&Recent Scripts", "&Save Script\u2026"})
        files->addWidget(new QPushButton(QString::fromUtf8(caption)));
    files->addStretch(1);
    files->addWidget(new QLabel(QStringLiteral("S&eed:")));
    files->addWidget(new QLineEdit);
    files->addWidget(new QPushButton(QStringLiteral("&New Seed")));
    layout->addLayout(files);
    auto* script = new QPlainTextEdit;
    script->setPlaceholderText(QStringLiteral("# every England batsman of 40 or more gets 3 more"));
    layout->addWidget(new QLabel(QStringLiteral("Scrip&t:")));
    // The script, the errors, the blocks and the changes share the height as 3 : 1 : 1 : 3, so 800
    // pixels among them split into about 300, 100, 100 and 300.
    layout->addWidget(script, 3);
    layout->addWidget(new QListWidget, 1);
    layout->addWidget(new QLabel(QStringLiteral("Blocks:")));
    layout->addWidget(new QListWidget, 1);
    layout->addWidget(new QLabel(QStringLiteral("Changes:")));
    auto* changes = new QTableWidget(0, 4);
    changes->setHorizontalHeaderLabels({QStringLiteral("Record"), QStringLiteral("Field"),
                                        QStringLiteral("Old"), QStringLiteral("New")});
    layout->addWidget(changes, 3);
    auto* end = new QHBoxLayout;
    // The empty status label takes the spare width and so keeps the buttons at the right edge.
    end->addWidget(new QLabel, 1);
    for (const char* caption : {"&Preview", "&Apply", "Close"})
        end->addWidget(new QPushButton(QString::fromLatin1(caption)));
    layout->addLayout(end);
    const QFontMetrics metrics = dialog->fontMetrics();
    dialog->resize(metrics.averageCharWidth() * 125, metrics.height() * 52);
    script->setFocus();
    return dialog;
}

// All Players' or All Teams' layout: the search and the count, a box per column, the table of
// every record sorted and filtered by Qt's own proxy, and three buttons.
QDialog* tablePeer(QWidget* owner, const QStringList& captions, const QList<QStringList>& cells) {
    auto* dialog = new QDialog(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The model is filled before a view is attached, so no view has to follow the single
    // insertions. The dialog is the parent of this model and of the proxy, and both go when it
    // closes.
    auto* items = new QStandardItemModel(int(cells.size()), int(captions.size()), dialog);
    items->setHorizontalHeaderLabels(captions);
    for (int row = 0; row < cells.size(); ++row) {
        // Safe to index by caption because readTable runs over the same columns for the captions
        // and for every row.
        for (int column = 0; column < captions.size(); ++column)
            items->setItem(row, column, new QStandardItem(cells[row][column]));
    }
    auto* rows = new QSortFilterProxyModel(dialog);
    rows->setSourceModel(items);
    auto* layout = new QVBoxLayout(dialog);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Search:")));
    top->addWidget(new QLineEdit, 1);
    // One arg call fills both places of %1: 500 rows give "500 of 500 players".
    top->addWidget(new QLabel(QStringLiteral("%1 of %1 players").arg(cells.size())));
    layout->addLayout(top);
    auto* filters = new QHBoxLayout;
    for (qsizetype column = 0; column < captions.size(); ++column)
        filters->addWidget(new QLineEdit);
    layout->addLayout(filters);
    auto* table = new QTableView;
    table->setModel(rows);
    // Turning sorting on sorts at once by the header's current column, so it comes after setModel,
    // when there are rows to sort. That sort is part of the opening being timed.
    table->setSortingEnabled(true);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    layout->addWidget(table, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QPushButton(QStringLiteral("&Columns")));
    bottom->addWidget(new QPushButton(QStringLiteral("&Export Rows\u2026")));
    bottom->addStretch(1);
    bottom->addWidget(new QPushButton(QStringLiteral("Close")));
    layout->addLayout(bottom);
    // Nine tenths of the screen's width, and 48 text heights but at most eight tenths of its
    // height. With a text height of 16, 16 * 8 * 30 / 5 = 768: a screen with 1080 free lines
    // allows 864 and keeps 768, one with 800 cuts it to 640.
    const QRect room = owner->screen()->availableGeometry();
    dialog->resize(room.width() * 9 / 10,
                   std::min(room.height() * 8 / 10, table->fontMetrics().height() * 8 * 30 / 5));
    table->setFocus();
    return dialog;
}

// Shows the dialog as the editor shows its window of that kind: modal or beside the main window.
void open(QDialog* dialog, bool modal) {
    if (modal) {
        // Runs its own event loop and returns only when the dialog is closed. The dialog is
        // deleted then, so callers connect everything beforehand and do not touch it afterwards.
        dialog->exec();
    } else {
        // Returns at once; the dialog lives on in the main event loop.
        dialog->show();
        dialog->activateWindow();
    }
}

struct Peer {
    const char* name;
    const char* trigger; // the objectName of the menu item or main-window button that opens it
    // Empty for a peer that needs no window beyond the main one; main tests for that before it
    // connects the trigger.
    std::function<void(QWidget* owner, const PeerData& data)> open;
};

// Built once, at the first call, and kept to the end of the process, so main may hold a pointer to
// an entry.
const std::vector<Peer>& peers() {
    static const std::vector<Peer> table = {
        {"find-player", "findPlayer",
         [](QWidget* o, const PeerData&) { open(findPlayerPeer(o), false); }},
        {"find-player-keystroke", "findPlayer",
         [](QWidget* o, const PeerData& d) { open(findPlayerKeystrokePeer(o, d), false); }},
        {"check-game", "checkGame",
         [](QWidget* o, const PeerData& d) { open(checkGamePeer(o, d), false); }},
        {"restore-backup", "restoreBackup",
         [](QWidget* o, const PeerData& d) { open(restoreBackupPeer(o, d), true); }},
        {"finder", "Command1", [](QWidget* o, const PeerData& d) { open(finderPeer(o, d), true); }},
        {"finder-search", "Command1",
         [](QWidget* o, const PeerData& d) {
             // The finder itself, with a search button that lists every prepared name whatever the
             // boxes say, as the measure searches All Clubs.
             QDialog* dialog = finderPeer(o, d);
             auto* results = ui::control<QListWidget>(dialog, "List1");
             results->setUniformItemSizes(true);
             QObject::connect(ui::control<QPushButton>(dialog, "Command3"), &QPushButton::clicked,
                              results, [results, &d] {
                                  // Without the clear, a second click would add all the names
                                  // again.
                                  results->clear();
                                  results->addItems(d.finderNames);
                              });
             open(dialog, true);
         }},
        {"new-player", "Command3",
         [](QWidget* o, const PeerData&) { open(newPlayerPeer(o), true); }},
        {"help", "Command3",
         [](QWidget* o, const PeerData&) {
             // Two windows deep, like the steps of the measure: Command3 of the main window opens
             // New Player, and Command3 there opens the help. The help dialog is owned by New
             // Player, so it opens on top of it.
             QDialog* dialog = newPlayerPeer(o);
             QObject::connect(ui::control<QPushButton>(dialog, "Command3"), &QPushButton::clicked,
                              dialog, [dialog] { open(helpPeer(dialog), true); });
             open(dialog, true);
         }},
        {"options", "opt", [](QWidget* o, const PeerData& d) { open(optionsPeer(o, d), true); }},
        {"about", "abt", [](QWidget* o, const PeerData&) { open(aboutPeer(o), true); }},
        {"undo", "", nullptr},
        {"save", "updf", saveFloor},
        {"batch-edit", "batchEdit",
         [](QWidget* o, const PeerData&) { open(batchEditPeer(o), false); }},
        {"help-contents", "helpContents",
         [](QWidget* o, const PeerData&) { open(helpContentsPeer(o), false); }},
        {"save-changes-as-patch", "saveChangesAsPatch",
         [](QWidget* o, const PeerData& d) { open(saveChangesAsPatchPeer(o, d), true); }},
        {"all-players", "allPlayers",
         [](QWidget* o, const PeerData& d) {
             open(tablePeer(o, d.playerCaptions, d.playerCells), false);
         }},
        {"all-teams", "allTeams",
         [](QWidget* o, const PeerData& d) {
             open(tablePeer(o, d.teamCaptions, d.teamCells), false);
         }},
    };
    return table;
}

// The editor's main window as the peers' owner: its menus and controls, no records.
class PeerMainWindow : public QMainWindow {
public:
    // Builds the controls and menus from the tables. It connects no action; the one that opens the
    // peer is connected later through openOn.
    PeerMainWindow() {
        auto* client = new QWidget(this);
        client->setFixedSize(
            ui::twipsSize(mainwindow::kMainWindowWidth, mainwindow::kMainWindowHeight));
        ui::buildControls(client, mainwindow::kMainWindowControls, "bench");
        // The text that the undo measure replaces: Ctrl+A and "5" turn "45" into "5", and Ctrl+Z
        // brings "45" back. setText clears the undo history, so the typed edit is all there is to
        // undo.
        ui::control<QLineEdit>(client, "Text1(1)")->setText(QStringLiteral("45"));
        ui::control<QWidget>(client, "Label3")->hide();
        setCentralWidget(client);
        for (const mainwindow::MenuTable& table : mainwindow::kMenus) {
            QMenu* menu = menuBar()->addMenu(QString::fromUtf8(table.menu.caption));
            for (const mainwindow::MenuEntry& item : table.items) {
                // Submenus are tested first and get a caption but no items. An entry that is
                // neither a submenu nor an action becomes a separator.
                if (item.submenu) {
                    menu->addMenu(QString::fromUtf8(item.caption));
                } else if (item.action) {
                    QAction* action = menu->addAction(QString::fromUtf8(item.caption));
                    // openOn finds the action by this name, so the triggers in the table of peers
                    // must match the names in the menu tables.
                    action->setObjectName(QString::fromLatin1(item.name));
                    // The table separates the shortcuts of one item with "|", while Qt's list
                    // parser expects "; ": "Ctrl+F|F3" becomes "Ctrl+F; F3" and gives two
                    // shortcuts.
                    action->setShortcuts(QKeySequence::listFromString(
                        QString::fromLatin1(item.shortcuts).replace(u'|', QStringLiteral("; "))));
                } else {
                    menu->addSeparator();
                }
            }
        }
        // Ties the window to the size its contents ask for, so it cannot be resized.
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        ui::control<QWidget>(client, "List1")->setFocus();
    }

    // Runs `open` when the menu item or button of that name is chosen.
    void openOn(const char* trigger, std::function<void()> open) {
        // Menu items are looked up first, then the buttons of the client area. A name that matches
        // neither connects nothing.
        const QString name = QString::fromLatin1(trigger);
        if (auto* action = findChild<QAction*>(name))
            connect(action, &QAction::triggered, this, open);
        else if (auto* button = centralWidget()->findChild<QPushButton*>(name))
            connect(button, &QPushButton::clicked, this, open);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    // Created before the arguments are counted, because Qt takes its own options out of argc and
    // argv.
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_outside_peer GAME_DIR PEER\n");
        return 2;
    }
    const QString chosen = QString::fromLocal8Bit(argv[2]);
    const Peer* peer = nullptr;
    for (const Peer& candidate : peers())
        if (chosen == QLatin1String(candidate.name))
            peer = &candidate;
    if (!peer) {
        std::fprintf(stderr, "bench_outside_peer: no peer named %s\n", argv[2]);
        return 2;
    }
    // Set before any widget exists, so the controls are built and measured with the final style
    // and fonts.
    ui::applyApplicationStyle(app);
    ui::fetchIconsShownSoon(); // as the editor does once its window is shown
    // Declared before the window and therefore destroyed after it: the connections and some of the
    // dialogs refer to it.
    const PeerData data = readPeerData(QString::fromLocal8Bit(argv[1]));
    PeerMainWindow window;
    if (peer->open)
        window.openOn(peer->trigger, [peer, &window, &data] { peer->open(&window, data); });
    // The window takes its final size before it is centred, or the centre would be worked out from
    // another one.
    window.adjustSize();
    if (const QScreen* screen = window.screen()) {
        // On a free area of 1920 by 1080 pixels starting at 0, 0, a window of 800 by 600 gets its
        // corner at 560, 240.
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
    // bench_outside ends each process with SIGTERM while this loop is running, so no work that a
    // measure depends on may be placed after it.
    return app.exec();
}
