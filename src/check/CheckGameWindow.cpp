#include "CheckGameWindow.h"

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
#include <array>

namespace quilbo::check {

using datatool::Finding;

namespace {

// "player 12 (Marlow Pencroft)", "team 3 (Larkhaven Dolphins)"; empty for a file's finding.
QString recordText(const Finding& finding) {
    if (finding.subject == Finding::Subject::File)
        return {};
    QString text = finding.subject == Finding::Subject::Player ? CheckGameWindow::tr("player %1")
                                                               : CheckGameWindow::tr("team %1");
    text = text.arg(finding.number);
    if (!finding.name.isEmpty())
        text += QStringLiteral(" (%1)").arg(finding.name);
    return text;
}

QString fileText(const Finding& finding) {
    if (finding.line > 0)
        return CheckGameWindow::tr("%1, line %2").arg(finding.file).arg(finding.line);
    return finding.file;
}

} // namespace

// The findings as the list shows them: file, record, message.
class FindingModel : public QAbstractTableModel {
public:
    enum Column { FileColumn, RecordColumn, MessageColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setFindings(QList<Finding> findings) {
        beginResetModel();
        findings_ = std::move(findings);
        endResetModel();
    }
    const QList<Finding>& findings() const { return findings_; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(findings_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : ColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= findings_.size())
            return {};
        const Finding& finding = findings_[index.row()];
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
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static constexpr std::array<const char*, ColumnCount> captions = {
            QT_TRANSLATE_NOOP("quilbo::check::CheckGameWindow", "File"),
            QT_TRANSLATE_NOOP("quilbo::check::CheckGameWindow", "Record"),
            QT_TRANSLATE_NOOP("quilbo::check::CheckGameWindow", "Finding")};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < ColumnCount)
            return CheckGameWindow::tr(captions[std::size_t(section)]);
        return {};
    }

private:
    QList<Finding> findings_;
};

CheckGameWindow::CheckGameWindow(const GameData& game, Jumps jumps, QWidget* owner)
    : QDialog(owner), data_(game), jumps_(std::move(jumps)) {
    setObjectName(QStringLiteral("checkGameWindow"));
    setWindowTitle(tr("Check Game"));
    setModal(false);

    findings_ = new FindingModel(this);
    findingList_ = new QTreeView(this);
    findingList_->setObjectName(QStringLiteral("findings"));
    findingList_->setAccessibleName(tr("Findings"));
    findingList_->setModel(findings_);
    ui::setUpRecordTable(*findingList_, QAbstractItemView::SingleSelection);
    const QFontMetrics metrics = findingList_->fontMetrics();
    QHeaderView* header = findingList_->header();
    header->resizeSection(FindingModel::FileColumn,
                          metrics.horizontalAdvance(QStringLiteral("players.dat, line 00000")));
    header->resizeSection(FindingModel::RecordColumn, metrics.horizontalAdvance(QStringLiteral(
                                                          "player 0000 (Marlow Pencroft)")));

    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("count"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* refresh = buttons->addButton(tr("&Refresh"), QDialogButtonBox::ActionRole);
    refresh->setObjectName(QStringLiteral("refresh"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("close"));
    // No default button: Enter on a row shows its record.
    for (QPushButton* button : {refresh, close})
        button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(findingList_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(count_, 1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    resize(metrics.averageCharWidth() * 130, metrics.height() * 24);

    connect(refresh, &QPushButton::clicked, this, &CheckGameWindow::checkAgain);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(findingList_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { showRecordOfRow(index.row()); });
    findingList_->installEventFilter(this);
}

CheckGameWindow::~CheckGameWindow() = default;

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
    const bool openedFromFiles = report.players.opened || report.teams.opened;
    if (openedFromFiles)
        findings = datatool::loadReportFindings(report, data_);
    if (!openedFromFiles || report.bothFilesOpened())
        findings += datatool::recordFindings(data_);
    findings_->setFindings(std::move(findings));

    const qsizetype count = findings_->findings().size();
    if (count == 0)
        count_->setText(tr("No findings: the game is clean."));
    else if (count == 1)
        count_->setText(tr("1 finding"));
    else
        count_->setText(tr("%1 findings").arg(count));
    if (count > 0)
        findingList_->selectionModel()->setCurrentIndex(findings_->index(0, 0),
                                                        QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
}

void CheckGameWindow::showRecordOfRow(int row) {
    if (row < 0 || row >= findings_->findings().size())
        return;
    const Finding finding = findings_->findings()[row];
    switch (finding.subject) {
    case Finding::Subject::File:
        return;
    case Finding::Subject::Player:
        // A record the load did not store has no entry to show.
        if (finding.number >= 1 && finding.number <= data_.highestPlayerNumber)
            jumps_.showPlayer(finding.number);
        return;
    case Finding::Subject::Team: {
        const TeamRecord* team = data_.teams.find(finding.number);
        if (!team || jumps_.showTeam(finding.number))
            return;
        QString record = recordText(finding);
        record[0] = record[0].toUpper();
        ui::showInformation(this, windowTitle(),
                            tr("%1 cannot be shown in the team browser: its home "
                               "country code %2 belongs to no country group. Nothing "
                               "was changed.")
                                .arg(record, QString::number(team->homeCountry)));
        return;
    }
    }
}

bool CheckGameWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == findingList_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            showRecordOfRow(findingList_->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quilbo::check
