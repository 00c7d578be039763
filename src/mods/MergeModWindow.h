#pragma once

#include "PatchPreview.h"
#include "files/Backups.h"
#include "model/GameEditor.h"

#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace quilbo::mods {

// File > Merge Mod: brings the changes that another modder's game (theirs) made to a base into
// the game in the editor (mine), by the three-way rules of quilbo-data merge. Every change of
// theirs is listed with its outcome; each conflict is settled for mine or theirs. Merge takes it
// all as one step of the history; nothing is written until the user saves. The base is a backup
// of this game (the latest by default), the game as it was opened, or another folder.
class MergeModWindow : public QDialog {
    Q_OBJECT
public:
    MergeModWindow(GameEditor& editor, const GameData& opened, const QString& theirsFolder,
                   std::unique_ptr<GameData> theirs, QWidget* owner);
    ~MergeModWindow() override;

    // Asks for their game's folder, reads it (a game that cannot be read is told, and nothing
    // changes) and shows the window modally. `opened` is the game as it was opened.
    static void openFromMenu(QWidget* owner, GameEditor& editor, const GameData& opened);

private:
    struct Base {
        QString text;
        std::optional<BackupFolder> backup; // a backup of this game, read when first chosen
        std::unique_ptr<GameData> game;     // another folder's game, or a backup once read
        bool isOpened = false;              // the game as it was opened
    };
    const GameData* baseGame(Base& base);
    void fillBases();
    void chooseBase(int index);
    void chooseTheirs();
    void preview();
    void mergeChanges();

    GameEditor& editor_;
    const GameData& opened_;
    QString theirsFolder_;
    std::unique_ptr<GameData> theirs_;
    std::vector<Base> bases_; // the entries of the base list before "Another folder..."
    int baseIndex_ = 0;       // the base in use
    std::unique_ptr<GameData> result_;
    QLineEdit* theirsPath_ = nullptr;
    QComboBox* base_ = nullptr;
    QCheckBox* renumber_ = nullptr;
    PatchPreview* preview_ = nullptr;
    QPushButton* merge_ = nullptr;
};

} // namespace quilbo::mods
