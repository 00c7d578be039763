#include "GameMessages.h"

#include "Feedback.h"

namespace quilbo::ui {

void showLoadWarning(QWidget* parent, const LoadWarning& warning) {
    if (warning.isEmpty())
        return;
    showMessageBox({.parent = parent,
                    .title = QStringLiteral("Warning"),
                    .text = warning.text,
                    .icon = QMessageBox::Warning,
                    .buttons = QMessageBox::Ok,
                    .defaultButton = QMessageBox::Ok,
                    .details = warning.details});
}

} // namespace quilbo::ui
