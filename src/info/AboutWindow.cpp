/*
 * Builds the fixed-size about box from its control table, then sets by hand what the table does
 * not hold: alignments, the icon, the title's font and the colours of the separator. The table
 * comes first because the later steps look up its controls by name.
 */
#include "AboutWindow.h"

#include "AboutControls.h"
#include "EditorIcon.h"
#include "ui/ClickablePicture.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace quilbo::info {
namespace {

void fillWith(QFrame* line, const QColor& colour) {
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
}

} // namespace

AboutWindow::AboutWindow(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("abt1"));
    setWindowTitle(tr("About"));
    // The class name is the context under which the table's captions are marked for translation,
    // so renaming the class means changing those marks too.
    ui::buildControls(this, kAboutWindowControls, staticMetaObject.className());
    ui::applyLabels(this, {}, kAboutWindowNames, staticMetaObject.className());
    setFixedSize(ui::twipsSize(kAboutWindowWidth, kAboutWindowHeight));

    // Runs before the title gets an alignment of its own, which this loop would otherwise
    // overwrite.
    for (QLabel* label : findChildren<QLabel*>())
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* picture = ui::control<ui::ClickablePicture>(this, "Image1");
    picture->setScaledContents(false); // the 32 x 32 picture keeps its pixels
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(QPixmap::fromImage(editorIcon()));

    auto* title = ui::control<QLabel>(this, "lblTitle");
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    fillWith(ui::control<QFrame>(this, "Line1(0)"), Qt::white);
    fillWith(ui::control<QFrame>(this, "Line1(1)"), QColor(128, 128, 128));

    // OK is both the default and the cancel button: Enter and Escape close like it.
    auto* ok = ui::control<QPushButton>(this, "cmdOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace quilbo::info
