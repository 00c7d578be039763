#include "AboutWindow.h"

#include "EditorIcon.h"
#include "ui/ClickablePicture.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <array>

namespace quilbo::info {
namespace {

using ui::ControlKind;

// The two lines lie on the same row: the grey one, drawn last, covers the upper pixel of the
// white one, which leaves a dark line over a light one (an etched separator).
constexpr auto kControls = std::to_array<ui::ControlEntry>({
    {"Image1", ControlKind::Picture, 120, 240, 765, 705, nullptr},
    {"lblTitle", ControlKind::Label, 1140, 180, 4125, 720, "QUILBO Team Editor  "},
    {"lblVersion(0)", ControlKind::Label, 1260, 840, 3585, 225, "Version  1.0.0"},
    {"Line1(0)", ControlKind::FilledBox, 180, 1140, 4980, 30, nullptr},
    {"Line1(1)", ControlKind::FilledBox, 180, 1140, 4980, 15, nullptr},
    {"Label2", ControlKind::Label, 120, 1260, 3495, 255, "Credits :"},
    // Two short lines, so that neither runs under the OK button beside them.
    {"Label1(0)", ControlKind::Label, 120, 1620, 4935, 435,
     "Thanks to the author of QUILBO for the game,\nand to the keeper of the QUILBO web site."},
    {"Label1(1)", ControlKind::Label, 120, 2040, 5175, 435,
     "Thanks also to everyone who tested the editor."},
    {"cmdOK", ControlKind::Button, 3900, 1500, 1380, 375, "OK"},
});

void fillWith(QFrame* line, const QColor& colour) {
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
}

} // namespace

std::span<const ui::ControlEntry> AboutWindow::controls() {
    return kControls;
}

AboutWindow::AboutWindow(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("abt1"));
    setWindowTitle(QStringLiteral("About"));
    ui::buildControls(this, kControls);
    setFixedSize(ui::twipsSize(kClientWidth, kClientHeight));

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
