/*
 * Builds dialog buttons from a small table of captions, roles and object names, and gives line
 * edits a clear action that follows their text. Captions are only marked in the table and get
 * translated when a button is made.
 */
#include "DialogButtons.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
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
        // Added by text and role, the button is a custom one to Qt: buttons.button(which) does not
        // find it, so callers keep the returned pointer or use the object name.
        QPushButton* button = buttons.addButton(
            QCoreApplication::translate("quilbo::ui::DialogButtons", plain.text), plain.role);
        button->setObjectName(QString::fromLatin1(plain.name));
        return button;
    }
    qFatal("addPlainButton: no plain button for the standard button %d", int(which));
}

void addClearButton(QLineEdit& box) {
    QAction* clear =
        box.addAction(box.style()->standardIcon(QStyle::SP_LineEditClearButton, nullptr, &box),
                      QLineEdit::TrailingPosition);
    clear->setObjectName(QStringLiteral("clearText"));
    clear->setToolTip(QCoreApplication::translate("quilbo::ui::DialogButtons", "Clear"));
    // Hidden to match an empty box; from here on only textChanged shows or hides it.
    clear->setVisible(false);
    QObject::connect(clear, &QAction::triggered, &box, &QLineEdit::clear);
    // With the action as context, the connection ends when the action is destroyed, so the
    // captured pointer stays valid.
    QObject::connect(&box, &QLineEdit::textChanged, clear,
                     [clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
}

} // namespace quilbo::ui
