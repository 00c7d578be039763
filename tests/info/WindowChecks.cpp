/*
 * Checks a built window against its table of declared controls, and measures whether its captions
 * can be read on screen. Both checks return a list with one line per problem, so a test can
 * compare it with an empty list and print the lines when it fails. The table check goes both ways,
 * from the children to the table and from the table to the children. The caption check works out
 * where each text is painted, in the window's coordinates, and compares that with the label, the
 * window's edge and the neighbouring controls. Nothing is kept between calls.
 */
#include "WindowChecks.h"

#include "ui/ClickablePicture.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace quilbo::test {
namespace {

// The casts accept subclasses too, so a control may be of a class derived from the one its kind
// asks for. A ClickablePicture is ruled out as a Label so that the two kinds stay apart.
bool hasKind(const QWidget* widget, ui::ControlKind kind) {
    switch (kind) {
    case ui::ControlKind::Label:
        return qobject_cast<const QLabel*>(widget) &&
               !qobject_cast<const ui::ClickablePicture*>(widget);
    case ui::ControlKind::TextBox:
        return qobject_cast<const QLineEdit*>(widget);
    case ui::ControlKind::DropDown: {
        const auto* box = qobject_cast<const QComboBox*>(widget);
        // An editable combo box lets the user type, so it does not count as a drop-down.
        return box && !box->isEditable();
    }
    case ui::ControlKind::ListBox:
        return qobject_cast<const QListWidget*>(widget);
    case ui::ControlKind::Button:
        return qobject_cast<const QPushButton*>(widget);
    case ui::ControlKind::Picture:
        return qobject_cast<const ui::ClickablePicture*>(widget);
    // The three share the QFrame test; what tells a line from a box is the geometry, which is
    // compared separately.
    case ui::ControlKind::VLine:
    case ui::ControlKind::HLine:
    case ui::ControlKind::FilledBox:
        return qobject_cast<const QFrame*>(widget);
    }
    return false;
}

// Gives an empty text for any widget that is neither label nor push button, so a table entry of
// another kind that declares a non-empty caption is reported as different.
QString captionOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QPushButton*>(widget))
        return button->text();
    return {};
}

// Where a label paints its text, in the window's coordinates.
QRect textRectOf(const QLabel* label) {
    // The flags must match how the label lays out its text, or a wrapped or centred text would be
    // measured in the wrong place. The rectangle comes out relative to the label; adding pos()
    // makes it relative to the parent, so the label must be a direct child of the window.
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return label->fontMetrics()
        .boundingRect(label->contentsRect(), flags, label->text())
        .translated(label->pos());
}

// The part of a control that a label's text must keep clear of: another label's text (labels'
// boxes may overlap, as long as their texts do not), any other control's whole box.
QRect occupiedBy(const QWidget* control) {
    // An empty label yields a null rectangle, which intersects nothing.
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text().isEmpty() ? QRect() : textRectOf(label);
    return control->geometry();
}

QString describe(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Other visible controls that a label's text would run under.
QList<const QWidget*> neighboursOf(const QWidget* window, const QWidget* control) {
    QList<const QWidget*> neighbours;
    for (const QWidget* other : window->findChildren<const QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isVisibleTo asks whether the control would show along with the window, so this also
        // works before the window itself is shown.
        if (other != control && other->isVisibleTo(window))
            neighbours.append(other);
    }
    return neighbours;
}

} // namespace

QStringList differencesFromTable(const QWidget* window, std::span<const ui::ControlEntry> table) {
    QStringList differences;
    QStringList declared;
    for (const ui::ControlEntry& entry : table)
        declared << QString::fromLatin1(entry.name);
    // Direct children only, so the inner widgets that a combo box or list creates for itself are
    // not reported as undeclared.
    for (const QWidget* child : window->findChildren<const QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!declared.contains(child->objectName()))
            differences << QStringLiteral("a %1 \"%2\" that the table does not declare")
                               .arg(child->metaObject()->className(), child->objectName());
    }
    for (const ui::ControlEntry& entry : table) {
        const QString name = QString::fromLatin1(entry.name);
        // Unlike the loop above, this looks through all levels. With none or several of that name
        // there is no single widget to compare, so the entry gets one line and the remaining
        // checks are skipped.
        const QList<const QWidget*> found = window->findChildren<const QWidget*>(name);
        if (found.size() != 1) {
            differences
                << QStringLiteral("%1: %2 controls of that name").arg(name).arg(found.size());
            continue;
        }
        const QWidget* widget = found.first();
        if (!hasKind(widget, entry.kind))
            differences << QStringLiteral("%1: a %2").arg(name, widget->metaObject()->className());
        // The table holds twips, the widget pixels, so the entry is converted before comparing.
        if (widget->geometry() != ui::twipsRect(entry))
            differences << QStringLiteral("%1: at %2, declared %3")
                               .arg(name, describe(widget->geometry()),
                                    describe(ui::twipsRect(entry)));
        // A null caption in the table means that the text is not checked.
        if (entry.caption && captionOf(widget) != QString::fromUtf8(entry.caption))
            differences << QStringLiteral("%1: caption \"%2\", declared \"%3\"")
                               .arg(name, captionOf(widget), QString::fromUtf8(entry.caption));
    }
    return differences;
}

QStringList unreadableCaptions(const QWidget* window) {
    QStringList problems;
    const QRect clientArea = window->rect();
    for (const QWidget* widget : window->findChildren<const QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!widget->isVisibleTo(window))
            continue;
        const QString name = widget->objectName();
        const QFontMetrics metrics = widget->fontMetrics();
        if (const auto* label = qobject_cast<const QLabel*>(widget);
            label && !label->text().isEmpty()) {
            const QRect text = textRectOf(label);
            // Text can be cut by its own label or by the edge of the window, since a label may
            // reach beyond the client area.
            if (!label->geometry().contains(text) || !clientArea.contains(text))
                problems << QStringLiteral("%1: text %2 outside %3")
                                .arg(name, describe(text), describe(label->geometry()));
            for (const QWidget* other : neighboursOf(window, label)) {
                // Two labels whose texts cross are reported twice, once from each side.
                if (occupiedBy(other).intersects(text))
                    problems
                        << QStringLiteral("%1: text runs under %2").arg(name, other->objectName());
            }
        } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            // Keeps 8 pixels for the button's edges: on a button 92 wide, a text of 84 still
            // passes and one of 85 is reported. A button too low for the font gives the same
            // message.
            if (metrics.horizontalAdvance(button->text()) + 8 > button->width() ||
                metrics.height() > button->height())
                problems << QStringLiteral("%1: caption wider than the button").arg(name);
        } else if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.editable = false;
            // The style knows how much room its frame and arrow take, so it is asked for the part
            // left for the text. An entry is measured against that and not against the whole box.
            const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                             QStyle::SC_ComboBoxEditField, box);
            // Goes through every entry, not just the current one, since any of them may be chosen.
            for (int i = 0; i < box->count(); ++i) {
                if (metrics.horizontalAdvance(box->itemText(i)) > field.width() ||
                    metrics.height() > field.height())
                    problems << QStringLiteral("%1: entry \"%2\" cut").arg(name, box->itemText(i));
            }
        }
    }
    return problems;
}

} // namespace quilbo::test
