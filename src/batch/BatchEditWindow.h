#pragma once

#include "exchange/BatchScript.h"
#include "files/RecentGames.h"
#include "model/GameEditor.h"
#include "ui/RecordJumps.h"

#include <QDialog>
#include <QList>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSettings;
class QSortFilterProxyModel;
class QTableView;

namespace quilbo::batch {

class BatchChangeModel;
class ScriptEditor;

// Tools > Batch Edit: a script of rules that change every player or team they match. Preview
// lists every change and how many records each block matched; Apply makes the previewed changes
// one step of the undo history (previewing first when the preview is missing or out of date).
// Errors are marked at their lines and listed under the script, and then nothing changes. Scripts
// are opened and saved as .quilbo-batch files, the last ones used listed under Recent Scripts;
// the script in the window is kept for the next start. The window changes the records only
// through the GameEditor.
class BatchEditWindow : public QDialog {
    Q_OBJECT
public:
    // `settings` keeps the recent scripts and the script in the window.
    BatchEditWindow(GameEditor& editor, QSettings& settings, ui::RecordJumps jumps,
                    QWidget* owner = nullptr);
    ~BatchEditWindow() override;

    // Shows the window, or raises it when it is open.
    void showForEditing();
    // Shows the window on a new script with a block of these players (`number in (...)`), the
    // cursor on its first edit line; asks first when the script in the window is not saved. False
    // when the user kept the script in the window.
    bool openOnPlayers(QList<int> numbers);

    QString scriptText() const;
    void setScriptText(const QString& text);
    // The seed of the random numbers; nullopt when the box holds no seed.
    std::optional<quint64> seed() const;
    void setSeed(quint64 seed);

    // Runs the script on a copy of the game and shows what it would change, or its errors; true
    // when it has no error.
    bool preview();
    // Applies the previewed changes as one edit, previewing first when the preview is not of the
    // script, the seed and the records as they are now; true when the changes were applied.
    bool apply();
    // Reads a script file into the window; false (told) when it could not be read.
    bool openScript(const QString& path);
    // Writes the script to the file; false (told) when it could not be written.
    bool saveScript(const QString& path);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void chooseAndOpenScript();
    bool chooseAndSaveScript();
    void fillRecentScripts();
    // With unsaved changes to the script, asks whether to save them; true when the script may
    // be replaced.
    bool maySetScriptAside();
    void showRun(const datatool::BatchRun& run);
    void previewIsOutOfDate();
    void showRecordOfRow(int row);
    void updateTitle();
    void keepDraft();

    GameEditor& editor_;
    const GameData& data_;
    QSettings& settings_;
    RecentPaths recentScripts_;
    ui::RecordJumps jumps_;
    QString scriptPath_;
    // The preview shows what Apply would do: the script, the seed and the records have not
    // changed since.
    bool previewIsCurrent_ = false;

    ScriptEditor* script_ = nullptr;
    QListWidget* errors_ = nullptr;
    QLineEdit* seed_ = nullptr;
    QListWidget* blocks_ = nullptr;
    BatchChangeModel* changes_ = nullptr;
    QSortFilterProxyModel* sortedChanges_ = nullptr;
    QTableView* changeTable_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* recent_ = nullptr;
    QMenu* recentMenu_ = nullptr;
};

} // namespace quilbo::batch
