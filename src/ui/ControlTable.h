#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <span>

namespace quilbo::ui {

// Each window declares its controls once, as a table; the window is built from it and a test holds
// the built window against it.
enum class ControlKind {
    Label,     // QLabel
    TextBox,   // QLineEdit
    DropDown,  // QComboBox without typing
    ListBox,   // QListWidget, single selection
    Button,    // QPushButton
    Picture,   // ClickablePicture
    VLine,     // QFrame, vertical line (width and height as given)
    HLine,     // QFrame, horizontal line
    FilledBox, // QFrame with a solid fill
};

struct ControlEntry {
    const char* name; // the widget's objectName, e.g. "Text1(7)"
    ControlKind kind;
    int left, top, width, height; // twips, from the client area's top left corner
    const char* caption;          // label, button or picture caption; nullptr for none
};

inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) noexcept {
    // round to nearest, also for negative places
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}
QRect twipsRect(const ControlEntry& declared);
QSize twipsSize(int width, int height);

// Creates every control of the table as a child of `window`, named and placed as declared. Lists
// and boxes start empty; callers fill lists and set what the table does not say.
void buildControls(QWidget* window, std::span<const ControlEntry> controls);

// Sets the keyboard order of the named controls, first to last.
void setTabOrder(QWidget* window, std::span<const char* const> names);

// The control of that name; asserts in debug builds that it exists and has that type.
template <class T> T* control(const QWidget* window, const char* name) {
    T* widget = window->findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT_X(widget, "control", name);
    return widget;
}

} // namespace quilbo::ui
