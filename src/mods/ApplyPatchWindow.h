#pragma once

#include "PatchPreview.h"
#include "exchange/GamePatch.h"
#include "model/GameEditor.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QDialogButtonBox;
class QPushButton;

namespace quilbo::mods {

// File > Apply Patch: every change of a patch file as it meets the game in the editor, the
// conflicts with what the patch expects and what the game holds, each of them to be settled for
// the patch's value or left; Apply takes the changes as one step of the history. Nothing is
// written until the user saves.
class ApplyPatchWindow : public QDialog {
    Q_OBJECT
public:
    ApplyPatchWindow(GameEditor& editor, const QString& patchPath, datatool::GamePatch patch,
                     QWidget* owner);
    ~ApplyPatchWindow() override;

    // Asks for the patch file, reads it (a patch that cannot be read is told, and nothing
    // changes) and shows the window modally.
    static void openFromMenu(QWidget* owner, GameEditor& editor);

private:
    // Works the outcome out afresh on a copy of the game, with the choices made.
    void preview();
    void applyChanges();

    GameEditor& editor_;
    QString patchName_;
    datatool::GamePatch patch_;
    std::unique_ptr<GameData> result_; // the game as Apply would leave it
    PatchPreview* preview_ = nullptr;
    QCheckBox* renumber_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    QPushButton* apply_ = nullptr;
};

} // namespace quilbo::mods
