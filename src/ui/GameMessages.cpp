#include "GameMessages.h"

#include "Feedback.h"

#include <QCoreApplication>

namespace quilbo::ui {

void showLoadWarning(QWidget* parent, const LoadWarning& warning) {
    if (warning.isEmpty())
        return;
    showMessageBox({.parent = parent,
                    .title = QCoreApplication::translate("quilbo::ui::GameMessages", "Warning"),
                    .text = warning.text,
                    .icon = QMessageBox::Warning,
                    .buttons = QMessageBox::Ok,
                    .defaultButton = QMessageBox::Ok,
                    .details = warning.details});
}

} // namespace quilbo::ui
