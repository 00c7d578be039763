/*
 * Supplies the cell editors of a filtered table and paints the marks on values out of range. The
 * view's indexes belong to the proxy, so they are mapped to the source before RecordTableModel is
 * asked about a column or told to store a value. Edits go straight to storeValue() or storeText()
 * instead of the model's setData(), because those return the refusal that is handed to refused_.
 * Filling and reading an editor depend on its widget type, which createEditor() picks from the
 * column's kind.
 */
#include "CellDelegate.h"

#include "RecordFilterProxy.h"
#include "model/NumberText.h"
#include "ui/AppStyle.h"
#include "ui/Feedback.h"
#include "ui/NameBoxValidator.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QValidator>

namespace quilbo::tables {
namespace {

// Any text may be typed, as on the sheet; only a number that fits 16 bits can be stored, so the
// box's Enter waits for one.
class NumberValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Never Invalid, which would make the box reject the keystroke.
    State validate(QString& input, int& /*position*/) const override {
        return readTypedNumber(input) ? Acceptable : Intermediate;
    }
};

} // namespace

CellDelegate::CellDelegate(RecordFilterProxy& rows, std::function<void(const CellRefusal&)> refused,
                           QObject* parent)
    : QStyledItemDelegate(parent), rows_(rows), refused_(std::move(refused)) {}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const RecordTableModel& records = rows_.records();
    const int column = rows_.mapToSource(index).column();
    const TableColumn& edited = records.column(column);
    const QString caption = records.caption(column);
    switch (edited.kind) {
    case CellKind::Code:
    case CellKind::Club: {
        // The entries keep the order of choices(), because setEditorData() and setModelData()
        // exchange a position in this list, not the value itself.
        auto* list = new QComboBox(parent);
        list->addItems(records.choices(column));
        list->setMaxVisibleItems(20);
        list->setAccessibleName(caption);
        return list;
    }
    case CellKind::Text: {
        auto* box = new QLineEdit(parent);
        ui::refuseUnsavableText(box);
        box->setAccessibleName(caption);
        return box;
    }
    case CellKind::Number: {
        auto* box = new QLineEdit(parent);
        box->setValidator(new NumberValidator(box));
        box->setAlignment(Qt::AlignRight);
        box->setAccessibleName(caption);
        return box;
    }
    case CellKind::RecordNumber:
    case CellKind::MemberCount:
        break;
    }
    // Reached for the two kinds without an editor of their own here, which get the base class's
    // default.
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        list->setCurrentIndex(index.data(Qt::EditRole).toInt());
        return;
    }
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        box->setText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* /*model*/,
                                const QModelIndex& index) const {
    const QModelIndex cell = rows_.mapToSource(index);
    // An index that maps to no source cell has no record to write to.
    if (!cell.isValid())
        return;
    RecordTableModel& records = rows_.records();
    std::optional<CellRefusal> refusal;
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // No choice: the cell keeps a value that is none of the list's.
        if (list->currentIndex() < 0 || list->currentIndex() == index.data(Qt::EditRole).toInt())
            return;
        refusal = records.storeValue(cell.row(), cell.column(),
                                     records.valueOfChoice(cell.column(), list->currentIndex()));
    } else if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        // Unchanged text is not stored again, so opening and leaving a cell neither counts as an
        // edit nor brings up a refusal about a value that was already there.
        if (box->text() == index.data(Qt::EditRole).toString())
            return;
        refusal = records.storeText(cell.row(), cell.column(), box->text());
    }
    // refused_ may be an empty function, and calling one would throw.
    if (refusal && refused_)
        refused_(*refusal);
}

void CellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(RecordTableModel::OutOfRangeRole).toBool()) {
        QColor tint = ui::outOfRangeColour();
        // 48 of 255 is roughly a fifth of full strength, a light wash instead of a solid fill.
        tint.setAlpha(48);
        option->backgroundBrush = tint;
    }
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    // The base class paints first, so that its background and text do not cover the frame.
    QStyledItemDelegate::paint(painter, option, index);
    if (!index.data(RecordTableModel::OutOfRangeRole).toBool())
        return;
    // The sheet's red frame, inside the cell.
    painter->save();
    painter->setPen(QPen(ui::outOfRangeColour(), 2));
    painter->setBrush(Qt::NoBrush);
    // A pen 2 wide reaches 1 to each side of its line, so moving the rectangle in by 1 keeps the
    // whole stroke within the cell and off its neighbours.
    painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

bool CellDelegate::eventFilter(QObject* editor, QEvent* event) {
    // Enter keeps a number box open while it holds no number: a beep says why nothing happens.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto* box = qobject_cast<QLineEdit*>(editor);
        if (box && box->validator() && !box->hasAcceptableInput() &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
            ui::beep();
    }
    // The key is passed on whether or not there was a beep; the base class decides what Enter
    // does.
    return QStyledItemDelegate::eventFilter(editor, event);
}

} // namespace quilbo::tables
