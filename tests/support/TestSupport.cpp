/*
 * Puts test doubles in place of the program's message boxes, beeps, web links and file and folder
 * dialogs, and answers real modal windows from a timer. Each scripted object installs a handler
 * that writes into its own members, and its destructor replaces that handler. Handlers are not
 * stacked: destruction installs the failing or empty handler, not one that was active before, so
 * two objects of one kind should not overlap.
 */
#include "TestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

namespace quilbo::test {

void failOnUnscriptedMessageBoxes() {
    ui::setMessageBoxHandler(
        [](const ui::MessageBoxRequest& request) -> QMessageBox::StandardButton {
            // qFatal does not return, so the handler needs no answer to give back.
            qFatal("Unexpected message box \"%s\": %s", qPrintable(request.title),
                   qPrintable(request.text));
        });
}

ScriptedMessageBoxes::ScriptedMessageBoxes() {
    ui::setMessageBoxHandler([this](const ui::MessageBoxRequest& request) {
        // The values are matched by position and must follow the order of Box's members.
        const Box box{request.title,   request.text,          request.details,    request.icon,
                      request.buttons, request.defaultButton, request.buttonTexts};
        boxes.append(box);
        // The callback runs before the answers are looked at, so it can still add the answer for
        // this very box.
        if (onShow)
            onShow(box);
        if (!answers.isEmpty())
            return answers.takeFirst();
        return request.defaultButton != QMessageBox::NoButton ? request.defaultButton
                                                              : QMessageBox::Ok;
    });
}

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    failOnUnscriptedMessageBoxes();
}

BeepCounter::BeepCounter() {
    ui::setBeepHandler([this] { ++count; });
}
BeepCounter::~BeepCounter() {
    // Without a counter, beeps go to an empty handler and do not end the test.
    ui::setBeepHandler({});
}

OpenedUrls::OpenedUrls() {
    ui::setOpenUrlHandler([this](const QUrl& url) { urls.append(url); });
}
OpenedUrls::~OpenedUrls() {
    ui::setOpenUrlHandler({});
}

void failOnUnscriptedFolderDialogs() {
    ui::setFolderDialogHandler([](const ui::FolderDialogRequest& request) -> QString {
        qFatal("Unexpected folder dialog \"%s\" at %s", qPrintable(request.title),
               qPrintable(request.startFolder));
    });
}

ScriptedFolderDialogs::ScriptedFolderDialogs() {
    ui::setFolderDialogHandler([this](const ui::FolderDialogRequest& request) {
        requests.append(request);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    });
}
ScriptedFolderDialogs::~ScriptedFolderDialogs() {
    failOnUnscriptedFolderDialogs();
}

void failOnUnscriptedFileDialogs() {
    ui::setFileDialogHandler([](const ui::FileDialogRequest& request) -> QString {
        qFatal("Unexpected file dialog \"%s\" at %s", qPrintable(request.title),
               qPrintable(request.startPath));
    });
}

ScriptedFileDialogs::ScriptedFileDialogs() {
    ui::setFileDialogHandler([this](const ui::FileDialogRequest& request) {
        requests.append(request);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    });
}
ScriptedFileDialogs::~ScriptedFileDialogs() {
    failOnUnscriptedFileDialogs();
}

// A modal window's exec() blocks its caller but keeps processing events, so the timer still fires
// inside it. Create this object before the call that opens the window.
ModalAnswer::ModalAnswer(std::function<void(QWidget*)> action, int timeoutMs)
    : action_(std::move(action)), timer_(new QTimer) {
    const QDeadlineTimer deadline(timeoutMs);
    timer_->setInterval(10);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this, deadline] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!answered_ && modal) {
            // Set before the action runs: if the action starts an event loop of its own, further
            // ticks must not run it a second time.
            answered_ = true;
            action_(modal);
            return;
        }
        if (deadline.hasExpired()) {
            // Only an action that never ran counts as timed out; a window left open after its
            // action is closed without setting this.
            if (!answered_)
                timedOut_ = true;
            // One window is closed per tick, and polling goes on until none is left, so nested
            // ones follow in turn.
            if (modal)
                modal->close();
            else
                timer_->stop();
        } else if (answered_ && !modal) {
            timer_->stop();
        }
    });
    timer_->start();
}

ModalAnswer::~ModalAnswer() {
    delete timer_;
}

} // namespace quilbo::test
