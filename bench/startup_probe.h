#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// Ends the program once the window is on screen and painted, printing how long that took from
// the start of main() and the process's peak memory so far.
class QuitWhenShown : public QObject {
public:
    QuitWhenShown(QWidget& window, const QElapsedTimer& sinceMain)
        : window_(window), sinceMain_(sinceMain) {
        window.winId();
        window.windowHandle()->installEventFilter(this);
        if (window.windowHandle()->isExposed())
            reportSoon();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_.windowHandle()->isExposed())
            reportSoon();
        return QObject::eventFilter(watched, event);
    }

private:
    void reportSoon() {
        if (done_)
            return;
        done_ = true;
        // after the expose has been painted
        QTimer::singleShot(0, qApp, [this] { report(); });
    }

    void report() {
        QTextStream out(stdout);
        out << "shown_ms " << sinceMain_.nsecsElapsed() / 1e6 << "\n";
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("VmHWM:"))
                    out << "peak_kb " << line.mid(6).trimmed().split(' ').first() << "\n";
        out.flush();
        QCoreApplication::exit(0);
    }

    QWidget& window_;
    const QElapsedTimer& sinceMain_;
    bool done_ = false;
};
