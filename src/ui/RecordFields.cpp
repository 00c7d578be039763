/*
 * Looks up a window's player controls by the names in the header's tables and fills its
 * drop-downs. The boxes keep the tables' order, so one index serves both.
 */
#include "RecordFields.h"

#include "ControlTable.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace quilbo::ui {

PlayerFieldBoxes PlayerFieldBoxes::find(const QWidget* window, const char* nationalityList) {
    PlayerFieldBoxes boxes;
    boxes.forename = control<QLineEdit>(window, kForenameControl.name);
    boxes.surname = control<QLineEdit>(window, kSurnameControl.name);
    for (std::size_t i = 0; i < kPlayerListControls.size(); ++i) {
        const PlayerFieldControl& list = kPlayerListControls[i];
        // The entry is recognised by the field it points to, so its place in the table does not
        // matter.
        const bool renamed = nationalityList && list.field->number == &PlayerRecord::nationality;
        boxes.lists[i] = control<QComboBox>(window, renamed ? nationalityList : list.name);
    }
    for (std::size_t i = 0; i < kPlayerNumberControls.size(); ++i)
        boxes.numbers[i] = control<QLineEdit>(window, kPlayerNumberControls[i].name);
    return boxes;
}

void fillCodeList(QComboBox* box, const CodeList& codes) {
    // The first entry added to an empty drop-down becomes current; the blocker keeps that change
    // and the reset to -1 from the box's listeners.
    const QSignalBlocker blocker(box);
    box->addItems(codes.translatedTexts());
    box->setCurrentIndex(-1);
}

void PlayerFieldBoxes::fillLists() const {
    for (std::size_t i = 0; i < lists.size(); ++i)
        fillCodeList(lists[i], *kPlayerListControls[i].field->codes);
}

} // namespace quilbo::ui
