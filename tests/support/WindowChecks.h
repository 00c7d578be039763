#pragma once

#include <QString>
#include <QStringList>

class QAction;
class QMainWindow;
class QWidget;

namespace quilbo::test {

// The visible captions that are cut or hidden: a label's text that does not fit its label or runs
// under another control, a button caption wider or taller than its button, a drop-down entry
// wider than the list's text area. Empty when every caption can be read whole.
QStringList unreadableCaptions(const QWidget* window);

// The caption of every label and button among the window's own children, hidden ones too, each as
// `name "caption"`, sorted (pictures are not labels here).
QStringList captionsOf(const QWidget* window);

// The names of the controls that the Tab key visits, starting with `first` and pressing Tab until
// the focus comes back to it. The window must be active; empty when `first` cannot take the focus.
QStringList tabOrderFrom(QWidget* first);

// The menu item of that objectName in the window's menu bar; fails the test program when there
// is none.
QAction* menuItemNamed(const QMainWindow& window, const char* name);

} // namespace quilbo::test
