#pragma once

#include "PatchPreviewModel.h"

#include <QWidget>
#include <set>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeView;

namespace quilbo::mods {

// The preview that Apply Patch and Merge Mod share: a filter, the list of every change with its
// outcome, buttons that settle the selected conflicts for either side, and a summary. The choices
// are kept here; the window works the outcome out afresh when they change.
class PatchPreview : public QWidget {
    Q_OBJECT
public:
    PatchPreview(PreviewWording wording, QWidget* parent);

    // Shows the result of applying with the choices of taken().
    void showResult(const datatool::ApplyResult& result, PatchPreviewModel::Namings namings);
    // The conflicts settled for the patch's (theirs') value.
    const std::set<datatool::ChangeKey>& taken() const { return taken_; }

    QTreeView* list() const { return list_; }
    QLabel* summary() const { return summary_; }

Q_SIGNALS:
    void choicesChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const datatool::ChangeKey& key, bool takeIncoming);
    // Settles the selected conflicts.
    void chooseSelected(bool takeIncoming);
    void updateButtons();
    QString summaryText(const datatool::ApplyResult& result) const;

    PreviewWording wording_;
    PatchPreviewModel* model_ = nullptr;
    OutcomeFilter* filter_ = nullptr;
    QComboBox* shown_ = nullptr;
    QTreeView* list_ = nullptr;
    QPushButton* takeButton_ = nullptr;
    QPushButton* keepButton_ = nullptr;
    QLabel* summary_ = nullptr;
    std::set<datatool::ChangeKey> taken_;
};

} // namespace quilbo::mods
