/*
 * A window for writing, trying out and applying batch scripts. A run parses the script text and
 * computes its changes with the seed; preview() shows the outcome, and apply() runs the script
 * again and hands the changed records to the editor as one undoable step. previewIsCurrent_ ties
 * the two together: a good preview sets it, and an edit of the script, the seed or the game clears
 * it, so that apply() previews first. Whatever replaces the script at the user's request goes
 * through maySetScriptAside(), and the text is kept in the settings as a draft when the window
 * hides or the program ends.
 */
#include "BatchEditWindow.h"

#include "BatchChangeModel.h"
#include "ScriptEditor.h"
#include "files/RegularFile.h"
#include "ui/DialogButtons.h"
#include "ui/Feedback.h"
#include "ui/RecentMenu.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <set>

namespace quilbo::batch {

using datatool::BatchError;
using datatool::BatchRun;
using datatool::RecordKind;

namespace {

constexpr int kRecentScriptsKept = 8;
// A script is a few lines; a file much larger is not one.
constexpr qint64 kLargestScript = 16 * 1024 * 1024;

// The three draft keys belong together: keepDraft() writes them and the constructor reads them
// back.
const QString kRecentScriptsKey = QStringLiteral("recentBatchScripts");
const QString kDraftKey = QStringLiteral("batchEdit/script");
const QString kDraftPathKey = QStringLiteral("batchEdit/scriptPath");
const QString kDraftModifiedKey = QStringLiteral("batchEdit/scriptModified");

// One has a text of its own; other counts, 0 among them, take the plural, as in "0 changes".
QString changesText(int count) {
    return count == 1 ? BatchEditWindow::tr("1 change")
                      : BatchEditWindow::tr("%1 changes").arg(count);
}
QString recordsText(int count) {
    return count == 1 ? BatchEditWindow::tr("1 record")
                      : BatchEditWindow::tr("%1 records").arg(count);
}
QString errorsText(int count) {
    return count == 1 ? BatchEditWindow::tr("an error")
                      : BatchEditWindow::tr("%1 errors").arg(count);
}

QLabel* labelFor(QWidget* control, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(control); // which names the control for a screen reader too
    return label;
}

} // namespace

// The editor and the settings must outlive the window: its signals, its runs and keepDraft() go on
// using them after the constructor has returned.
BatchEditWindow::BatchEditWindow(GameEditor& editor, QSettings& settings, ui::RecordJumps jumps,
                                 QWidget* owner)
    : QDialog(owner), editor_(editor), data_(editor.data()), settings_(settings),
      recentScripts_(settings, kRecentScriptsKey, kRecentScriptsKept), jumps_(std::move(jumps)) {
    setObjectName(QStringLiteral("batchEditWindow"));
    setModal(false);
    setSizeGripEnabled(true);

    auto* openButton = new QPushButton(tr("&Open Script\u2026"), this);
    openButton->setObjectName(QStringLiteral("openScript"));
    recent_ = new QPushButton(tr("&Recent Scripts"), this);
    recent_->setObjectName(QStringLiteral("recentScripts"));
    recentMenu_ = new QMenu(recent_);
    recent_->setMenu(recentMenu_);
    auto* saveButton = new QPushButton(tr("&Save Script\u2026"), this);
    saveButton->setObjectName(QStringLiteral("saveScript"));
    seed_ = new QLineEdit(this);
    seed_->setObjectName(QStringLiteral("seed"));
    // Twenty digits are as many as the largest seed, 18446744073709551615, has. The validator
    // still lets through an empty field and larger numbers of twenty digits, so seed() has to
    // check again.
    seed_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,20}")), seed_));
    seed_->setToolTip(tr("The random numbers of random A..B follow the seed: the same seed and "
                         "script on the same game give the same result"));
    seed_->setMaximumWidth(seed_->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 24);
    auto* newSeed = new QPushButton(tr("&New Seed"), this);
    newSeed->setObjectName(QStringLiteral("newSeed"));

