#pragma once

#include <QValidator>

class QLineEdit;

namespace quilbo::ui {

// Refuses any text that the game files cannot hold: characters outside Windows-1252, and line
// feeds, which would split a record's line. What the box shows is then exactly what is saved.
class NameBoxValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

// Puts the validator on the box and beeps whenever the user's typing or pasting is refused.
void refuseUnsavableText(QLineEdit* box);

} // namespace quilbo::ui
