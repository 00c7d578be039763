#include "DialogButtons.h"

#include <QCoreApplication>
#include <QPushButton>
#include <array>

namespace quilbo::ui {
namespace {

struct PlainButton {
    QDialogButtonBox::StandardButton which;
    const char* text;
    QDialogButtonBox::ButtonRole role;
    const char* name;
};

constexpr auto kPlainButtons = std::to_array<PlainButton>({
    {QDialogButtonBox::Ok, QT_TRANSLATE_NOOP("quilbo::ui::DialogButtons", "OK"),
     QDialogButtonBox::AcceptRole, "ok"},
    {QDialogButtonBox::Cancel, QT_TRANSLATE_NOOP("quilbo::ui::DialogButtons", "Cancel"),
     QDialogButtonBox::RejectRole, "cancel"},
    {QDialogButtonBox::Close, QT_TRANSLATE_NOOP("quilbo::ui::DialogButtons", "Close"),
     QDialogButtonBox::RejectRole, "close"},
});

} // namespace

QPushButton* addPlainButton(QDialogButtonBox& buttons, QDialogButtonBox::StandardButton which) {
    for (const PlainButton& plain : kPlainButtons) {
        if (plain.which != which)
            continue;
        QPushButton* button = buttons.addButton(
            QCoreApplication::translate("quilbo::ui::DialogButtons", plain.text), plain.role);
        button->setObjectName(QString::fromLatin1(plain.name));
        return button;
    }
    qFatal("addPlainButton: no plain button for the standard button %d", int(which));
}

} // namespace quilbo::ui
