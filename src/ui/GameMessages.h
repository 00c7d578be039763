#pragma once

#include "files/LoadMessages.h"

class QWidget;

namespace quilbo::ui {

// The warning after an opening that left something out, with the whole list behind "Show
// Details..."; nothing when there is nothing to tell.
void showLoadWarning(QWidget* parent, const LoadWarning& warning);

} // namespace quilbo::ui
