#pragma once

#include <functional>

class QWidget;

namespace quilbo::ui {

// Runs `work` once, after `window` has first been painted and its pixels sent to the screen: what
// the user does not wait to see (writing settings, say) comes after what they do.
void whenFirstPainted(QWidget& window, std::function<void()> work);

} // namespace quilbo::ui
