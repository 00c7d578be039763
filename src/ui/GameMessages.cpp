/*
 * Words what the user reads about an incomplete load and about the time of a backup.
 */
#include "GameMessages.h"

#include "Feedback.h"

#include <QCoreApplication>
#include <QLocale>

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

QString whenMade(const BackupFolder& backup) {
    const QDateTime time = backup.time();
    // The date follows the user's locale, while the time is always written in 24 hours with
    // seconds.
    QString text = QLocale().toString(time.date(), QLocale::ShortFormat) + QStringLiteral(", ") +
                   time.time().toString(QStringLiteral("HH:mm:ss"));
    // Sequence 1 adds nothing; sequence 3 adds " (3)".
    if (backup.sequence > 1)
        text += QStringLiteral(" (%1)").arg(backup.sequence);
    return text;
}

} // namespace quilbo::ui
