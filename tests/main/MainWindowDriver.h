#pragma once

#include "main/MainWindow.h"
#include "ui/ControlTable.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace quilbo::test {

// Drives the main window's controls the way the user does.

template <class T> T* controlOf(const mainwindow::MainWindow& window, const char* name) {
    return ui::control<T>(window.clientArea(), name);
}

// Opens the list's popup and clicks the entry, as the user picks it with the mouse.
inline bool pickInDropDown(QComboBox* box, int position) {
    box->showPopup();
    QAbstractItemView* view = box->view();
    if (!QTest::qWaitForWindowExposed(view->window()))
        return false;
    const QRect entry = view->visualRect(box->model()->index(position, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
    QDeadlineTimer deadline(2000);
    while (view->isVisible() && !deadline.hasExpired())
        QTest::qWait(10);
    return !view->isVisible() && box->currentIndex() == position;
}

inline void clickSquadEntry(QListWidget* list, int row) {
    const QRect entry = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
}

// Types the characters one key press each; unlike QTest::keyClicks this takes any character.
inline void typeCharacters(QWidget* box, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Replaces the box's text by typing, as the user selects all and types over it.
inline void typeOver(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        typeCharacters(box, text);
}

} // namespace quilbo::test