    script_ = new ScriptEditor(this);
    script_->setObjectName(QStringLiteral("script"));
    script_->setPlaceholderText(tr("# every England batsman of 40 or more gets 3 more\n"
                                   "players where nationality = England and batSkill >= 40\n"
                                   "    batSkill += 3 within range\n"
                                   "teams where wealth < 20\n"
                                   "    wealth = 20"));
    errors_ = new QListWidget(this);
    errors_->setObjectName(QStringLiteral("errors"));
    errors_->setAccessibleName(tr("Errors"));
    errors_->setVisible(false);
    // A message names many fields at times: it wraps rather than scrolls out of sight.
    errors_->setWordWrap(true);
    errors_->setResizeMode(QListView::Adjust);
    errors_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    blocks_ = new QListWidget(this);
    blocks_->setObjectName(QStringLiteral("blocks"));
    changes_ = new BatchChangeModel(this);
    sortedChanges_ = new QSortFilterProxyModel(this);
    sortedChanges_->setSourceModel(changes_);
    // The proxy asks the model for this role instead of the displayed text, which lets the Record
    // column sort by number.
    sortedChanges_->setSortRole(BatchChangeModel::kSortRole);
    changeTable_ = new QTableView(this);
    changeTable_->setObjectName(QStringLiteral("changes"));
    changeTable_->setModel(sortedChanges_);
    changeTable_->setSortingEnabled(true);
    changeTable_->sortByColumn(BatchChangeModel::RecordColumn, Qt::AscendingOrder);
    changeTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    changeTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    changeTable_->setWordWrap(false);
    changeTable_->verticalHeader()->hide();
    const QFontMetrics metrics = fontMetrics();
    changeTable_->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    QHeaderView* header = changeTable_->horizontalHeader();
    header->resizeSection(
        BatchChangeModel::RecordColumn,
        metrics.horizontalAdvance(QStringLiteral("player 0000 (Marlow Pencroft)")) + 24);
    header->resizeSection(BatchChangeModel::FieldColumn,
                          metrics.horizontalAdvance(QStringLiteral("fieldingPosition")) + 24);
    header->resizeSection(BatchChangeModel::OldColumn,
                          metrics.horizontalAdvance(QStringLiteral("21 (E&C Africa)")) + 24);
    header->setStretchLastSection(true);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    status_->setText(tr("Write a script, or open one; Preview shows what it changes."));

    auto* buttons = new QDialogButtonBox(this);
    // Buttons of the action role neither accept nor reject the dialog, so the window stays open
    // after Preview and Apply.
    QPushButton* previewButton = buttons->addButton(tr("&Preview"), QDialogButtonBox::ActionRole);
    previewButton->setObjectName(QStringLiteral("preview"));
    QPushButton* applyButton = buttons->addButton(tr("&Apply"), QDialogButtonBox::ActionRole);
    applyButton->setObjectName(QStringLiteral("apply"));
    QPushButton* close = ui::addPlainButton(*buttons, QDialogButtonBox::Close);
    // Enter belongs to the script and the lists, never to a button.
    for (QPushButton* button :
         {openButton, recent_, saveButton, newSeed, previewButton, applyButton, close})
        button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    auto* files = new QHBoxLayout;
    files->addWidget(openButton);
    files->addWidget(recent_);
    files->addWidget(saveButton);
    files->addStretch(1);
    files->addWidget(labelFor(seed_, tr("S&eed:"), this));
    files->addWidget(seed_);
    files->addWidget(newSeed);
    layout->addLayout(files);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    auto* top = new QWidget(splitter);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(labelFor(script_, tr("Scrip&t:"), top));
    topLayout->addWidget(script_, 3);
    topLayout->addWidget(errors_, 1);
    auto* bottom = new QWidget(splitter);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    // Captions of the two lists; a screen reader names the lists by their own names, since an
    // item view takes none from a label.
    blocks_->setAccessibleName(tr("Blocks"));
    changeTable_->setAccessibleName(tr("Changes"));
    bottomLayout->addWidget(new QLabel(tr("Blocks:"), bottom));
    // A few blocks a script: room for six lines, then the list scrolls.
    blocks_->setMaximumHeight(metrics.height() * 6 + 2 * blocks_->frameWidth() + 4);
    bottomLayout->addWidget(blocks_);
    bottomLayout->addWidget(new QLabel(tr("Changes:"), bottom));
    bottomLayout->addWidget(changeTable_, 1);
    splitter->addWidget(top);
    splitter->addWidget(bottom);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto* end = new QHBoxLayout;
    end->addWidget(status_, 1);
    end->addWidget(buttons);
    layout->addLayout(end);
    resize(metrics.averageCharWidth() * 125, metrics.height() * 52);

