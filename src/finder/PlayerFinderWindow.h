#pragma once

#include "FinderSearch.h"
#include "model/GameData.h"
#include "ui/MainWindowLinks.h"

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
    PlayerFinderWindow(GameData& data, ui::CurrentSquad& squad, FinderMode mode,
                       QWidget* owner = nullptr);
    ~PlayerFinderWindow() override;

    FinderMode mode() const { return mode_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillChoiceBoxes();
    void setMode(FinderMode mode);
    void search();
    void showHit(int row);
    int selectedRow() const;
    void addChosenPlayer();
    void replaceWithChosenPlayer();
    void setProgressWidth(float twips);

    // The chosen player's number from Label3; 0 when it names no player of the table.
    int chosenPlayerNumber() const;
    // The chosen player and the current team, once the refusals that adding and replacing share
    // have passed; nullopt after a refusal, or with no team or player to move.
    struct ChosenMove {
        int teamNumber;
        TeamRecord* team;
        int playerNumber;
        PlayerRecord* player;
    };
    std::optional<ChosenMove> chosenMove();
    QString chosenPlayerName() const;

    GameData& data_;
    ui::CurrentSquad& squad_;
    FinderMode mode_;
    std::unique_ptr<FinderLists> lists_;
    int rowSelectedAtPress_ = -1;

    QListWidget* results_ = nullptr;
    QLabel* chosenNumber_ = nullptr;
    QWidget* progressBar_ = nullptr;
};

} // namespace quilbo::finder
