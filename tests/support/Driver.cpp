/*
 * Sends synthetic key, mouse and wheel events to widgets, so that the controls' own event handling
 * runs as for a person's input. Clicks on list and table rows first scroll the row into view, then
 * aim at its rectangle inside the viewport. Where the window system may answer later, as with
 * activation and popups, the functions wait with a time limit and report the outcome as a bool.
 */
#include "Driver.h"

#include "ui/ControlTable.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

namespace quilbo::test {

void typeCharacters(QWidget* box, const QString& text) {
    box->setFocus();
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void typeOver(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    // Typing no characters would leave the selected text standing, so Delete removes it.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        typeCharacters(box, text);
}

void paste(QLineEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    pressKey(box, Qt::Key_V, Qt::ControlModifier);
}

void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    widget->setFocus();
    QTest::keyClick(widget, key, modifiers);
}

void clickButton(const QWidget* window, const char* name) {
    QTest::mouseClick(ui::control<QPushButton>(window, name), Qt::LeftButton);
}

bool activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitFor([window] { return window->isActiveWindow(); });
}

void clickEntry(QListWidget* list, int row, Qt::KeyboardModifiers modifiers) {
    QListWidgetItem* entry = list->item(row);
    // Scrolling comes before the rectangle is read, since visualItemRect gives viewport
    // coordinates that change with the scroll position.
    list->scrollToItem(entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      list->visualItemRect(entry).center());
}

void doubleClickEntry(QAbstractItemView* view, int row) {
    const QModelIndex entry = view->model()->index(row, 0);
    view->scrollTo(entry);
    const QPoint middle = view->visualRect(entry).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, middle);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, middle);
    // The double-click event stands for the second press; this release ends it.
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, middle);
}

bool clickEntryCarrying(QListWidget* list, int data) {
    for (int row = 0; row < list->count(); ++row) {
        // The first match wins. An entry without a value for this role converts to 0, so it
        // matches when 0 is sought.
        if (list->item(row)->data(Qt::UserRole).toInt() == data) {
            clickEntry(list, row);
            return true;
        }
    }
    return false;
}

// Three notches give a vertical angle delta of -360, and minus one gives 120. The event is handled
// before the function returns.
void turnWheel(QWidget* widget, int notches) {
    const QPointF middle = QRectF(widget->rect()).center();
    // One notch of a mouse wheel turns it by 15 degrees, counted in eighths of a degree.
    QWheelEvent wheel(middle, widget->mapToGlobal(middle), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

bool pickInDropDown(QComboBox* box, int position) {
    box->showPopup();
    QAbstractItemView* view = box->view();
    if (!QTest::qWaitForWindowExposed(view->window()))
        return false;
    const QModelIndex entry = box->model()->index(position, 0);
    view->scrollTo(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    // The popup may close only after the click returns, so events are processed in 10 ms steps for
    // up to two seconds.
    QDeadlineTimer deadline(2000);
    while (view->isVisible() && !deadline.hasExpired())
        QTest::qWait(10);
    return !view->isVisible() && box->currentIndex() == position;
}

} // namespace quilbo::test
