#include "NameBoxValidator.h"

#include "Feedback.h"
#include "files/Windows1252.h"

#include <QLineEdit>

namespace quilbo::ui {

// A carriage return is allowed: the files hold it inside a name (only a line feed ends a line),
// and a name read with one must stay editable.
QValidator::State NameBoxValidator::validate(QString& input, int& /*position*/) const {
    for (QChar c : input) {
        if (c == QLatin1Char('\n') || !canEncodeWindows1252(c))
            return Invalid;
    }
    return Acceptable;
}

void refuseUnsavableText(QLineEdit* box) {
    box->setValidator(new NameBoxValidator(box));
    QObject::connect(box, &QLineEdit::inputRejected, box, [] { beep(); });
}

} // namespace quilbo::ui