    connect(openButton, &QPushButton::clicked, this, &BatchEditWindow::chooseAndOpenScript);
    connect(saveButton, &QPushButton::clicked, this, &BatchEditWindow::chooseAndSaveScript);
    // The menu is filled each time it is about to open, so it shows the list as it is by then.
    connect(recentMenu_, &QMenu::aboutToShow, this, &BatchEditWindow::fillRecentScripts);
    connect(newSeed, &QPushButton::clicked, this, [this] { setSeed(datatool::newBatchSeed()); });
    connect(previewButton, &QPushButton::clicked, this, &BatchEditWindow::preview);
    connect(applyButton, &QPushButton::clicked, this, &BatchEditWindow::apply);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // showRun() has put the line in the first user role and the column in the next one; both go to
    // the script editor as they are.
    connect(errors_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        script_->goTo(item->data(Qt::UserRole).toInt(), item->data(Qt::UserRole + 1).toInt());
        script_->setFocus(Qt::OtherFocusReason);
    });
    // A click is passed on as an activation, so one click leads to the error just as the keyboard
    // does.
    connect(errors_, &QListWidget::itemClicked, errors_, &QListWidget::itemActivated);
    connect(changeTable_, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { showRecordOfRow(index.row()); });
    connect(script_, &QPlainTextEdit::textChanged, this, &BatchEditWindow::previewIsOutOfDate);
    connect(script_->document(), &QTextDocument::modificationChanged, this,
            &BatchEditWindow::updateTitle);
    connect(seed_, &QLineEdit::textChanged, this, &BatchEditWindow::previewIsOutOfDate);
    connect(&editor_, &GameEditor::recordsChanged, this, &BatchEditWindow::previewIsOutOfDate);
    connect(&editor_, &GameEditor::gameReplaced, this, &BatchEditWindow::previewIsOutOfDate);
    // Kept while the settings are sure to be there: the program's end may come before the
    // window is hidden.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &BatchEditWindow::keepDraft);

    // The script of the last session, as it was left.
    script_->setPlainText(settings_.value(kDraftKey).toString());
    scriptPath_ = settings_.value(kDraftPathKey).toString();
    // Set after the text, since putting text into the editor sets the document's modified state as
    // well. With the old state back, a draft with unsaved changes still brings up the question
    // before it is replaced.
    script_->document()->setModified(settings_.value(kDraftModifiedKey).toBool());
    setSeed(datatool::newBatchSeed());
    // The restored script has not been run in this session, so an Apply straight away previews
    // first.
    previewIsCurrent_ = false;
    updateTitle();
}

BatchEditWindow::~BatchEditWindow() = default;

// Serves a hidden window and one already open behind others: show() does nothing for a visible
// window, and the next two calls bring it to the front.
void BatchEditWindow::showForEditing() {
    show();
    raise();
    activateWindow();
    script_->setFocus(Qt::ActiveWindowFocusReason);
}

// Starts a new script whose where clause lists the given players. The window is shown first, so
// that the question about an unsaved script appears over the script it is about. When the user
// cancels, or the saving fails, the old script stays and the result is false.
bool BatchEditWindow::openOnPlayers(QList<int> numbers) {
    showForEditing();
    if (!maySetScriptAside())
        return false;
    // Sorted first because std::unique drops only neighbouring duplicates: 7, 3, 7 becomes 3, 7, 7
    // and then 3, 7. The count in the comment line is taken after this and so matches the list.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QStringList listed;
    for (int number : numbers)
        listed.append(QString::number(number));
    const QString comment = numbers.size() == 1
                                ? tr("# the player shown in the table")
                                : tr("# the %1 players shown in the table").arg(numbers.size());
    setScriptText(comment + QStringLiteral("\nplayers where number in (%1)\n    ")
                                .arg(listed.join(QStringLiteral(", "))));
    // The new script has no file yet. If the old path stayed, saving from the question in
    // maySetScriptAside() would overwrite the previous script.
    scriptPath_.clear();
    updateTitle();
    script_->goTo(3, 5);
    return true;
}

QString BatchEditWindow::scriptText() const {
    return script_->toPlainText();
}

// Replaces the text without asking, so callers check maySetScriptAside() first. The new text
// counts as unmodified, and the error marks and list go because their lines and columns belonged
// to the old text.
void BatchEditWindow::setScriptText(const QString& text) {
    script_->setPlainText(text);
    script_->document()->setModified(false);
    script_->markErrors({});
    errors_->clear();
    errors_->setVisible(false);
}

