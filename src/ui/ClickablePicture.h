#pragma once

#include <QLabel>

namespace quilbo::ui {

// A picture scaled into its box that reports clicks.
class ClickablePicture : public QLabel {
    Q_OBJECT
public:
    explicit ClickablePicture(QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace quilbo::ui
