#include "FirstPaint.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

namespace quilbo::ui {
namespace {

// Watches the window for its first paint; a timer started then fires once the painting and its
// flush to the screen are over and the program is back in its event loop.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> work)
        : QObject(&window), work_(std::move(work)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                work_();
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> work_;
    bool painted_ = false;
};

} // namespace

void whenFirstPainted(QWidget& window, std::function<void()> work) {
    new FirstPaintWatch(window, std::move(work));
}

} // namespace quilbo::ui
