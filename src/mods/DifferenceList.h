#pragma once

#include "DifferenceModel.h"

#include <QTreeView>

namespace quilbo::mods {

// A sortable list of the model's differences through a filter; Enter or a double-click on a row
// asks to show its record.
class DifferenceList : public QTreeView {
    Q_OBJECT
public:
    DifferenceList(DifferenceModel& model, QWidget* parent);

    DifferenceFilter& filter() { return *filter_; }
    // The model's rows of the selected entries, in the model's order.
    QList<int> selectedModelRows() const;
    // The model's row of the current entry; -1 for none.
    int currentModelRow() const;
    // The number of rows shown.
    int shownCount() const { return filter_->rowCount(); }

Q_SIGNALS:
    void recordAsked(int modelRow);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    DifferenceFilter* filter_ = nullptr;
};

} // namespace quilbo::mods
