/*
 * Shows the help text in a read-only view with an incremental search. Typing, the buttons and the
 * keys all end in search() or one of the two stepping methods, which choose a match and leave it
 * to showMatch() to select it, scroll to it and update the count and the marks. matches_ holds the
 * places found in text order, and current_ is an index into it, or -1 when there is none; the two
 * have to change together.
 */
#include "HelpContentsWindow.h"

#include "ui/DialogButtons.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace quilbo::info {
namespace {

// help.txt is laid out for a text screen: 80 columns, and as many lines as the screen has room for.
constexpr int kColumns = 80;
constexpr int kLines = 40;

// The marks of every place found, and of the one selected.
const QColor kMatchColour(255, 236, 140);
const QColor kCurrentMatchColour(255, 170, 60);

} // namespace

HelpContentsWindow::HelpContentsWindow(const QString& helpText, QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("helpContentsWindow"));
    setWindowTitle(tr("QUILBO editor Help"));
    // The window does not block the editor, so the help can stay open during work.
    setModal(false);
    setSizeGripEnabled(true);

    auto* searchLabel = new QLabel(tr("&Search:"), this);
    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("searchText"));
    ui::addClearButton(*searchBox_);
    searchBox_->setPlaceholderText(tr("A word or part of one"));
    searchLabel->setBuddy(searchBox_);
    previousButton_ = new QPushButton(tr("&Previous"), this);
    previousButton_->setObjectName(QStringLiteral("previousMatch"));
    nextButton_ = new QPushButton(tr("&Next"), this);
    nextButton_->setObjectName(QStringLiteral("nextMatch"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("searchStatus"));
    // Room for the widest usual count is kept from the start, so that the search row does not
    // shift as the numbers change.
    status_->setMinimumWidth(status_->fontMetrics().horizontalAdvance(tr("999 of 999")));

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("helpText"));
    text_->setAccessibleName(tr("Help text"));
    text_->setReadOnly(true);
    // A cursor that the keys move, so that the text can be read and selected without a mouse.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setPlainText(helpText);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = ui::addPlainButton(*buttons, QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter belongs to the search: it never closes the window or presses a button.
    for (QPushButton* button : {previousButton_, nextButton_, close})
        button->setAutoDefault(false);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(searchBox_, 1);
    searchRow->addWidget(previousButton_);
    searchRow->addWidget(nextButton_);
    searchRow->addWidget(status_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(text_, 1);
    layout->addWidget(buttons);

    connect(searchBox_, &QLineEdit::textChanged, this, &HelpContentsWindow::search);
    connect(nextButton_, &QPushButton::clicked, this, &HelpContentsWindow::showNextMatch);
    connect(previousButton_, &QPushButton::clicked, this, &HelpContentsWindow::showPreviousMatch);
    // The filter sees Enter before the search box does; see eventFilter().
    searchBox_->installEventFilter(this);
    // The action is added to the window itself, so its shortcut works with the focus in the text
    // as well as in the search box. setShortcuts() takes all the platform's key bindings for the
    // command.
    const auto addKey = [this](QKeySequence::StandardKey key, void (HelpContentsWindow::*step)()) {
        auto* action = new QAction(this);
        action->setShortcuts(key);
        connect(action, &QAction::triggered, this, step);
        addAction(action);
    };
    addKey(QKeySequence::FindNext, &HelpContentsWindow::showNextMatch);
    addKey(QKeySequence::FindPrevious, &HelpContentsWindow::showPreviousMatch);
    addKey(QKeySequence::Find, &HelpContentsWindow::showForReading);
    // Sets the state for no search: both buttons disabled and the status empty. It needs the
    // widgets created above.
    search(QString());

    const QFontMetrics metrics(text_->font());
    // The frame and the document's margin each count on both sides.
    const int frame = 2 * text_->frameWidth() + text_->document()->documentMargin() * 2;
    QSize size(metrics.horizontalAdvance(QString(kColumns, u'x')) + frame +
                   text_->verticalScrollBar()->sizeHint().width(),
               metrics.lineSpacing() * kLines + frame);
    // Up to here the size is that of the text alone. The difference of the two hints is the height
    // of everything around it: with hints of 300 for the window and 192 for the text, 108 is
    // added.
    size += QSize(0, sizeHint().height() - text_->sizeHint().height());
    size.setWidth(std::max(size.width(), sizeHint().width()));
    // At most nine tenths of the screen: an available height of 1080 allows 972.
    if (const QScreen* screen = owner ? owner->screen() : this->screen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);
}

// Also runs for the Find key while the window is already open, where the focus and the selected
// search text are what matter.
void HelpContentsWindow::showForReading() {
    show();
    raise();
    activateWindow();
    searchBox_->setFocus(Qt::ShortcutFocusReason);
    searchBox_->selectAll();
}

void HelpContentsWindow::search(const QString& text) {
    // The search goes on from the place selected, so that typing a longer text keeps it in view.
    const int from =
        current_ >= 0 ? matches_[current_].selectionStart() : text_->textCursor().selectionStart();
    findMatches(text);
    const bool found = !matches_.isEmpty();
    previousButton_->setEnabled(found);
    nextButton_->setEnabled(found);
    if (!found) {
        current_ = -1;
        status_->setText(text.isEmpty() ? QString() : tr("Not found"));
        markMatches();
        return;
    }
    const auto next =
        std::find_if(matches_.cbegin(), matches_.cend(),
                     [from](const QTextCursor& match) { return match.selectionStart() >= from; });
    // With matches starting at 10, 50 and 90, a search from 50 selects the second; one from 95
    // finds none further on and starts again at the first.
    showMatch(next == matches_.cend() ? 0 : static_cast<int>(next - matches_.cbegin()));
}

void HelpContentsWindow::showNextMatch() {
    if (!matches_.isEmpty())
        showMatch((current_ + 1) % matchCount());
}

void HelpContentsWindow::showPreviousMatch() {
    // Adding the count keeps the left side from going negative: from match 0 of 3, (0 + 3 - 1) % 3
    // gives 2, whereas -1 % 3 would be -1 and no valid index.
    if (!matches_.isEmpty())
        showMatch((current_ + matchCount() - 1) % matchCount());
}

bool HelpContentsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == searchBox_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                showPreviousMatch();
            else
                showNextMatch();
            // The key ends here, so neither the search box nor the dialog acts on it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void HelpContentsWindow::findMatches(const QString& text) {
    matches_.clear();
    if (text.isEmpty())
        return;
    const QTextDocument* document = text_->document();
    // Letter case does not count.
    for (QTextCursor match = document->find(text, 0); !match.isNull();
         match = document->find(text, match))
        matches_.append(match);
}

// The index has to be a valid one in matches_. current_ is set first because markMatches() reads
// it to pick the colour of the selected place.
void HelpContentsWindow::showMatch(int index) {
    current_ = index;
    text_->setTextCursor(matches_[index]);
    text_->centerCursor();
    status_->setText(tr("%1 of %2").arg(index + 1).arg(matchCount()));
    markMatches();
}

void HelpContentsWindow::markMatches() {
    QList<QTextEdit::ExtraSelection> marks;
    marks.reserve(matches_.size());
    for (int i = 0; i < matchCount(); ++i) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = matches_[i];
        mark.format.setBackground(i == current_ ? kCurrentMatchColour : kMatchColour);
        marks.append(mark);
    }
    // This replaces the whole earlier set of marks, so an empty list is enough to remove them.
    text_->setExtraSelections(marks);
}

} // namespace quilbo::info
