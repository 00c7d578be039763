#include "HelpWindow.h"

#include "model/StatisticRanges.h"

#include <QLabel>
#include <QPushButton>
#include <array>

namespace quilbo::info {
namespace {

using ui::ControlKind;

constexpr int rowTop(int row) {
    return 1080 + 360 * row;
}
constexpr int kRowHeight = 255;

// The ranges themselves come from kStatisticRanges, in the order of these rows.
constexpr auto kControls = std::to_array<ui::ControlEntry>({
    {"Label1", ControlKind::Label, 120, 120, 1875, 855,
     "The ranges for the different player statistics are as follows:"},
    {"Label2(0)", ControlKind::Label, 120, rowTop(0), 1215, kRowHeight, "Bat Skill"},
    {"Label2(1)", ControlKind::Label, 120, rowTop(1), 1215, kRowHeight, "Bat Aggression"},
    {"Label2(2)", ControlKind::Label, 120, rowTop(2), 1215, kRowHeight, "Bowl Skill"},
    {"Label2(3)", ControlKind::Label, 120, rowTop(3), 1215, kRowHeight, "Bowl Econ."},
    {"Label2(4)", ControlKind::Label, 120, rowTop(4), 1215, kRowHeight, "Field Skill"},
    {"Label2(5)", ControlKind::Label, 120, rowTop(5), 1215, kRowHeight, "Potential"},
    {"Label3(0)", ControlKind::Label, 1440, rowTop(0), 555, kRowHeight, nullptr},
    {"Label3(1)", ControlKind::Label, 1440, rowTop(1), 555, kRowHeight, nullptr},
    {"Label3(2)", ControlKind::Label, 1440, rowTop(2), 555, kRowHeight, nullptr},
    {"Label3(3)", ControlKind::Label, 1440, rowTop(3), 555, kRowHeight, nullptr},
    {"Label3(4)", ControlKind::Label, 1440, rowTop(4), 555, kRowHeight, nullptr},
    {"Label3(5)", ControlKind::Label, 1440, rowTop(5), 555, kRowHeight, nullptr},
    {"Command1", ControlKind::Button, 420, 3300, 1275, 375, "OK"},
});

} // namespace

std::span<const ui::ControlEntry> HelpWindow::controls() {
    return kControls;
}

HelpWindow::HelpWindow(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Help1"));
    setWindowTitle(QStringLiteral("Help"));
    ui::buildControls(this, kControls);
    setFixedSize(ui::twipsSize(kClientWidth, kClientHeight));

    for (QLabel* label : findChildren<QLabel*>())
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::control<QLabel>(this, "Label1")->setWordWrap(true);
    for (int row = 0; row < static_cast<int>(kStatisticRanges.size()); ++row) {
        const QByteArray name = QStringLiteral("Label3(%1)").arg(row).toLatin1();
        ui::control<QLabel>(this, name.constData())->setText(kStatisticRanges[row].text());
    }

    auto* ok = ui::control<QPushButton>(this, "Command1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace quilbo::info
