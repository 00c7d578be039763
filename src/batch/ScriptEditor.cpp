/*
 * Keeps a line-number margin beside a plain text editor and marks the lines and places of script
 * errors. Callers count lines and columns from 1, a surrogate pair being one column, and
 * cursorAt() and cursorPlace() translate between that and Qt's positions in UTF-16 units.
 * markErrors() rebuilds the text's extra selections and markedLines_ together, and the margin
 * reads that set when it paints. The margin widget has no state of its own and asks the editor for
 * its width and its painting.
 */
#include "ScriptEditor.h"

#include <QFontDatabase>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace quilbo::batch {

// The margin beside the text; the editor paints it.
class ScriptEditor::LineNumbers : public QWidget {
public:
    explicit LineNumbers(ScriptEditor& editor) : QWidget(&editor), editor_(editor) {}
    QSize sizeHint() const override { return {editor_.lineNumbersWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { editor_.paintLineNumbers(event); }

private:
    ScriptEditor& editor_;
};

namespace {

const QColor kErrorLine(255, 228, 228);
const QColor kErrorMark(200, 0, 0);

// The position in the block's text of the character at `column` (counted from 1, a pair of
// surrogates as one character); the end of the text for a column past it.
int positionOfColumn(const QString& text, int column) {
    int position = 0;
    // In "a", a surrogate pair, "b", column 3 steps 0, 1, 3 and so lands on "b". A column of 1 or
    // less gives 0.
    for (int counted = 1; counted < column && position < text.size(); ++counted)
        position += text[position].isHighSurrogate() && position + 1 < text.size() ? 2 : 1;
    return position;
}

} // namespace

ScriptEditor::ScriptEditor(QWidget* parent) : QPlainTextEdit(parent) {
    lineNumbers_ = new LineNumbers(*this);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Measured after setFont(), since the width of a space depends on the font.
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { placeLineNumbers(); });
    // A scroll moves the margin's pixels by the same dy as the text; otherwise just the strip
    // beside the changed text is repainted.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0)
            lineNumbers_->scroll(0, dy);
        else
            lineNumbers_->update(0, rect.y(), lineNumbers_->width(), rect.height());
    });
    placeLineNumbers();
}

int ScriptEditor::lineNumbersWidth() const {
    int digits = 2;
    for (int lines = std::max(1, blockCount()); lines >= 100; lines /= 10)
        ++digits;
    return fontMetrics().horizontalAdvance(QLatin1Char('9')) * (digits + 1) + 6;
}

void ScriptEditor::placeLineNumbers() {
    // The viewport margin keeps the text from running under the numbers, so both widths must come
    // from lineNumbersWidth().
    setViewportMargins(lineNumbersWidth(), 0, 0, 0);
    const QRect area = contentsRect();
    lineNumbers_->setGeometry(area.left(), area.top(), lineNumbersWidth(), area.height());
}

void ScriptEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    placeLineNumbers();
}

void ScriptEditor::paintLineNumbers(QPaintEvent* event) {
    QPainter painter(lineNumbers_);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    QTextBlock block = firstVisibleBlock();
    // Top of the first visible block in viewport coordinates, which the margin shares as the
    // viewport has no top margin.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int width = lineNumbers_->width() - 4;
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        // Blocks above the area to repaint are not drawn, but their height still counts towards
        // the next top.
        if (block.isVisible() && top + height >= event->rect().top()) {
            const int line = block.blockNumber() + 1;
            const bool marked = markedLines_.count(line) > 0;
            QFont font = painter.font();
            font.setBold(marked);
            painter.setFont(font);
            painter.setPen(marked ? kErrorMark : palette().color(QPalette::PlaceholderText));
            painter.drawText(0, top, width, fontMetrics().height(), Qt::AlignRight,
                             QString::number(line));
        }
        block = block.next();
        top += height;
    }
}

QTextCursor ScriptEditor::cursorAt(int line, int column) const {
    // A line below 1 becomes the first and one past the end the last, so errors with such places
    // still get a valid cursor.
    const QTextBlock block = document()->findBlockByNumber(std::max(0, line - 1));
    QTextCursor cursor(block.isValid() ? block : document()->lastBlock());
    cursor.setPosition(cursor.block().position() + positionOfColumn(cursor.block().text(), column));
    return cursor;
}

void ScriptEditor::markErrors(const QList<datatool::BatchError>& errors) {
    QList<QTextEdit::ExtraSelection> marks;
    markedLines_.clear();
    for (const datatool::BatchError& error : errors) {
        QTextEdit::ExtraSelection line;
        line.cursor = cursorAt(error.line, 1);
        line.format.setBackground(kErrorLine);
        line.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(line);
        QTextEdit::ExtraSelection place;
        // The word that starts there, or the one sign.
        place.cursor = cursorAt(error.line, error.column);
        const int start = place.cursor.position();
        place.cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        // No word starts here, as at a bracket: one character is underlined instead, the one
        // before when the place is the end of the line.
        if (place.cursor.position() <= start) {
            place.cursor.setPosition(start);
            place.cursor.movePosition(place.cursor.atBlockEnd() ? QTextCursor::PreviousCharacter
                                                                : QTextCursor::NextCharacter,
                                      QTextCursor::KeepAnchor);
        }
        place.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        place.format.setUnderlineColor(kErrorMark);
        marks.append(place);
        markedLines_.insert(error.line);
    }
    // Replaces the earlier selections, which is how an empty list clears the marks.
    setExtraSelections(marks);
    lineNumbers_->update();
}

void ScriptEditor::goTo(int line, int column) {
    setTextCursor(cursorAt(line, column));
    ensureCursorVisible();
}

std::pair<int, int> ScriptEditor::cursorPlace() const {
    const QTextCursor cursor = textCursor();
    const QString before = cursor.block().text().left(cursor.positionInBlock());
    // The reverse of positionOfColumn(): low surrogates add nothing, so a pair before the cursor
    // counts once.
    int column = 1;
    for (qsizetype i = 0; i < before.size(); ++i)
        column += before[i].isLowSurrogate() ? 0 : 1;
    return {cursor.blockNumber() + 1, column};
}

} // namespace quilbo::batch
