/*
 * Turns the release of the left button inside the label into clicked(); a release after dragging
 * off it reports nothing.
 */
#include "ClickablePicture.h"

#include <QMouseEvent>

namespace quilbo::ui {

ClickablePicture::ClickablePicture(QWidget* parent) : QLabel(parent) {
    setScaledContents(true);
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace quilbo::ui
