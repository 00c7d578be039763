#pragma once

#include "DifferenceList.h"
#include "files/Backups.h"
#include "model/GameData.h"

#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace quilbo::mods {

// File > Save Changes as Patch: the changes from the game as it was opened (or from a backup of
// it) to the game in the editor, listed, and saved as a patch file that quilbo-data apply and
// File > Apply Patch take. The records are not changed.
class SavePatchWindow : public QDialog {
    Q_OBJECT
public:
    SavePatchWindow(const GameData& current, const GameData& opened, QWidget* owner);
    ~SavePatchWindow() override;

    static void openFromMenu(QWidget* owner, const GameData& current, const GameData& opened);

private:
    struct Origin {
        QString text;
        std::optional<BackupFolder> backup; // read when first chosen
        std::unique_ptr<GameData> game;
    };
    void chooseOrigin(int index);
    void compare();
    void save();

    const GameData& current_;
    const GameData& opened_;
    std::vector<Origin> origins_; // the game as it was opened first, then the backups
    int originIndex_ = 0;
    DifferenceModel* differences_ = nullptr;
    DifferenceList* list_ = nullptr;
    QComboBox* origin_ = nullptr;
    QLabel* count_ = nullptr;
    QPushButton* save_ = nullptr;
};

} // namespace quilbo::mods
