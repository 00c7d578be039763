/*
 * Puts one function in front of each way of reaching the user, and each first looks for a
 * replacement handler. The handlers are function-local statics that start empty; an empty
 * std::function tests false, and then the real Qt call runs. The setters change a handler for the
 * whole process. The three shorthands end in showMessageBox(), so its handler sees their boxes as
 * well.
 */
#include "Feedback.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

namespace quilbo::ui {
namespace {

// Returns a reference, so that the setter assigns to the very object showMessageBox() tests. Being
// created on first use, it does not depend on the order in which static objects are initialised.
MessageBoxHandler& messageBoxHandler() {
    static MessageBoxHandler handler;
    return handler;
}
std::function<void()>& beepHandler() {
    static std::function<void()> handler;
    return handler;
}
std::function<void(const QUrl&)>& openUrlHandler() {
    static std::function<void(const QUrl&)> handler;
    return handler;
}
FolderDialogHandler& folderDialogHandler() {
    static FolderDialogHandler handler;
    return handler;
}
FileDialogHandler& fileDialogHandler() {
    static FileDialogHandler handler;
    return handler;
}

} // namespace

QMessageBox::StandardButton showMessageBox(const MessageBoxRequest& request) {
    if (messageBoxHandler())
        return messageBoxHandler()(request);
    // The text is left empty here and set only once the format is plain, so it is never read as
    // markup.
    QMessageBox box(request.icon, request.title, QString(), request.buttons, request.parent);
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    if (!request.details.isEmpty())
        box.setDetailedText(request.details);
    // With NoButton, Qt picks the default button itself.
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    // button() gives null for a button that request.buttons did not include; a caption for such a
    // button is passed over.
    for (const auto& [button, text] : request.buttonTexts) {
        if (QAbstractButton* shown = box.button(button))
            shown->setText(text);
    }
    // exec() blocks in its own event loop and returns the chosen standard button as an int, hence
    // the cast.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

namespace {

// OK is the only button, so the answer tells nothing and is dropped.
void showWithOk(QWidget* parent, const QString& title, const QString& text,
                QMessageBox::Icon icon) {
    showMessageBox({.parent = parent,
                    .title = title,
                    .text = text,
                    .icon = icon,
                    .buttons = QMessageBox::Ok,
                    .defaultButton = QMessageBox::Ok});
}

} // namespace

void showInformation(QWidget* parent, const QString& title, const QString& text) {
    showWithOk(parent, title, text, QMessageBox::Information);
}

void showCritical(QWidget* parent, const QString& title, const QString& text) {
    showWithOk(parent, title, text, QMessageBox::Critical);
}

void showWarning(QWidget* parent, const QString& title, const QString& text) {
    showWithOk(parent, title, text, QMessageBox::Warning);
}

void beep() {
    if (beepHandler())
        beepHandler()();
    else
        QApplication::beep();
}

void openUrl(const QUrl& url) {
    if (openUrlHandler())
        openUrlHandler()(url);
    else
        QDesktopServices::openUrl(url);
}

QString chooseExistingFolder(const FolderDialogRequest& request) {
    if (folderDialogHandler())
        return folderDialogHandler()(request);
    // QFileDialog::getExistingDirectory() with the hidden folders shown, which it cannot do: a
    // game installed under a compatibility layer lies in a folder such as ~/.wine.
    QFileDialog dialog(request.parent, request.title, request.startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Hidden is added to the dialog's own filter, so that whatever it already listed stays listed.
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

QString chooseFile(const FileDialogRequest& request) {
    if (fileDialogHandler())
        return fileDialogHandler()(request);
    // The purpose decides two settings together: saving accepts a name that does not exist yet,
    // opening demands an existing file.
    const bool saving = request.purpose == FileDialogRequest::Purpose::Save;
    QFileDialog dialog(request.parent, request.title);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    if (!request.nameFilters.isEmpty())
        dialog.setNameFilters(request.nameFilters);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    // A folder becomes the place where the dialog starts. Any other non-empty path is preselected,
    // even when no such file exists yet, which is usual for a save. An empty path is no folder
    // either, and leaves the start to Qt.
    const QFileInfo start(request.startPath);
    if (start.isDir())
        dialog.setDirectory(request.startPath);
    else if (!request.startPath.isEmpty())
        dialog.selectFile(request.startPath);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

// A handler must not replace itself while it runs: the assignment destroys the function being
// executed.
void setMessageBoxHandler(MessageBoxHandler handler) {
    messageBoxHandler() = std::move(handler);
}
void setBeepHandler(std::function<void()> handler) {
    beepHandler() = std::move(handler);
}
void setOpenUrlHandler(std::function<void(const QUrl&)> handler) {
    openUrlHandler() = std::move(handler);
}
void setFolderDialogHandler(FolderDialogHandler handler) {
    folderDialogHandler() = std::move(handler);
}
void setFileDialogHandler(FileDialogHandler handler) {
    fileDialogHandler() = std::move(handler);
}

} // namespace quilbo::ui
