#include "FindPlayerWindow.h"

#include "ui/DialogButtons.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStaticText>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <array>

namespace quilbo::finder {

// The hits as the list shows them: name, team, number.
class PlayerHitModel : public QAbstractTableModel {
public:
    enum Column { NameColumn, TeamColumn, NumberColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // Rows taken away or added at the end and the others changed, rather than a reset, so that
    // the list's header is left as it is.
    void setHits(QList<PlayerSearchHit> hits) {
        const int count = int(hits.size());
        const int kept = std::min(rowCount(), count);
        if (count < rowCount()) {
            beginRemoveRows({}, count, rowCount() - 1);
            hits_.resize(count);
            endRemoveRows();
        }
        if (count > rowCount()) {
            beginInsertRows({}, rowCount(), count - 1);
            hits_ = std::move(hits);
            endInsertRows();
        } else {
            hits_ = std::move(hits);
        }
        if (kept > 0)
            Q_EMIT dataChanged(index(0, 0), index(kept - 1, ColumnCount - 1), {Qt::DisplayRole});
    }
    const QList<PlayerSearchHit>& hits() const { return hits_; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(hits_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : ColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= hits_.size())
            return {};
        const PlayerSearchHit& hit = hits_[index.row()];
        if (role == Qt::DisplayRole) {
            switch (index.column()) {
            case NameColumn:
                return hit.name;
            case TeamColumn:
                return hit.teamName;
            case NumberColumn:
                return hit.number;
            }
        }
        if (role == Qt::TextAlignmentRole && index.column() == NumberColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static constexpr std::array<const char*, ColumnCount> captions = {
            QT_TRANSLATE_NOOP("quilbo::finder::FindPlayerWindow", "Name"),
            QT_TRANSLATE_NOOP("quilbo::finder::FindPlayerWindow", "Team"),
            QT_TRANSLATE_NOOP("quilbo::finder::FindPlayerWindow", "Number")};
        if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
            return {};
        if (role == Qt::DisplayRole)
            return FindPlayerWindow::tr(captions[std::size_t(section)]);
        if (role == Qt::TextAlignmentRole && section == NumberColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }

private:
    QList<PlayerSearchHit> hits_;
};

namespace {

const char* const kEmptyTextStatus = QT_TRANSLATE_NOOP("quilbo::finder::FindPlayerWindow",
                                                       "Type part of a name to find the player.");

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The keys of the search box that move the highlight in the hit list, which takes them as they
// are; Home and End alone stay with the box's cursor, so the list takes them with Ctrl.
bool movesHighlight(const QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return modifiers == Qt::NoModifier;
    case Qt::Key_Home:
    case Qt::Key_End:
        return modifiers == Qt::ControlModifier;
    default:
        return false;
    }
}

// Paints the cells of the hit list: the selection as a plain fill and the text shaped once and
// kept. Laying out the texts of a filled list afresh, through the style, took most of a
// keystroke's time, and the same names come back keystroke after keystroke. The row's
// highlight is the selection; no focus frame is drawn.
class HitDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QPalette::ColorGroup group =
            !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
            : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                    : QPalette::Inactive;
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            return;

        const QRect room = option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
        const bool right = index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight;
        // Pen and font put back by hand: a whole save and restore cost more than the text.
        const QPen pen = painter->pen();
        const QFont font = painter->font();
        painter->setFont(option.font);
        painter->setPen(
            option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        const QStaticText& shaped = shapedText(text, option.font);
        const QSizeF size = shaped.size();
        if (size.width() > room.width()) {
            // Too long for its column: elided, the slow way, as the list rarely needs it.
            painter->drawText(room, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                              option.fontMetrics.elidedText(text, Qt::ElideRight, room.width()));
        } else {
            const qreal x = right ? room.right() + 1 - size.width() : room.left();
            const qreal y = room.top() + (room.height() - size.height()) / 2;
            painter->drawStaticText(QPointF(x, y), shaped);
        }
        painter->setPen(pen);
        painter->setFont(font);
    }

private:
    static constexpr int kTextMargin = 4;
    // Bounded: after so many different texts the kept ones are dropped and shaped again as needed.
    static constexpr qsizetype kMostKept = 8000;

    const QStaticText& shapedText(const QString& text, const QFont& font) const {
        if (font != keptFont_ || kept_.size() >= kMostKept) {
            kept_.clear();
            keptFont_ = font;
        }
        auto entry = kept_.find(text);
        if (entry == kept_.end()) {
            QStaticText shaped(text);
            shaped.setTextFormat(Qt::PlainText);
            shaped.setTextWidth(-1);
            shaped.prepare(QTransform(), font);
            entry = kept_.insert(text, shaped);
        }
        return *entry;
    }

    mutable QHash<QString, QStaticText> kept_;
    mutable QFont keptFont_;
};

} // namespace

FindPlayerWindow::FindPlayerWindow(const GameData& game, std::function<void(int)> showPlayer,
                                   QWidget* owner)
    : QDialog(owner), showPlayer_(std::move(showPlayer)), playerSearch_(game) {
    setObjectName(QStringLiteral("findPlayerWindow"));
    setWindowTitle(tr("Find Player"));
    setModal(false);

    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("searchText"));
    searchBox_->setPlaceholderText(tr("Forename or surname, or part of one"));
    ui::addClearButton(*searchBox_);
    searchBox_->setAccessibleName(tr("Player name"));

