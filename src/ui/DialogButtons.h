#pragma once

#include <QDialogButtonBox>

class QLineEdit;
class QPushButton;

namespace quilbo::ui {

// Adds OK, Cancel or Close to a dialog's row of buttons with its usual text and role, named "ok",
// "cancel" or "close", but without the standard button's icon: finding that icon reads the
// desktop's icon theme, which costs a window's first opening more than the rest of it.
QPushButton* addPlainButton(QDialogButtonBox& buttons, QDialogButtonBox::StandardButton which);

// Gives the box a button at its end that empties it, shown while it holds text, named
// "clearText". The box's own clear button would fade in over a sixth of a second at the first key
// typed; this one shows at once.
void addClearButton(QLineEdit& box);

} // namespace quilbo::ui
