/*
 * Keeps one line edit for each section of a table header in a strip below the captions, and lays
 * them out again when sections are resized, moved or counted anew. boxes_ is indexed by logical
 * section, so a box stays with its column when columns are dragged, and boxesInOrder() turns that
 * into the order on screen. makeBoxes() has to be called once the model is set, as nothing here
 * calls it.
 */
#include "FilterHeader.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QLineEdit>

namespace quilbo::tables {

FilterHeader::FilterHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    connect(this, &QHeaderView::sectionResized, this, &FilterHeader::placeBoxes);
    connect(this, &QHeaderView::sectionMoved, this, [this] {
        placeBoxes();
        Q_EMIT boxesReordered();
    });
    connect(this, &QHeaderView::sectionCountChanged, this, &FilterHeader::placeBoxes);
}

void FilterHeader::makeBoxes() {
    qDeleteAll(boxes_);
    boxes_.clear();
    if (!model())
        return;
    for (int section = 0; section < count(); ++section) {
        const QString caption = model()->headerData(section, Qt::Horizontal).toString();
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("filter%1").arg(section));
        box->setAccessibleName(
            QCoreApplication::translate("quilbo::tables::FilterHeader", "Filter %1").arg(caption));
        box->setPlaceholderText(
            QCoreApplication::translate("quilbo::tables::FilterHeader", "Filter"));
        box->setClearButtonEnabled(false);
        connect(box, &QLineEdit::textChanged, this,
                [this, section](const QString& text) { Q_EMIT filterEdited(section, text); });
        boxes_.append(box);
    }
    updateGeometries();
    Q_EMIT boxesReordered();
}

QList<QLineEdit*> FilterHeader::boxesInOrder() const {
    QList<QLineEdit*> ordered;
    for (int visual = 0; visual < count(); ++visual) {
        const int section = logicalIndex(visual);
        if (section >= 0 && section < boxes_.size() && !isSectionHidden(section))
            ordered.append(boxes_[section]);
    }
    return ordered;
}

int FilterHeader::boxHeight() const {
    // The first box stands for the height of them all; without boxes the strip takes no room.
    return boxes_.isEmpty() ? 0 : boxes_.front()->sizeHint().height();
}

QSize FilterHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    size.setHeight(size.height() + boxHeight());
    return size;
}

void FilterHeader::updateGeometries() {
    // The captions keep the top; the boxes take a strip of the same height as a box below them.
    setViewportMargins(0, 0, 0, boxHeight());
    // The margins are set before this call, so that the base class works with the viewport already
    // shortened by the strip.
    QHeaderView::updateGeometries();
    placeBoxes();
}

void FilterHeader::placeBoxes() {
    // Measured from the header's full height, as the boxes are children of the header and not of
    // its viewport.
    const int top = height() - boxHeight();
    for (int section = 0; section < boxes_.size(); ++section) {
        QLineEdit* box = boxes_[section];
        const bool shown = !isSectionHidden(section) && sectionSize(section) > 0;
        if (shown)
            box->setGeometry(sectionViewportPosition(section), top, sectionSize(section),
                             boxHeight());
        // isVisibleTo() ignores whether the header itself is on screen; isVisible() would report a
        // change on each pass while it is hidden.
        if (box->isVisibleTo(this) != shown) {
            box->setVisible(shown);
            Q_EMIT boxesReordered();
        }
    }
}

} // namespace quilbo::tables
