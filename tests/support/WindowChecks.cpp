/*
 * Measures a window's widgets for tests: where captions would be painted, which captions exist,
 * where the Tab key leads and which action has a given name. The geometric checks stay with the
 * window's direct children, because their positions are all in the window's own coordinates. Each
 * label's painted text becomes a rectangle, which is compared with the label's box, the window's
 * area and the space its visible neighbours occupy. Problems are collected as texts, so one run
 * reports them all instead of stopping at the first.
 */
#include "WindowChecks.h"

#include "ui/ClickablePicture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace quilbo::test {
namespace {

// Where a label paints its text, in the window's coordinates. With a buddy, an ampersand marks
// the access key and is not painted.
QRect textRectOf(const QLabel* label) {
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0) |
                      (label->buddy() ? Qt::TextShowMnemonic : 0);
    // The contents rectangle starts from the label's own corner, so the result is moved by the
    // label's position to be comparable with its siblings.
    return label->fontMetrics()
        .boundingRect(label->contentsRect(), flags, label->text())
        .translated(label->pos());
}

// The part of a control that a label's text must keep clear of: another label's text (labels'
// boxes may overlap, as long as their texts do not), any other control's whole box.
QRect occupiedBy(const QWidget* control) {
    // An empty label yields a null rectangle, which intersects nothing, so it never counts as
    // covering a text.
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
    // Grandchildren are left out: their geometry is relative to their own parent and could not be
    // compared here.
    for (const QWidget* other : window->findChildren<const QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != control && other->isVisibleTo(window))
            neighbours.append(other);
    }
    return neighbours;
}

} // namespace

QStringList captionsOf(const QWidget* window) {
    QStringList captions;
    for (const QWidget* widget : window->findChildren<const QWidget*>(Qt::FindDirectChildrenOnly)) {
        QString caption;
        if (const auto* button = qobject_cast<const QPushButton*>(widget))
            caption = button->text();
        else if (const auto* label = qobject_cast<const QLabel*>(widget);
                 label && !qobject_cast<const ui::ClickablePicture*>(widget))
            caption = label->text();
        else
            continue;
        // Both values go into one call, so a "%2" inside an object name is not taken for a
        // placeholder.
        captions.append(QStringLiteral("%1 \"%2\"").arg(widget->objectName(), caption));
    }
    // Sorting makes the result independent of the order in which the window created its children.
    captions.sort();
    return captions;
}

QStringList tabOrderFrom(QWidget* first) {
    // More stops than any window has: a chain that never comes back ends here.
    constexpr int kMostStops = 100;
    QStringList order;
    first->setFocus(Qt::TabFocusReason);
    QWidget* focused = QApplication::focusWidget();
    if (focused != first)
        return order;
    // With stops a, b and c, the names are added in that order; the third Tab returns to a and
    // ends the loop before a is added twice.
    while (focused && order.size() < kMostStops) {
        order.append(focused->objectName());
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
        if (focused == first)
            break;
    }
    return order;
}

// Two visible labels whose texts overlap are reported twice, once under each name. A button needs
// 8 pixels beyond its text: a text 60 wide passes from a width of 68.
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
            if (!label->geometry().contains(text) || !clientArea.contains(text))
                problems << QStringLiteral("%1: text %2 outside %3")
                                .arg(name, describe(text), describe(label->geometry()));
            for (const QWidget* other : neighboursOf(window, label)) {
                if (occupiedBy(other).intersects(text))
                    problems
                        << QStringLiteral("%1: text runs under %2").arg(name, other->objectName());
            }
        } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            // The ampersand of the access key is not painted.
            if (metrics.size(Qt::TextShowMnemonic, button->text()).width() + 8 > button->width() ||
                metrics.height() > button->height())
                problems << QStringLiteral("%1: caption wider than the button").arg(name);
        } else if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
            // The style is asked where the entry text goes, which leaves out the frame and the
            // arrow.
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.editable = false;
            const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                             QStyle::SC_ComboBoxEditField, box);
            // All entries are measured, not just the current one, since each can become the shown
            // text.
            for (int i = 0; i < box->count(); ++i) {
                if (metrics.horizontalAdvance(box->itemText(i)) > field.width() ||
                    metrics.height() > field.height())
                    problems << QStringLiteral("%1: entry \"%2\" cut").arg(name, box->itemText(i));
            }
        }
    }
    return problems;
}

QAction* menuItemNamed(const QMainWindow& window, const char* name) {
    // The search goes through the object tree below the menu bar, submenus included, so an action
    // owned by something else is not found.
    auto* action = window.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
    if (!action)
        qFatal("The window has no menu item named %s", name);
    return action;
}

} // namespace quilbo::test
