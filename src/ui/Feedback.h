#pragma once

#include <QMessageBox>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace quilbo::ui {

// Every message box, beep and browser start of the program goes through here, so that a test can
// script the answers and see exactly what the user would have been shown.
struct MessageBoxRequest {
    QWidget* parent = nullptr;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

QMessageBox::StandardButton showMessageBox(const MessageBoxRequest& request);

// Shorthands for the program's kinds of box.
void showInformation(QWidget* parent, const QString& title, const QString& text);
void showCritical(QWidget* parent, const QString& title, const QString& text);
void showWarning(QWidget* parent, const QString& title, const QString& text);

void beep();
void openUrl(const QUrl& url);

// Test seams: a handler replaces the real box, beep or browser until it is reset with {}.
using MessageBoxHandler = std::function<QMessageBox::StandardButton(const MessageBoxRequest&)>;
void setMessageBoxHandler(MessageBoxHandler handler);
void setBeepHandler(std::function<void()> handler);
void setOpenUrlHandler(std::function<void(const QUrl&)> handler);

} // namespace quilbo::ui
