/*
 * Checks the game, lists what it finds and applies the mends the user picks through the
 * GameEditor. checkAgain() gathers the findings and gives them to FindingModel, which works out
 * the mends for the whole list at once; the buttons, Enter and double click then refer to findings
 * by their row in that model. A fix takes rows, works out their mends again, commits them as one
 * change and ends in checkAgain(), so row numbers taken before a fix must not be used after it.
 */
#include "CheckGameWindow.h"

#include "exchange/FieldValues.h"
#include "exchange/RecordLabels.h"
#include "model/Fields.h"
#include "ui/DialogButtons.h"
#include "ui/Feedback.h"
#include "ui/ListControls.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace quilbo::check {

using datatool::Finding;

namespace {

// "player 12 (Marlow Pencroft)", "team 3 (Larkhaven Dolphins)"; empty for a file's finding.
QString recordText(const Finding& finding) {
    if (finding.subject == Finding::Subject::File)
        return {};
    // The number is filled in before the name is added, so a "%1" inside a name is not taken for a
    // place to fill.
    QString text = finding.subject == Finding::Subject::Player ? CheckGameWindow::tr("player %1")
                                                               : CheckGameWindow::tr("team %1");
    text = text.arg(finding.number);
    if (!finding.name.isEmpty())
        text += QStringLiteral(" (%1)").arg(finding.name);
    return text;
}

QString fileText(const Finding& finding) {
    // A line of 0 or less means the finding belongs to no single line, and the file stands alone.
    if (finding.line > 0)
        return CheckGameWindow::tr("%1, line %2").arg(finding.file).arg(finding.line);
    return finding.file;
}

} // namespace

// The findings as the list shows them: file, record, message, and the mend of each that has one.
class FindingModel : public QAbstractTableModel {
public:
    // The captions in headerData() follow this order, and ColumnCount must stay last because it
    // sizes that array and the table.
    enum Column { FileColumn, RecordColumn, MessageColumn, MendColumn, ColumnCount };

    FindingModel(const GameData& data, QObject* parent)
        : QAbstractTableModel(parent), data_(data) {}

    void setFindings(QList<Finding> findings) {
        // Findings and mends are replaced inside one reset, so no view can ask for a row while the
        // two lists belong to different checks.
        beginResetModel();
        findings_ = std::move(findings);
        // Reads the member, since the parameter has been moved from. The result is indexed by row,
        // so it needs one entry for each finding, in the same order.
        mends_ = datatool::soundMends(data_, findings_);
        endResetModel();
    }
    const QList<Finding>& findings() const { return findings_; }
    // The row must be one of the list's: nothing is checked here. An empty optional means that the
    // finding has no mend.
    const std::optional<datatool::Mend>& mendOfRow(int row) const {
        return mends_[std::size_t(row)];
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat table: rows have no children, so a valid parent has none, which keeps the tree
        // view from nesting.
        return parent.isValid() ? 0 : int(findings_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : ColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= findings_.size())
            return {};
        const Finding& finding = findings_[index.row()];
        // The tooltip is the whole finding whichever column the mouse is on, so text cut off by a
        // narrow column can still be read.
        if (role == Qt::ToolTipRole)
            return datatool::findingLine(finding);
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case FileColumn:
            return fileText(finding);
        case RecordColumn:
            return recordText(finding);
        case MessageColumn:
            return finding.message;
        case MendColumn:
            return mendText(index.row());
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // The strings are only marked for translation here and looked up by tr() on each call, so
        // the context named in the macro must be the one CheckGameWindow::tr() uses.
        static constexpr std::array<const char*, ColumnCount> captions = {
            QT_TRANSLATE_NOOP("quilbo::check::CheckGameWindow", "File"),
            QT_TRANSLATE_NOOP("quilbo::check::CheckGameWindow", "Record"),
            QT_TRANSLATE_NOOP("quilbo::check::CheckGameWindow", "Finding"),
            QT_TRANSLATE_NOOP("quilbo::check::CheckGameWindow", "Fix")};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < ColumnCount)
            return CheckGameWindow::tr(captions[std::size_t(section)]);
        return {};
    }

private:
    // "Bat skill to 60", "club to 2 (Tigers)", "club to 0 (no club)"; empty without a mend.
    QString mendText(int row) const {
        const std::optional<datatool::Mend>& mend = mends_[std::size_t(row)];
        if (!mend)
            return {};
        QString value = QString::number(mend->value);
        // A club's value is a team number, so the team's name is added. Zero is tested first, as
        // it stands for no club, and a team without a name leaves the bare number: 7 stays "7".
        if (mend->field->kind == FieldKind::Club) {
            const QString name = datatool::teamName(data_, mend->value);
            value = mend->value == 0 ? CheckGameWindow::tr("0 (no club)")
                    : name.isEmpty() ? value
                                     : QStringLiteral("%1 (%2)").arg(value, name);
        }
        // Both places are filled in one call, so a percent sign in the label or the team name is
        // left as it is.
        return CheckGameWindow::tr("%1 to %2").arg(mend->field->translatedLabel(), value);
    }

    const GameData& data_;
    QList<Finding> findings_;
    std::vector<std::optional<datatool::Mend>> mends_; // by row
};

