#pragma once

#include <QDialog>

namespace quilbo::info {

// The about box: the editor's name, version and credits. Create one per opening (on the stack) and
// exec() it.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* owner);
};

} // namespace quilbo::info
