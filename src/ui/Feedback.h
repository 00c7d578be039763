#pragma once

#include <QMessageBox>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace quilbo::ui {

// Every message box, beep, browser start and folder dialog of the program goes through here, so
// that a test can script the answers and see exactly what the user would have been shown. Texts are
// always shown as plain text: names and paths in them never become markup.
struct MessageBoxRequest {
    QWidget* parent = nullptr;
    QString title{};
    QString text{};
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QString details{}; // shown behind the box's "Show Details..." button; none when empty
};

QMessageBox::StandardButton showMessageBox(const MessageBoxRequest& request);

// Shorthands for the program's kinds of box.
void showInformation(QWidget* parent, const QString& title, const QString& text);
void showCritical(QWidget* parent, const QString& title, const QString& text);
void showWarning(QWidget* parent, const QString& title, const QString& text);

void beep();
void openUrl(const QUrl& url);

// The desktop's folder dialog, hidden folders shown.
struct FolderDialogRequest {
    QWidget* parent = nullptr;
    QString title{};
    QString startFolder{};
};
// The folder the user chose; an empty string when he cancelled.
QString chooseExistingFolder(const FolderDialogRequest& request);

// Test seams: a handler replaces the real box, beep, browser or dialog until it is reset with {}.
using MessageBoxHandler = std::function<QMessageBox::StandardButton(const MessageBoxRequest&)>;
void setMessageBoxHandler(MessageBoxHandler handler);
void setBeepHandler(std::function<void()> handler);
void setOpenUrlHandler(std::function<void(const QUrl&)> handler);
using FolderDialogHandler = std::function<QString(const FolderDialogRequest&)>;
void setFolderDialogHandler(FolderDialogHandler handler);

} // namespace quilbo::ui
