#pragma once

#include "FinderSearch.h"
#include "model/GameEditor.h"
#include "ui/MainWindowLinks.h"
#include "ui/RecordFields.h"

#include <QDialog>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quilbo::finder {

enum class FinderMode {
    Add,     // "Add Existing Player (s)"
    Replace, // "Replace Player": the selected squad member makes way for the chosen player
};

// The player finder `playeradd`: searches the players, shows the clicked hit, and adds it to the
// current squad or puts it in place of the selected member. Built afresh for every opening, with
// the club list filled and every filter at its all-entry.
class PlayerFinderWindow : public QDialog {
    Q_OBJECT
public:
    PlayerFinderWindow(GameEditor& editor, ui::CurrentSquad& squad, FinderMode mode,
                       QWidget* owner = nullptr);
    ~PlayerFinderWindow() override;

    FinderMode mode() const { return mode_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Controls {
        QComboBox* nationalityFilter = nullptr;
        QComboBox* battingFilter = nullptr;
        QComboBox* bowlingFilter = nullptr;
        QComboBox* fieldingFilter = nullptr;
        QComboBox* clubs = nullptr;
        QComboBox* sortOrder = nullptr;
        QPushButton* search = nullptr;
        QWidget* progressBar = nullptr;
        QListWidget* results = nullptr;
        QLabel* chosenNumber = nullptr;
        QLabel* chosenNumberCaption = nullptr;
        ui::PlayerFieldBoxes details;
        QLineEdit* presentClub = nullptr;
        QPushButton* add = nullptr;
        QPushButton* replace = nullptr;
        QPushButton* close = nullptr;
    };
    void findControls();
    void fillChoiceBoxes();
    void setMode(FinderMode mode);
    void search();
    void showHit(int row);
    int selectedRow() const;
    void addChosenPlayer();
    void replaceWithChosenPlayer();
    void setProgressWidth(float twips);
    // The refusals that adding and replacing share, in their order; true when one was told.
    bool refuseChosenMove(GameEditor::Refusal refusal);
    QString chosenPlayerName() const;

    class ResultRows;

    GameEditor& editor_;
    const GameData& data_;
    ui::CurrentSquad& squad_;
    FinderMode mode_;
    Controls controls_;
    ResultRows* resultRows_ = nullptr; // owned by the result list
    std::unique_ptr<FinderLists> lists_;
    // The number of the hit last chosen, as Label3 shows it; nullopt until one is chosen.
    std::optional<int> chosenPlayer_;
    int rowSelectedAtPress_ = -1;
};

} // namespace quilbo::finder
