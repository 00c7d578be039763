/*
 * Keeps line breaks and characters that Windows-1252 cannot encode out of a line edit, and beeps
 * when input is rejected.
 */
#include "NameBoxValidator.h"

#include "files/Windows1252.h"
#include "ui/Feedback.h"

#include <QLineEdit>

namespace quilbo::mainwindow {

QValidator::State NameBoxValidator::validate(QString& input, int& /*position*/) const {
    for (QChar c : input) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || !canEncodeWindows1252(c))
            return Invalid;
    }
    // Empty text ends up here too, as the loop finds nothing to refuse.
    return Acceptable;
}

void refuseUnsavableText(QLineEdit* box) {
    // The box is the validator's parent and deletes it.
    box->setValidator(new NameBoxValidator(box));
    QObject::connect(box, &QLineEdit::inputRejected, box, [] { ui::beep(); });
}

} // namespace quilbo::mainwindow
