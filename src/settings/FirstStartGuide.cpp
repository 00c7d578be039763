/*
 * Builds a small welcome box with an explanation and two buttons, and leaves all the work to its
 * listener. Clicks are passed on as the signals useSampleGameChosen and browseChosen, which
 * OptionsWindow connects to its own functions. The box neither copies files nor opens folders, and
 * a click does not close it.
 */
#include "FirstStartGuide.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quilbo::settings {

// The Options window is the Qt parent, so it deletes this box along with itself.
FirstStartGuide::FirstStartGuide(bool sampleInstalled, QWidget* optionsWindow)
    : QDialog(optionsWindow) {
    setObjectName(QStringLiteral("firstStartGuide"));
    setWindowTitle(tr("Welcome to the QUILBO editor"));
    // The Options window must stay usable while this box is open, since the text sends the user
    // there.
    setModal(false);

    auto* heading = new QLabel(tr("Which game shall the editor open?"), this);
    heading->setObjectName(QStringLiteral("heading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* explanation = new QLabel(
        tr("The editor changes teams.dat and players.dat, the two data files of a QUILBO game. "
           "Choose the folder of your game, the one that holds both files: open it in the "
           "Options window, or find it with Browse\u2026, and press OK there.\n\n"
           "No game at hand? Use Sample Game opens a copy of the sample game that comes with "
           "the editor, to try it on. Later, File > Open Game\u2026 opens another game."),
        this);
    explanation->setObjectName(QStringLiteral("explanation"));
    explanation->setWordWrap(true);
    // Plain text keeps the blank line between the two paragraphs and stops Qt from guessing
    // whether a translation is rich text.
    explanation->setTextFormat(Qt::PlainText);

    useSample_ = new QPushButton(tr("Use &Sample Game"), this);
    useSample_->setObjectName(QStringLiteral("useSampleGame"));
    // The button stays visible but disabled, with the reason as its tool tip.
    if (!sampleInstalled) {
        useSample_->setEnabled(false);
        useSample_->setToolTip(tr("The sample game is not installed with this editor."));
    }
    browse_ = new QPushButton(tr("&Browse\u2026"), this);
    browse_->setObjectName(QStringLiteral("browse"));
    // Enter presses neither: each button is a choice to make on purpose.
    for (QPushButton* button : {useSample_, browse_})
        button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    // The stretch takes the spare width, which pushes both buttons to the end of the row.
    buttons->addStretch(1);
    buttons->addWidget(useSample_);
    buttons->addWidget(browse_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    // With stretch factor 1 the explanation takes the spare height, while the heading and the
    // buttons keep theirs.
    layout->addWidget(explanation, 1);
    layout->addLayout(buttons);
    // Wide enough for the text to read as a paragraph, not as a column of words.
    explanation->setMinimumWidth(explanation->fontMetrics().averageCharWidth() * 60);

    connect(useSample_, &QPushButton::clicked, this, &FirstStartGuide::useSampleGameChosen);
    connect(browse_, &QPushButton::clicked, this, &FirstStartGuide::browseChosen);
}

} // namespace quilbo::settings