    hits_ = new PlayerHitModel(this);
    hitList_ = new QTableView(this);
    hitList_->setObjectName(QStringLiteral("hits"));
    hitList_->setAccessibleName(tr("Players found"));
    hitList_->setModel(hits_);
    hitList_->setItemDelegate(new HitDelegate(hitList_));
    hitList_->setShowGrid(false);
    hitList_->setWordWrap(false);
    hitList_->setSelectionMode(QAbstractItemView::SingleSelection);
    hitList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    hitList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    hitList_->setTabKeyNavigation(false);
    // Rows of one height, so that filling the list measures none of them.
    QHeaderView* rows = hitList_->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(hitList_->fontMetrics().height() + 6);
    QHeaderView* header = hitList_->horizontalHeader();
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSectionResizeMode(PlayerHitModel::NameColumn, QHeaderView::Stretch);
    // Room for long names without widening the window past what a desktop gives a tool window.
    const QFontMetrics metrics = hitList_->fontMetrics();
    const int padding = 2 * metrics.averageCharWidth();
    const int nameWidth = metrics.horizontalAdvance(QStringLiteral("Brackinghe-Surcroft, Marlow"));
    const int teamWidth = metrics.horizontalAdvance(QStringLiteral("Orchardhaven Cricket Club"));
    header->resizeSection(PlayerHitModel::TeamColumn, teamWidth + padding);
    header->resizeSection(PlayerHitModel::NumberColumn,
                          std::max(header->sectionSizeHint(PlayerHitModel::NumberColumn),
                                   metrics.horizontalAdvance(QStringLiteral("00000")) + padding));
    const int listWidth = nameWidth + teamWidth +
                          header->sectionSize(PlayerHitModel::NumberColumn) + 3 * padding +
                          hitList_->verticalScrollBar()->sizeHint().width();

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    // A fixed size, so that a new text does not lay the window out again at every keystroke.
    status_->setFixedSize(metrics.horizontalAdvance(tr(kEmptyTextStatus)) + padding,
                          status_->sizeHint().height());

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = ui::addPlainButton(*buttons, QDialogButtonBox::Close);
    // No default button: Enter shows the highlighted player.
    close->setAutoDefault(false);
    close->setDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(searchBox_);
    layout->addWidget(hitList_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    setTabOrder(searchBox_, hitList_);
    setTabOrder(hitList_, close);
    resize(listWidth + layout->contentsMargins().left() + layout->contentsMargins().right(),
           metrics.height() * 34);

    // Ctrl+F in the window itself selects the text for the next search.
    auto* findAgain = new QAction(this);
    findAgain->setShortcut(QKeySequence::Find);
    addAction(findAgain);

    connect(searchBox_, &QLineEdit::textChanged, this, [this] { search(); });
    connect(searchBox_, &QLineEdit::returnPressed, this, &FindPlayerWindow::showHighlightedPlayer);
    connect(hitList_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        highlightRow(index.row());
        showHighlightedPlayer();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(findAgain, &QAction::triggered, this, &FindPlayerWindow::showForSearch);
    searchBox_->installEventFilter(this);
    hitList_->installEventFilter(this);
    search();
}

FindPlayerWindow::~FindPlayerWindow() = default;

void FindPlayerWindow::showForSearch() {
    search(true);
    show();
    raise();
    activateWindow();
    searchBox_->setFocus(Qt::ShortcutFocusReason);
    searchBox_->selectAll();
}

int FindPlayerWindow::highlightedPlayer() const {
    const QModelIndex current = hitList_->currentIndex();
    return current.isValid() ? hits_->hits()[current.row()].number : 0;
}

void FindPlayerWindow::search(bool keepHighlight) {
    const int highlighted = keepHighlight ? highlightedPlayer() : 0;
    hits_->setHits(playerSearch_.find(searchBox_->text()));
    const QList<PlayerSearchHit>& hits = hits_->hits();
    int row = 0;
    for (int i = 0; highlighted != 0 && i < hits.size(); ++i) {
        if (hits[i].number == highlighted)
            row = i;
    }
    highlightRow(row);

    if (searchBox_->text().trimmed().isEmpty())
        status_->setText(tr(kEmptyTextStatus));
    else if (hits.isEmpty())
        status_->setText(tr("No player matches"));
    else if (hits.size() == 1)
        status_->setText(tr("1 player"));
    else
        status_->setText(tr("%1 players").arg(hits.size()));
}

void FindPlayerWindow::highlightRow(int row) {
    const QModelIndex index = hits_->index(row, 0);
    if (!index.isValid())
        return;
    hitList_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    hitList_->scrollTo(index);
}

void FindPlayerWindow::showHighlightedPlayer() {
    if (const int player = highlightedPlayer(); player != 0)
        showPlayer_(player);
}

bool FindPlayerWindow::event(QEvent* event) {
    // Names may have changed in the main window meanwhile (typing, undo, another game).
    if (event->type() == QEvent::WindowActivate)
        search(true);
    return QDialog::event(event);
}

bool FindPlayerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == hitList_ && isEnter(key)) {
        showHighlightedPlayer();
        return true;
    }
    if (watched == searchBox_) {
        if (movesHighlight(key)) {
            QKeyEvent moved(QEvent::KeyPress, key->key(), key->modifiers());
            QCoreApplication::sendEvent(hitList_, &moved);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quilbo::finder
