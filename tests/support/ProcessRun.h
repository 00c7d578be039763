#pragma once

// Starts a program for a test and waits for it, never past a deadline, so that no test can hang
// on a program that does not finish. QtCore only.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace quilbo::test {

struct ProcessRun {
    int exitCode = -1;    // -1 when the program did not start, crashed, was killed or timed out
    bool crashed = false; // it ended by a signal, or was killed
    bool timedOut = false;
    QByteArray out;
    QByteArray err;

    QStringList outLines() const { return QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts); }
    QStringList errLines() const { return QString::fromUtf8(err).split(u'\n', Qt::SkipEmptyParts); }
};

struct ProcessOptions {
    std::optional<QProcessEnvironment> environment; // the test's own when not given
    // From the start; past it the program is killed and the run says it timed out.
    std::chrono::milliseconds deadline{30000};
};

// A program started and left running, for a test that acts while it runs (stops it at a moment
// of its choosing, say).
class StartedProcess {
public:
    StartedProcess(const QString& program, const QStringList& arguments,
                   const ProcessOptions& options = {});
    ~StartedProcess();
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;

    bool started() const { return started_; }
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    qint64 processId() const { return process_.processId(); }
    void kill();
    // Waits, within the deadline, until the program has written `text` to its standard output;
    // false when it has not (it ended, or the deadline passed).
    bool waitForOutput(const QByteArray& text);
    // What it has written to its standard output so far.
    const QByteArray& output() const { return output_; }
    // Waits for the end until the deadline, kills the program past it, and tells how it ended
    // with everything it wrote.
    ProcessRun finish();

private:
    QProcess process_;
    QByteArray output_; // its standard output, as read so far
    QDeadlineTimer deadline_;
    bool started_ = false;
};

// How many times a test repeats what it does to programs (kills, races) to catch a rare moment: the
// environment variable's value when it is a positive number, else `fallback`, small enough for CI.
int repeatCount(const char* variable, int fallback);

// Runs the program to its end, or kills it at the deadline.
ProcessRun runProcess(const QString& program, const QStringList& arguments,
                      const ProcessOptions& options = {});

} // namespace quilbo::test
