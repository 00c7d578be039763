#pragma once

#include "ui/Feedback.h"

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <functional>

class QWidget;

namespace quilbo::test {

// Outside a ScriptedMessageBoxes, a message box that comes up ends the test program at once with
// the box's title and text, instead of waiting for an answer that no one gives.
void failOnUnscriptedMessageBoxes();

// Replaces every message box while alive: each box is recorded and answered from `answers` in
// order; with no answer left, the box's default button (OK when it has none) is pressed.
class ScriptedMessageBoxes {
public:
    struct Box {
        QString title;
        QString text;
        QString details;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QList<std::pair<QMessageBox::StandardButton, QString>> buttonTexts;
    };

    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    QList<QMessageBox::StandardButton> answers;
    QList<Box> boxes;
    // Runs while a box is "shown", before it is answered (to look at the program's state then).
    std::function<void(const Box&)> onShow;
};

// Counts beeps while alive.
class BeepCounter {
public:
    BeepCounter();
    ~BeepCounter();
    int count = 0;
};

// Records the web addresses that would have been opened while alive.
class OpenedUrls {
public:
    OpenedUrls();
    ~OpenedUrls();
    QList<QUrl> urls;
};

// Outside a ScriptedFolderDialogs, a folder dialog that comes up ends the test program at once.
void failOnUnscriptedFolderDialogs();

// Replaces the desktop's folder dialog while alive: each request is recorded and answered with the
// next of `answers`; with none left, the dialog is cancelled (an empty answer).
class ScriptedFolderDialogs {
public:
    ScriptedFolderDialogs();
    ~ScriptedFolderDialogs();
    ScriptedFolderDialogs(const ScriptedFolderDialogs&) = delete;
    ScriptedFolderDialogs& operator=(const ScriptedFolderDialogs&) = delete;

    QStringList answers;
    QList<ui::FolderDialogRequest> requests;
};

// Outside a ScriptedFileDialogs, a file dialog that comes up ends the test program at once.
void failOnUnscriptedFileDialogs();

// Replaces the desktop's file dialog while alive, as ScriptedFolderDialogs does the folder dialog.
class ScriptedFileDialogs {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs();
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    QStringList answers;
    QList<ui::FileDialogRequest> requests;
};

// Runs `action` on the next modal window as soon as it is active; polls with a deadline, and when
// no modal window comes, or the action leaves it open past the deadline, closes whatever modal
// window is open so that no test can hang. Returns false (through `answered`) on a time-out.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget*)> action, int timeoutMs = 5000);
    ~ModalAnswer();
    bool answered() const { return answered_; }
    bool timedOut() const { return timedOut_; }

private:
    std::function<void(QWidget*)> action_;
    bool answered_ = false;
    bool timedOut_ = false;
    class QTimer* timer_ = nullptr;
};

} // namespace quilbo::test

// QTEST_MAIN for the tests that build windows: every message box, folder dialog and file dialog
// must be scripted.
#define QUILBO_GUI_TEST_MAIN(TestObject)                                                           \
    QTEST_MAIN_WRAPPER(TestObject,                                                                 \
                       QTEST_MAIN_SETUP() quilbo::test::failOnUnscriptedMessageBoxes();            \
                       quilbo::test::failOnUnscriptedFolderDialogs();                              \
                       quilbo::test::failOnUnscriptedFileDialogs();)
