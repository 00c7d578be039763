#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <span>

namespace quilbo::ui {

// The windows of the original design declare their controls once, as a table, and are built from
// it: each window's table is k...Controls in its ...Controls.h, written as
//   inline constexpr auto kControls = std::to_array<ui::ControlEntry>({...});
// After building, a window finds each control it uses once, with control<T>(), into a struct of
// typed pointers.
enum class ControlKind {
    Label,     // QLabel
    TextBox,   // QLineEdit that takes text of any length
    DropDown,  // ui::DropDown: a QComboBox without typing
    ListBox,   // ui::ListBox: single selection that stays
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
// Captions and descriptions are marked with QT_TRANSLATE_NOOP in the window's context, the name of
// its class ("quilbo::info::AboutWindow"), and translated in that context when they are built.

inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) noexcept {
    // round to nearest, also for negative places
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}
QRect twipsRect(const ControlEntry& declared);
QSize twipsSize(int width, int height);

// Creates every control of the table as a child of `window`, named and placed as declared, with its
// caption translated in `context`. Lists and boxes start empty; callers fill lists and set what
// the table does not say.
void buildControls(QWidget* window, std::span<const ControlEntry> controls, const char* context);

// Sets the keyboard order of the named controls, first to last.
void setTabOrder(QWidget* window, std::span<const char* const> names);

// What a screen reader calls each control. Beside its control table every window lists which
// label names which control, and a short description for each control that has no label:
//   inline constexpr auto kLabels = std::to_array<ui::LabelEntry>({{"Label2(4)", "Text1(1)"}});
//   inline constexpr auto kNames = std::to_array<ui::NameEntry>({{"List1", "Squad"}});
// Buttons and labels are named by their captions and need no entry.
struct LabelEntry {
    const char* label; // the label beside the control, whose caption names it
    const char* control;
};
struct NameEntry {
    const char* control;
    const char* name;
};

// Makes each label the buddy of its control and gives every control listed its accessible name:
// its label's caption, or its description translated in `context`. A drop-down with a
// description also gets a hidden label of that text, named "lbl" and its own name, which labels
// it for screen readers on Linux.
void applyLabels(QWidget* window, std::span<const LabelEntry> labels,
                 std::span<const NameEntry> names, const char* context);

// Ends the program with a message naming the window and the control: a control that the code
// uses and the table does not build is a fault of the program, in every build.
[[noreturn]] void missingControl(const QWidget* window, const char* name, const char* type);

// The control of that name among the window's own children, of that type.
template <class T> T* control(const QWidget* window, const char* name) {
    auto* widget = qobject_cast<T*>(
        window->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly));
    if (!widget)
        missingControl(window, name, T::staticMetaObject.className());
    return widget;
}

} // namespace quilbo::ui
