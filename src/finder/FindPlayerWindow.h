#pragma once

#include "PlayerSearch.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QTableView;

namespace quilbo::finder {

class PlayerHitModel;

// Edit > Find Player: a search box whose hits follow each keystroke, "Surname, Forename", team and
// number a row. Enter or a double-click shows the highlighted player in the main window; the
// window stays open beside it and changes no record itself.
class FindPlayerWindow : public QDialog {
    Q_OBJECT
public:
    // showPlayer shows a player in the main window as a click in his squad would.
    FindPlayerWindow(const GameData& game, std::function<void(int player)> showPlayer,
                     QWidget* owner = nullptr);
    ~FindPlayerWindow() override;

    // Shows the window, or raises it when it is open, with the focus in the search box and its
    // text selected, the hits searched afresh.
    void showForSearch();

    // The player of the highlighted hit; 0 when there is none.
    int highlightedPlayer() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Searches the box's text; the first hit is highlighted, or with keepHighlight the player
    // highlighted before when he is still a hit.
    void search(bool keepHighlight = false);
    void highlightRow(int row);
    void showHighlightedPlayer();

    std::function<void(int)> showPlayer_;
    PlayerSearch playerSearch_;
    PlayerHitModel* hits_ = nullptr;
    QLineEdit* searchBox_ = nullptr;
    QTableView* hitList_ = nullptr;
    QLabel* status_ = nullptr;
};

} // namespace quilbo::finder
