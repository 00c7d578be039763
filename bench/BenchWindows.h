#pragma once

// What the benchmarks of the windows share: the platform they run on and a count of paints.
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QtGlobal>

namespace quilbo::bench {

// Offscreen unless QT_QPA_PLATFORM names another platform; called before the application object.
inline void useOffscreenUnlessTold() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Counts the paint events of one widget, to time a change up to its painting.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace quilbo::bench
