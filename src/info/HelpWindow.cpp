/*
 * Builds the window of statistic ranges from its control table, then fills the right-hand labels
 * with the texts of the player field table.
 */
#include "HelpWindow.h"

#include "HelpControls.h"
#include "model/Fields.h"

#include <QLabel>
#include <QPushButton>

namespace quilbo::info {

HelpWindow::HelpWindow(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Help1"));
    setWindowTitle(tr("Help"));
    ui::buildControls(this, kHelpWindowControls, staticMetaObject.className());
    setFixedSize(ui::twipsSize(kHelpWindowWidth, kHelpWindowHeight));

    for (QLabel* label : findChildren<QLabel*>())
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::control<QLabel>(this, "Label1")->setWordWrap(true);
    // Row n of kStatistics goes to Label3(n), so its order must match the captions, and it may not
    // have more rows than the six such labels.
    for (int row = 0; row < static_cast<int>(kStatistics.size()); ++row) {
        const QByteArray name = QStringLiteral("Label3(%1)").arg(row).toLatin1();
        ui::control<QLabel>(this, name.constData())->setText(kStatistics[row]->range->text());
    }

    auto* ok = ui::control<QPushButton>(this, "Command1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace quilbo::info