CheckGameWindow::CheckGameWindow(GameEditor& editor, Jumps jumps, QWidget* owner)
    : QDialog(owner), editor_(editor), data_(editor.data()), jumps_(std::move(jumps)) {
    setObjectName(QStringLiteral("checkGameWindow"));
    setWindowTitle(tr("Check Game"));
    setModal(false);

    findings_ = new FindingModel(data_, this);
    findingList_ = new QTreeView(this);
    findingList_->setObjectName(QStringLiteral("findings"));
    findingList_->setAccessibleName(tr("Findings"));
    findingList_->setModel(findings_);
    ui::setUpRecordTable(*findingList_, QAbstractItemView::ExtendedSelection);
    const QFontMetrics metrics = findingList_->fontMetrics();
    QHeaderView* header = findingList_->header();
    // Column widths are measured from sample texts in the list's own font, so they follow the font
    // size.
    header->resizeSection(FindingModel::FileColumn,
                          metrics.horizontalAdvance(QStringLiteral("players.dat, line 00000")));
    header->resizeSection(FindingModel::RecordColumn, metrics.horizontalAdvance(QStringLiteral(
                                                          "player 0000 (Marlow Pencroft)")));
    // Room for a finding about a club, among the longest, and for the mend of one.
    header->resizeSection(FindingModel::MessageColumn,
                          metrics.horizontalAdvance(QStringLiteral(
                              "is held by the squad of team 100 (Larkhaven Dolphins), but club "
                              "names team 200 (Pebbleridge United)")) +
                              12);
    // The last column stretches over what is left, so its wished width is not set on the header
    // but added to the window's width below.
    const int mendWidth =
        metrics.horizontalAdvance(QStringLiteral("Club to 200 (Pebbleridge United)")) + 12;
    header->setStretchLastSection(true);

    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("count"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* refresh = buttons->addButton(tr("&Refresh"), QDialogButtonBox::ActionRole);
    refresh->setObjectName(QStringLiteral("refresh"));
    fix_ = buttons->addButton(tr("&Fix"), QDialogButtonBox::ActionRole);
    fix_->setObjectName(QStringLiteral("fix"));
    fix_->setToolTip(tr("Mends the selected findings as the column Fix says, as one step that "
                        "Edit > Undo takes back"));
    fixAll_ = buttons->addButton(tr("Fix &All Like This"), QDialogButtonBox::ActionRole);
    fixAll_->setObjectName(QStringLiteral("fixAll"));
    fixAll_->setToolTip(tr("Mends every finding of the same kind as the current one, as one "
                           "step that Edit > Undo takes back"));
    QPushButton* close = ui::addPlainButton(*buttons, QDialogButtonBox::Close);
    // No default button: Enter on a row shows its record.
    for (QPushButton* button : {refresh, fix_, fixAll_, close})
        button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(findingList_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(count_, 1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    resize(header->sectionSize(FindingModel::FileColumn) +
               header->sectionSize(FindingModel::RecordColumn) +
               header->sectionSize(FindingModel::MessageColumn) + mendWidth + 40,
           metrics.height() * 24);

    connect(refresh, &QPushButton::clicked, this, &CheckGameWindow::checkAgain);
    connect(fix_, &QPushButton::clicked, this, &CheckGameWindow::fixSelected);
    connect(fixAll_, &QPushButton::clicked, this, &CheckGameWindow::fixAllLikeThis);
    // Both signals are needed: Fix depends on the selected rows and Fix All on the current row,
    // and the current row can move without the selection changing. The connections come after
    // setModel(), which creates the selection model.
    connect(findingList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CheckGameWindow::enableFixes);
    connect(findingList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CheckGameWindow::enableFixes);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(findingList_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { showRecordOfRow(index.row()); });
    // The filter sees key presses before the list does, which lets Enter open the record.
    findingList_->installEventFilter(this);
}

CheckGameWindow::~CheckGameWindow() = default;

// Checks anew on each showing, so a window opened again does not list findings from before later
// edits. The list gets the focus so that Enter and the arrow keys work at once.
void CheckGameWindow::showChecked() {
    checkAgain();
    show();
    raise();
    activateWindow();
    findingList_->setFocus(Qt::ActiveWindowFocusReason);
}

void CheckGameWindow::checkAgain() {
    QList<Finding> findings;
    // What the opening of the game told comes first, as quilbo-data check tells it, and the
    // records only when both files were read. A game made in memory was opened from no file.
    const LoadReport& report = data_.loadReport;
    // Three cases follow: with neither file opened, the records alone are checked; with one, only
    // the load report is told, as half a game would give misleading record findings; with both,
    // the report comes first and the records after it.
    const bool openedFromFiles = report.players.opened || report.teams.opened;
    if (openedFromFiles)
        findings = datatool::loadReportFindings(report, data_);
    if (!openedFromFiles || report.bothFilesOpened())
        findings += datatool::recordFindings(data_);
    findings_->setFindings(std::move(findings));

    // Counted in the model, because the local list has just been moved into it.
    const qsizetype count = findings_->findings().size();
    if (count == 0)
        count_->setText(tr("No findings: the game is clean."));
    else if (count == 1)
        count_->setText(tr("1 finding"));
    else
        count_->setText(tr("%1 findings").arg(count));
    // The reset dropped the current row and the selection, so the first finding is chosen to give
    // Enter and the buttons a row to work on.
    if (count > 0)
        findingList_->selectionModel()->setCurrentIndex(findings_->index(0, 0),
                                                        QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
    // Called directly because a model reset clears the selection without a signal: with an empty
    // list nothing else would disable the buttons.
    enableFixes();
}

namespace {

QList<int> selectedRows(const QTreeView& list) {
    QList<int> rows;
    for (const QModelIndex& index : list.selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection comes in no fixed order; sorting makes the mends be worked out in the order of
    // the list.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The rows of the current finding's kind that have a mend.
QList<int> rowsLike(const FindingModel& findings, int current) {
    QList<int> rows;
    // Without a current index the row is -1, and then nothing is alike.
    if (current < 0 || current >= findings.findings().size())
        return rows;
    const QString& kind = findings.findings()[current].kind;
    for (int row = 0; row < findings.findings().size(); ++row) {
        if (findings.findings()[row].kind == kind && findings.mendOfRow(row))
            rows.append(row);
    }
    return rows;
}

} // namespace

void CheckGameWindow::enableFixes() {
    const QList<int> selected = selectedRows(*findingList_);
    // One selected finding with a mend is enough, since fixRows() passes over those without.
    fix_->setEnabled(std::any_of(selected.begin(), selected.end(), [this](int row) {
        return findings_->mendOfRow(row).has_value();
    }));
    // Uses the same rowsLike() as fixAllLikeThis(), so the button is enabled just when that list
    // has rows.
    fixAll_->setEnabled(!rowsLike(*findings_, findingList_->currentIndex().row()).isEmpty());
}

void CheckGameWindow::fixSelected() {
    fixRows(selectedRows(*findingList_));
}

void CheckGameWindow::fixAllLikeThis() {
    fixRows(rowsLike(*findings_, findingList_->currentIndex().row()));
}

void CheckGameWindow::fixRows(const QList<int>& rows) {
    // Found again in the records as they are now: since the check, a record may have been
    // mended by hand, or changed so that another mend is sound.
    QList<Finding> findings;
    // Copied out of the model, together with those that have no mend, so that the mends can be
    // worked out for these rows alone.
    for (int row : rows)
        findings.append(findings_->findings()[row]);
    std::vector<datatool::Mend> mends;
    for (const std::optional<datatool::Mend>& mend : datatool::soundMends(data_, findings)) {
        if (mend)
            mends.push_back(*mend);
    }
    // When no mend is left, no empty step is added to the undo history, but the list is still
    // refreshed below.
    if (!mends.empty()) {
        RecordChanges changes;
        changes.players = datatool::mendedPlayers(data_, mends);
        // Counts the mends made, not the rows chosen: three selected rows of which one has no mend
        // give "Fix 2 findings" as the name of the step.
        const int count = int(mends.size());
        // All mends go in with one call, which makes them a single undo step.
        editor_.changeRecords(changes,
                              count == 1 ? tr("Fix 1 finding") : tr("Fix %1 findings").arg(count));
    }
    // The records may differ from those the list was made from, so it is built again, also when
    // nothing was mended.
    checkAgain();
}

void CheckGameWindow::showRecordOfRow(int row) {
    // Enter on an empty list arrives here with row -1.
    if (row < 0 || row >= findings_->findings().size())
        return;
    // A copy, so the finding stays valid even if the list is filled again while the jump runs.
    const Finding finding = findings_->findings()[row];
    switch (finding.subject) {
    case Finding::Subject::File:
        return;
    case Finding::Subject::Player:
        // A record the load did not store has no entry to show.
        if (finding.number >= 1 && finding.number <= data_.highestPlayerNumber)
            jumps_.showPlayer(finding.number);
        return;
    case Finding::Subject::Team:
        // The number is passed on without a range check, unlike a player's: the helper tells the
        // user when the team cannot be shown.
        ui::showTeamOrTellWhy(this, windowTitle(), jumps_, data_, finding.number);
        return;
    }
}

bool CheckGameWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == findingList_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return and the keypad's Enter are different keys in Qt. Returning true ends the event
        // here, so neither the list nor the dialog acts on it as well.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            showRecordOfRow(findingList_->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quilbo::check
