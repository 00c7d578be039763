#pragma once

#include <QDialog>
#include <QList>
#include <QTextCursor>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quilbo::info {

// Help > Help Contents…: help.txt in a window of its own, beside the editor, with a search box.
// The search follows each key: every place the text is found is marked, the first at or after the
// one shown is selected, and Enter (F3) and Shift+Enter (Shift+F3) go to the next and previous,
// round the end. The main window owns it; closing hides it for the next opening.
class HelpContentsWindow : public QDialog {
    Q_OBJECT
public:
    HelpContentsWindow(const QString& helpText, QWidget* owner);

    // Shows the window, raised and active, with the search box's text selected for a new search.
    void showForReading();

    // Searches for the text as typing it in the search box does.
    void search(const QString& text);
    void showNextMatch();
    void showPreviousMatch();

    // The places the search text was found, and which of them is selected (-1 for none).
    int matchCount() const { return static_cast<int>(matches_.size()); }
    int currentMatch() const { return current_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void findMatches(const QString& text);
    void showMatch(int index);
    void markMatches();

    QLineEdit* searchBox_ = nullptr;
    QPushButton* previousButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QLabel* status_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QList<QTextCursor> matches_;
    int current_ = -1;
};

} // namespace quilbo::info
