#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <utility>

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
    // Captions in place of the standard ones ("Overwrite" on the Save button); the answer is
    // still the standard button.
    QList<std::pair<QMessageBox::StandardButton, QString>> buttonTexts{};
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

// The desktop's file dialog, to open a file or to name one to write.
struct FileDialogRequest {
    enum class Purpose { Open, Save };
    QWidget* parent = nullptr;
    Purpose purpose = Purpose::Open;
    QString title{};
    QString startPath{};       // a folder, or a file to preselect
    QStringList nameFilters{}; // "Patches (*.quilbo-patch)"; the first is chosen
    QString defaultSuffix{};   // added to a name typed without one, when saving
};
// The file the user chose; an empty string when he cancelled. Saving over a file asks first.
QString chooseFile(const FileDialogRequest& request);

// Test seams: a handler replaces the real box, beep, browser or dialog until it is reset with {}.
using MessageBoxHandler = std::function<QMessageBox::StandardButton(const MessageBoxRequest&)>;
void setMessageBoxHandler(MessageBoxHandler handler);
void setBeepHandler(std::function<void()> handler);
void setOpenUrlHandler(std::function<void(const QUrl&)> handler);
using FolderDialogHandler = std::function<QString(const FolderDialogRequest&)>;
void setFolderDialogHandler(FolderDialogHandler handler);
using FileDialogHandler = std::function<QString(const FileDialogRequest&)>;
void setFileDialogHandler(FileDialogHandler handler);

} // namespace quilbo::ui
