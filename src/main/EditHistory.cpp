/*
 * Turns each edit that GameEditor announces into an undo step, and replays the steps through the
 * same editor. record() wraps the edit in a Step with the view to return to, and the stack keeps
 * it or merges it into the step before. Each step stores the merge generation of its making, which
 * separates two spells of typing in one box. Undo and redo change the records first and then have
 * them shown.
 */
#include "EditHistory.h"

#include <QUndoCommand>
#include <algorithm>

namespace quilbo::mainwindow {
namespace {

// Typing in a text or number box makes many edits of one field; a drop-down choice is one edit.
bool isTypedField(const Edit& edit) {
    // A missing field counts as not typed, and so does an edit of any kind other than a player or
    // team field.
    const auto typed = [](const auto* field) {
        return field && (field->kind == FieldKind::Text || field->kind == FieldKind::Number);
    };
    return edit.kind == Edit::Kind::PlayerField ? typed(edit.playerField)
           : edit.kind == Edit::Kind::TeamField ? typed(edit.teamField)
                                                : false;
}

// Joins a later edit to an earlier one. A record in both keeps its first before state and takes
// the newer after state: A to AB, then AB to ABC, becomes A to ABC.
template <class Changes> void takeAfterStates(Changes& into, const Changes& from) {
    for (const auto& change : from) {
        auto it = std::find_if(into.begin(), into.end(), [&change](const auto& kept) {
            return kept.number == change.number;
        });
        if (it == into.end())
            into.push_back(change);
        else
            it->after = change.after;
    }
}

template <class Changes> bool allUnchanged(const Changes& changes) {
    return std::all_of(changes.begin(), changes.end(),
                       [](const auto& change) { return change.before == change.after; });
}

// QUndoStack offers a step for merging only when both ids are equal and not -1.
constexpr int kTypingStep = 1;

} // namespace

class EditHistory::Step : public QUndoCommand {
public:
    // The description is read by the base class before the edit is moved away, and typed_ reads
    // edit_, so edit_ must stay declared before it.
    Step(EditHistory& history, Edit edit, EditView view)
        : QUndoCommand(edit.description), history_(history), edit_(std::move(edit)), view_(view),
          generation_(history.mergeGeneration()), typed_(isTypedField(edit_)) {}

    int id() const override { return typed_ ? kTypingStep : -1; }

    bool mergeWith(const QUndoCommand* other) override {
        // Only Step uses this id, so the other command is a Step too.
        const auto* next = static_cast<const Step*>(other);
        if (next->generation_ != generation_ || next->edit_.kind != edit_.kind ||
            next->edit_.team != edit_.team || next->edit_.player != edit_.player ||
            next->edit_.playerField != edit_.playerField ||
            next->edit_.teamField != edit_.teamField)
            return false;
        takeAfterStates(edit_.players, next->edit_.players);
        takeAfterStates(edit_.teams, next->edit_.teams);
        // Typed back to where it began: the step changes nothing and goes.
        setObsolete(allUnchanged(edit_.players) && allUnchanged(edit_.teams));
        return true;
    }

    void undo() override {
        history_.editor_.undo(edit_);
        // Taking a replacement back brings back the member who made way.
        EditView view = view_;
        if (edit_.replacedPlayer != 0)
            view.player = edit_.replacedPlayer;
        history_.showStep(view);
    }
    void redo() override {
        // Pushing the step runs redo() once: the edit is made already.
        if (made_) {
            made_ = false;
            return;
        }
        history_.editor_.redo(edit_);
        history_.showStep(view_);
    }

private:
    EditHistory& history_;
    Edit edit_;
    EditView view_;
    int generation_;
    bool typed_;
    bool made_ = true;
};

EditHistory::EditHistory(GameEditor& editor, QObject* parent) : QObject(parent), editor_(editor) {
    connect(&editor_, &GameEditor::editMade, this, &EditHistory::record);
    // The steps hold records of the former game and must not be replayed on the new one.
    connect(&editor_, &GameEditor::gameReplaced, this, [this] {
        stack_.clear();
        breakMerging();
    });
}

EditHistory::~EditHistory() = default;

// The edit's own team and player override those on show; a zero leaves the shown one. The stack
// owns the step and may delete it at once after a merge.
void EditHistory::record(const Edit& edit) {
    EditView view = currentView ? currentView() : EditView{};
    if (edit.team != 0)
        view.team = edit.team;
    if (edit.player != 0)
        view.player = edit.player;
    stack_.push(new Step(*this, edit, view));
}

void EditHistory::showStep(const EditView& view) {
    if (show)
        show(view);
}

} // namespace quilbo::mainwindow
