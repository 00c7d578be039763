#pragma once

#include "model/Fields.h"

#include <array>

class QComboBox;
class QLineEdit;
class QWidget;

namespace quilbo::ui {

// Which control shows which field of a player. The main window's player sheet, the finder's
// details and the new-player window name them alike (but for the finder's nationality list).
struct PlayerFieldControl {
    const char* name;
    const PlayerField* field;
};

inline constexpr PlayerFieldControl kForenameControl{"Text1(15)",
                                                     &playerField(&PlayerRecord::forename)};
inline constexpr PlayerFieldControl kSurnameControl{"Text1(7)",
                                                    &playerField(&PlayerRecord::surname)};

// The coded fields, in the order in which the windows take them.
inline constexpr std::array<PlayerFieldControl, 6> kPlayerListControls = {{
    {"Combo3", &playerField(&PlayerRecord::nationality)},
    {"Combo4(0)", &playerField(&PlayerRecord::batPosition)},
    {"Combo4(1)", &playerField(&PlayerRecord::batHand)},
    {"Combo4(2)", &playerField(&PlayerRecord::bowlType)},
    {"Combo4(3)", &playerField(&PlayerRecord::bowlHand)},
    {"Combo4(4)", &playerField(&PlayerRecord::fieldingPosition)},
}};

// The number fields: the date of birth, then the six statistics.
inline constexpr std::array<PlayerFieldControl, 9> kPlayerNumberControls = {{
    {"Text1(0)", &playerField(&PlayerRecord::birthDate1)},
    {"Text1(13)", &playerField(&PlayerRecord::birthDate2)},
    {"Text1(14)", &playerField(&PlayerRecord::birthDate3)},
    {"Text1(1)", &playerField(&PlayerRecord::batSkill)},
    {"Text1(2)", &playerField(&PlayerRecord::batAggression)},
    {"Text1(3)", &playerField(&PlayerRecord::bowlSkill)},
    {"Text1(4)", &playerField(&PlayerRecord::bowlEconomy)},
    {"Text1(5)", &playerField(&PlayerRecord::fieldSkill)},
    {"Text1(6)", &playerField(&PlayerRecord::potential)},
}};

// Puts the code list's texts into the drop-down, with no entry selected.
void fillCodeList(QComboBox* box, const CodeList& codes);

// A window's controls for the fields above, found once, in the order of the tables.
struct PlayerFieldBoxes {
    QLineEdit* forename = nullptr;
    QLineEdit* surname = nullptr;
    std::array<QComboBox*, kPlayerListControls.size()> lists{};
    std::array<QLineEdit*, kPlayerNumberControls.size()> numbers{};

    // `nationalityList` names the nationality's list where the window calls it otherwise.
    static PlayerFieldBoxes find(const QWidget* window, const char* nationalityList = nullptr);
    // Puts each code list's texts into its drop-down, with no entry selected.
    void fillLists() const;
};

} // namespace quilbo::ui
