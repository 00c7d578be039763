#pragma once

#include <QDialog>

namespace quilbo::info {

// The table of the allowed statistic ranges. Create one per opening (on the stack) and exec() it.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner);
};

} // namespace quilbo::info
