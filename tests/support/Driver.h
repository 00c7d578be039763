#pragma once

#include <QString>
#include <Qt>

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;

namespace quilbo::test {

// Drives the controls the way the user does: key presses, mouse clicks and the clipboard. A control
// named here is one of `window`'s own children, as ui::control finds it (for the main window, its
// client area); a misspelt name ends the test program with the name.

// Gives the box the focus and types the characters one key press each: ASCII with its key code,
// any other character as a key press that only carries its text, as a keyboard layout sends it.
void typeCharacters(QWidget* box, const QString& text);

// Selects the box's whole text and types over it; an empty text deletes it.
void typeOver(QLineEdit* box, const QString& text);

// Puts the text on the clipboard and pastes it with Ctrl+V where the box's cursor stands.
void paste(QLineEdit* box, const QString& text);

// Gives the widget the focus and presses the key there.
void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

void clickButton(const QWidget* window, const char* name);

// Makes the window the active one, as the user does by clicking it; false when it has not become
// active within five seconds.
bool activate(QWidget* window);

// Scrolls the list to the entry and clicks its middle.
void clickEntry(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Scrolls the list or table to the row and double-clicks its first column: a click, then the
// double click and its release.
void doubleClickEntry(QAbstractItemView* view, int row);

// Clicks the entry whose item data is `data`; false when no entry carries it.
bool clickEntryCarrying(QListWidget* list, int data);

// Turns the mouse wheel over the middle of the widget by `notches` steps, towards the user
// (scrolling down) when positive.
void turnWheel(QWidget* widget, int notches);

// Opens the drop-down's popup and clicks the entry there; true when the popup has closed with
// that entry chosen.
bool pickInDropDown(QComboBox* box, int position);

} // namespace quilbo::test
