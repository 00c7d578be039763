#pragma once

#include <QDialogButtonBox>

class QPushButton;

namespace quilbo::ui {

// Adds OK, Cancel or Close to a dialog's row of buttons with its usual text and role, named "ok",
// "cancel" or "close", but without the standard button's icon: finding that icon reads the
// desktop's icon theme, which costs a window's first opening more than the rest of it.
QPushButton* addPlainButton(QDialogButtonBox& buttons, QDialogButtonBox::StandardButton which);

} // namespace quilbo::ui
