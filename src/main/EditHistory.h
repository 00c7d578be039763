#pragma once

#include "model/GameEditor.h"

#include <QObject>
#include <QUndoStack>
#include <functional>

namespace quilbo::mainwindow {

// Where an undone or redone step is shown: its team and its player; where the step has none of
// either, the one that was shown when it was made.
struct EditView {
    int team = 0;
    int player = 0;
};

// The undo history of the records: every edit that the GameEditor announces becomes one step of
// the stack. Typing in one box for one record stays one step until breakMerging() (the focus or
// the shown record changed); each drop-down choice and each squad command is a step of its own.
// The stack's clean state is the saved state.
class EditHistory : public QObject {
    Q_OBJECT
public:
    EditHistory(GameEditor& editor, QObject* parent = nullptr);
    ~EditHistory() override;

    QUndoStack& stack() { return stack_; }

    // The team and the player shown as an edit is made.
    std::function<EditView()> currentView;
    // Shows the records a step touched, after it has been undone or redone.
    std::function<void(const EditView&)> show;

    // The next edit starts a step of its own.
    void breakMerging() { ++mergeGeneration_; }
    int mergeGeneration() const { return mergeGeneration_; }

    // The records as they are now are the saved ones.
    void markSaved() { stack_.setClean(); }
    // The records differ from the saved ones, though no step made them (a restored backup):
    // no state of the history is the saved one until the next save.
    void markUnsaved() { stack_.resetClean(); }

private:
    class Step;
    void record(const Edit& edit);
    void showStep(const EditView& view);

    GameEditor& editor_;
    QUndoStack stack_;
    int mergeGeneration_ = 0;
};

} // namespace quilbo::mainwindow
