#pragma once

#include "files/Backups.h"
#include "files/LoadMessages.h"

#include <QString>

class QWidget;

namespace quilbo::ui {

// The warning after an opening that left something out, with the whole list behind "Show
// Details..."; nothing when there is nothing to tell.
void showLoadWarning(QWidget* parent, const LoadWarning& warning);

// When the backup was made, in the user's notation: "18/12/2026, 20:21:49", and " (2)" for a
// second backup within the same second.
QString whenMade(const BackupFolder& backup);

} // namespace quilbo::ui
