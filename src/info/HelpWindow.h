#pragma once

#include "ui/ControlTable.h"

#include <QDialog>

namespace quilbo::info {

// The table of the allowed statistic ranges. Create one per opening (on the stack) and exec() it.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner);

    static std::span<const ui::ControlEntry> controls();
    static constexpr int kClientWidth = 2115;  // twips
    static constexpr int kClientHeight = 3780; // twips
};

} // namespace quilbo::info
