#pragma once

#include "ui/ControlTable.h"

#include <QDialog>

namespace quilbo::info {

// The about box: the editor's name, version and credits. Create one per opening (on the stack) and
// exec() it.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* owner);

    static std::span<const ui::ControlEntry> controls();
    static constexpr int kClientWidth = 5460;  // twips
    static constexpr int kClientHeight = 2370; // twips
};

} // namespace quilbo::info