// Empty when the field holds no number that fits 64 bits. 0 is a valid seed, while
// 18446744073709551616, one above the largest, passes the validator but fails here.
std::optional<quint64> BatchEditWindow::seed() const {
    bool ok = false;
    const quint64 value = seed_->text().toULongLong(&ok);
    return ok ? std::optional<quint64>(value) : std::nullopt;
}

void BatchEditWindow::setSeed(quint64 seed) {
    seed_->setText(QString::number(seed));
}

// Runs the script and shows the outcome without passing anything to the editor. False means either
// a bad seed, which has been reported in a message box, or errors in the script, which are listed
// in the window; apply() tells the two apart.
bool BatchEditWindow::preview() {
    const std::optional<quint64> chosen = seed();
    if (!chosen) {
        ui::showWarning(this, tr("Batch Edit"),
                        tr("The seed must be a whole number from 0 to %1. Nothing was changed.")
                            .arg(std::numeric_limits<quint64>::max()));
        seed_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const BatchRun run =
        datatool::runBatchScript(datatool::parseBatchScript(scriptText()), data_, *chosen);
    showRun(run);
    // A script that runs without errors but changes nothing counts as a current preview too.
    previewIsCurrent_ = run.ok();
    return run.ok();
}

// Applies what the preview shows, making that preview first if it is missing or out of date. Past
// this check the seed is sure to have a value: a current preview needed one, and any edit of the
// field clears previewIsCurrent_. True only when records were handed to the editor.
bool BatchEditWindow::apply() {
    if (!previewIsCurrent_ && !preview()) {
        // With a bad seed preview() has already shown its own message, so this one is kept for
        // errors in the script.
        if (seed())
            ui::showWarning(this, tr("Batch Edit"),
                            tr("The script was not applied: it has %1, marked in it and listed "
                               "under it. Nothing was changed.")
                                .arg(errorsText(errors_->count())));
        return false;
    }
    // Run again on the records as they are, which the preview shows: the same changes.
    const BatchRun run =
        datatool::runBatchScript(datatool::parseBatchScript(scriptText()), data_, *seed());
    const int count = int(run.changes.changes.size());
    // Stopping here keeps a step that changes nothing out of the editor.
    if (!run.ok() || count == 0) {
        status_->setText(tr("The script changes nothing; nothing was applied."));
        return false;
    }
    RecordChanges changes;
    // Changes come one for each field, but the editor takes whole records. The set lets each
    // record through once.
    std::set<std::pair<RecordKind, int>> records;
    for (const datatool::FieldChange& change : run.changes.changes) {
        // If player 12 has two changed fields, the first change adds the player as the run left
        // him, with both new values, and the second is skipped here. The texts then speak of 2
        // changes in 1 record.
        if (!records.insert({change.record, change.number}).second)
            continue;
        if (change.record == RecordKind::Player)
            changes.players.push_back(*run.result->players.find(change.number));
        else
            changes.teams.push_back(*run.result->teams.find(change.number));
    }
    editor_.changeRecords(changes, count == 1 ? tr("Batch edit: 1 change")
                                              : tr("Batch edit: %1 changes").arg(count));
    // Written after the records are changed: the editor's recordsChanged signal leads to
    // previewIsOutOfDate(), whose text would otherwise replace this one.
    status_->setText(tr("Applied %1 in %2 as one step; Edit > Undo takes it back.")
                         .arg(changesText(count), recordsText(int(records.size()))));
    return true;
}

// Fills the error list, the blocks and the change table from one run, good or failed, so that they
// all describe the same run. It leaves previewIsCurrent_ to the caller.
void BatchEditWindow::showRun(const BatchRun& run) {
    script_->markErrors(run.errors);
    errors_->clear();
    for (const BatchError& error : run.errors) {
        // Giving the list as parent adds the item to it and makes the list its owner; the clear()
        // above deletes the items of the previous run.
        auto* item = new QListWidgetItem(
            tr("Line %1, column %2: %3").arg(error.line).arg(error.column).arg(error.message),
            errors_);
        item->setToolTip(item->text());
        item->setData(Qt::UserRole, error.line);
        item->setData(Qt::UserRole + 1, error.column);
    }
    errors_->setVisible(!run.errors.isEmpty());
    blocks_->clear();
    for (const datatool::BatchBlockResult& block : run.blocks) {
        const bool players = block.block.record == RecordKind::Player;
        QString matched;
        if (block.matched == 0)
            matched = players ? tr("matched no player") : tr("matched no team");
        else if (block.matched == 1)
            matched = players ? tr("matched 1 player") : tr("matched 1 team");
        else
            matched =
                (players ? tr("matched %1 players") : tr("matched %1 teams")).arg(block.matched);
        auto* item = new QListWidgetItem(
            tr("Line %1: %2 \u2014 %3").arg(block.block.line).arg(block.block.header, matched),
            blocks_);
        item->setToolTip(item->text());
    }
    changes_->showRun(run);
    changeTable_->scrollToTop();

    // The first number counts changed fields, the second the records they are in, so three fields
    // of one player read "3 changes in 1 record".
    const int count = int(run.changes.changes.size());
    const int records = run.changedRecordCount();
    if (!run.ok())
        status_->setText(tr("The script has %1, marked in it and listed under it. Nothing was "
                            "changed.")
                             .arg(errorsText(int(run.errors.size()))));
    else if (count == 0)
        status_->setText(tr("The script changes nothing."));
    else
        status_->setText(tr("%1 in %2. Apply makes them one step that Edit > Undo takes back.")
                             .arg(changesText(count), recordsText(records)));
}

// Does nothing unless a good preview is showing. So typing after a failed run leaves its error
// text in the status line, and of a series of edits only the first rewrites the status.
void BatchEditWindow::previewIsOutOfDate() {
    if (!previewIsCurrent_)
        return;
    previewIsCurrent_ = false;
    status_->setText(tr("The script, the seed or the game has changed since the preview; Apply "
                        "previews again first."));
}

void BatchEditWindow::showRecordOfRow(int row) {
    if (row < 0)
        return;
    // The row is one of the sorted table, while the model keeps the order of the run, so it must
    // be mapped back. With another sorting, row 0 of the table may be row 5 of the model, and an
    // unmapped row would open the wrong record.
    const BatchChangeModel::Row& change =
        changes_->row(sortedChanges_->mapToSource(sortedChanges_->index(row, 0)).row());
    if (change.record == RecordKind::Player)
        jumps_.showPlayer(change.number);
    else
        ui::showTeamOrTellWhy(this, tr("Batch Edit"), jumps_, data_, change.number);
}

void BatchEditWindow::chooseAndOpenScript() {
    // Asked before the file dialog, so a user who cancels here is not made to choose a file first.
    if (!maySetScriptAside())
        return;
    ui::FileDialogRequest request;
    request.parent = this;
    request.purpose = ui::FileDialogRequest::Purpose::Open;
    request.title = tr("Open Script");
    request.startPath = scriptPath_.isEmpty() ? QDir::homePath() : scriptPath_;
    request.nameFilters = {
        tr("Batch scripts (*.%1)").arg(QLatin1String(datatool::kBatchScriptSuffix)),
        tr("All files (*)")};
    const QString path = ui::chooseFile(request);
    if (!path.isEmpty())
        openScript(path);
}

// Reads and decodes the file completely before it touches the window, which is why a refusal can
// promise that the script is as it was. It does not ask about unsaved changes; its callers have
// done that.
bool BatchEditWindow::openScript(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    // Returns false so that each failed check can report and leave in one statement.
    const auto refuse = [this, &shown](const QString& why) {
        ui::showCritical(this, tr("Open Script"),
                         tr("%1 could not be opened: %2. The script in the window is as it was.")
                             .arg(shown, why));
        return false;
    };
    const FileRead read = readRegularFile(path, kLargestScript);
    // Told apart from other read errors to name the limit: shifting by 20 bits turns the bytes
    // into megabytes, here 16.
    if (read.problem == FileRead::Problem::TooLarge)
        return refuse(
            tr("it is larger than %1 MB, far more than a script").arg(kLargestScript >> 20));
    if (!read.ok())
        return refuse(read.error);
    const datatool::BatchScriptText decoded = datatool::decodeBatchScript(read.bytes);
    if (decoded.error)
        return refuse(tr("line %1, column %2: %3")
                          .arg(decoded.error->line)
                          .arg(decoded.error->column)
                          .arg(decoded.error->message));
    // The text comes first, because replacing it may set off previewIsOutOfDate(), which writes to
    // the status line; the text about the opened file has to come after that. The title is updated
    // by hand, as a new path sends no signal.
    setScriptText(decoded.text);
    scriptPath_ = path;
    recentScripts_.used(path);
    updateTitle();
    status_->setText(tr("Opened %1; Preview shows what it changes.").arg(shown));
    return true;
}

bool BatchEditWindow::chooseAndSaveScript() {
    ui::FileDialogRequest request;
    request.parent = this;
    request.purpose = ui::FileDialogRequest::Purpose::Save;
    request.title = tr("Save Script");
    request.startPath =
        scriptPath_.isEmpty()
            ? QDir::home().filePath(
                  QStringLiteral("changes.%1").arg(QLatin1String(datatool::kBatchScriptSuffix)))
            : scriptPath_;
    request.nameFilters = {
        tr("Batch scripts (*.%1)").arg(QLatin1String(datatool::kBatchScriptSuffix)),
        tr("All files (*)")};
    request.defaultSuffix = QLatin1String(datatool::kBatchScriptSuffix);
    const QString path = ui::chooseFile(request);
    // An empty path means that the dialog was cancelled, which counts as not saved, so
    // maySetScriptAside() then keeps the script.
    return !path.isEmpty() && saveScript(path);
}

bool BatchEditWindow::saveScript(const QString& path) {
    // The function returns the reason for a failure, empty on success. On failure the path, the
    // modified state and the recent scripts stay as they were, so the script still counts as
    // unsaved.
    if (const QString reason = writeFileReplacing(path, scriptText().toUtf8()); !reason.isEmpty()) {
        ui::showCritical(this, tr("Save Script"),
                         tr("%1 could not be saved: %2. The script is still in the window, not "
                            "saved.")
                             .arg(QDir::toNativeSeparators(path), reason));
        return false;
    }
    scriptPath_ = path;
    script_->document()->setModified(false);
    recentScripts_.used(path);
    updateTitle();
    status_->setText(tr("Saved %1.").arg(QDir::toNativeSeparators(path)));
    return true;
}

void BatchEditWindow::fillRecentScripts() {
    ui::fillRecentMenu(*recentMenu_, recentScripts_.paths(), tr("No recent scripts"),
                       QStringLiteral("recentScript"), this, [this](const QString& path) {
                           if (!maySetScriptAside())
                               return;
                           // A path is forgotten only when its file is gone. A file that exists
                           // but was refused, for its size or its content, stays in the list,
                           // since it may be mended.
                           if (!openScript(path) && !QFileInfo::exists(path))
                               recentScripts_.forget(path);
                       });
}

// Whether the script in the window may be replaced. True when it has no unsaved changes or is
// blank, when the user discards it, or when saving worked; a cancelled or failed save gives false,
// so the text is not lost.
bool BatchEditWindow::maySetScriptAside() {
    if (!script_->document()->isModified() || scriptText().trimmed().isEmpty())
        return true;
    ui::MessageBoxRequest request;
    request.parent = this;
    request.title = tr("Batch Edit");
    request.text = tr("The script in the window has changes that are not saved. Save them first?");
    request.icon = QMessageBox::Question;
    request.buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    request.defaultButton = QMessageBox::Save;
    switch (ui::showMessageBox(request)) {
    case QMessageBox::Save:
        // A script that came from a file or was saved before goes back to that path without a
        // dialog.
        return scriptPath_.isEmpty() ? chooseAndSaveScript() : saveScript(scriptPath_);
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

// Qt shows its mark for unsaved changes where the title has [*], and setWindowModified() switches
// it. Called on each change of the document's modified state, and by hand wherever scriptPath_
// changes.
void BatchEditWindow::updateTitle() {
    const QString name = QFileInfo(scriptPath_).fileName();
    setWindowTitle(name.isEmpty() ? tr("Batch Edit") + QStringLiteral("[*]")
                                  : tr("%1[*] \u2014 Batch Edit").arg(name));
    setWindowModified(script_->document()->isModified());
}

// Closing the window hides it, so the draft is stored each time and not just at the program's end.
void BatchEditWindow::hideEvent(QHideEvent* event) {
    keepDraft();
    QDialog::hideEvent(event);
}

// Stores the text with its path and modified state, so the next session can tell a saved script
// from one with unsaved changes. sync() writes the settings out at once instead of at some later
// time.
void BatchEditWindow::keepDraft() {
    settings_.setValue(kDraftKey, scriptText());
    settings_.setValue(kDraftPathKey, scriptPath_);
    settings_.setValue(kDraftModifiedKey, script_->document()->isModified());
    settings_.sync();
}

} // namespace quilbo::batch
