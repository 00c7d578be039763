#pragma once

class QWidget;

namespace quilbo::ui {

// Moves `window` beside `anchor` where the screen has room for it: to the right, else to the
// left, else below, top edges aligned; so that what one shows and the other explains stay in
// view together. Elsewhere, or while `anchor` is hidden, the window goes where the desktop puts it.
void placeBeside(QWidget& window, const QWidget& anchor);

} // namespace quilbo::ui
