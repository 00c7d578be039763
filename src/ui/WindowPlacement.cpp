/*
 * Tries the right, the left and the space below in turn against the screen's available area, and
 * moves nothing when none of them fits.
 */
#include "WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace quilbo::ui {

void placeBeside(QWidget& window, const QWidget& anchor) {
    const QScreen* screen = anchor.screen();
    if (!screen || !anchor.isVisible())
        return;
    const QRect room = screen->availableGeometry();
    const QRect beside = anchor.frameGeometry();
    // The window's frame is not known before it is first shown: the anchor's is near enough.
    const QSize size = window.size() + (beside.size() - anchor.size());
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires:
    // a height of 1200 in rows 0 to 999 gives 0 for both.
    const int top = std::clamp(beside.top(), room.top(),
                               std::max(room.top(), room.bottom() + 1 - size.height()));
    // QRect::right() is the last column inside: an anchor ending at 499 and a width of 500 fill
    // 500 to 999.
    if (beside.right() + size.width() <= room.right())
        window.move(beside.right() + 1, top);
    else if (beside.left() - size.width() >= room.left())
        window.move(beside.left() - size.width(), top);
    else if (beside.bottom() + size.height() <= room.bottom())
        window.move(beside.left(), beside.bottom() + 1);
}

} // namespace quilbo::ui
