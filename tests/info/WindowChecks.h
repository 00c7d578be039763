#pragma once

#include "ui/ControlTable.h"

#include <QString>
#include <QStringList>
#include <span>

class QWidget;

namespace quilbo::test {

// The controls of `window` that differ from the table (missing, of another kind, elsewhere, with
// another caption), one line each; empty when the window is built as declared.
QStringList differencesFromTable(const QWidget* window, std::span<const ui::ControlEntry> table);

// The visible captions that are cut or hidden: a label's text that does not fit its label or runs
// under another control, a button caption wider or taller than its button, a drop-down entry
// wider than the list's text area. Empty when every caption can be read whole.
QStringList unreadableCaptions(const QWidget* window);

} // namespace quilbo::test
