#pragma once

#include "exchange/BatchScript.h"

#include <QList>
#include <QPlainTextEdit>
#include <set>

namespace quilbo::batch {

// The text of a batch script, with the number of each line in a margin; the lines with errors are
// marked there and in the text, and the place of each error is underlined.
class ScriptEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ScriptEditor(QWidget* parent = nullptr);

    // Marks the errors' lines and places; an empty list takes the marks away.
    void markErrors(const QList<datatool::BatchError>& errors);
    // The lines marked, counted from 1.
    const std::set<int>& markedLines() const { return markedLines_; }
    // Puts the cursor at the line and column (both counted from 1, columns in characters) and
    // scrolls it into view.
    void goTo(int line, int column);
    // The line and column of the cursor, both counted from 1.
    std::pair<int, int> cursorPlace() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class LineNumbers;
    int lineNumbersWidth() const;
    void paintLineNumbers(QPaintEvent* event);
    void placeLineNumbers();
    QTextCursor cursorAt(int line, int column) const;

    LineNumbers* lineNumbers_ = nullptr;
    std::set<int> markedLines_;
};

} // namespace quilbo::batch
