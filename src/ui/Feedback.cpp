#include "Feedback.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPushButton>

namespace quilbo::ui {
namespace {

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

} // namespace

QMessageBox::StandardButton showMessageBox(const MessageBoxRequest& request) {
    if (messageBoxHandler())
        return messageBoxHandler()(request);
    QMessageBox box(request.icon, request.title, request.text, request.buttons, request.parent);
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void showInformation(QWidget* parent, const QString& title, const QString& text) {
    showMessageBox(
        {parent, title, text, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok});
}

void showCritical(QWidget* parent, const QString& title, const QString& text) {
    showMessageBox({parent, title, text, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok});
}

void showWarning(QWidget* parent, const QString& title, const QString& text) {
    showMessageBox({parent, title, text, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok});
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

void setMessageBoxHandler(MessageBoxHandler handler) {
    messageBoxHandler() = std::move(handler);
}
void setBeepHandler(std::function<void()> handler) {
    beepHandler() = std::move(handler);
}
void setOpenUrlHandler(std::function<void(const QUrl&)> handler) {
    openUrlHandler() = std::move(handler);
}

} // namespace quilbo::ui
