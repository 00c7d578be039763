#pragma once

#include "ui/ControlTable.h"

#include <QDialog>

namespace quilbo::info {

// The about box: the editor's name, version and credits. Show it with exec().
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* owner);

    static std::span<const ui::ControlSpec> controls();
    static constexpr int kClientWidth = 5460;  // twips
    static constexpr int kClientHeight = 2370; // twips
};

} // namespace quilbo::info
