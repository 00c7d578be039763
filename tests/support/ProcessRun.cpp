/*
 * Runs a child process under a single deadline that starting, waiting for output and finishing all
 * draw on. Output read while waiting is kept in a buffer, which finish() joins with the rest. The
 * destructor kills a program that is still running, so none outlives its object.
 */
#include "support/ProcessRun.h"

#include <QDebug>

namespace quilbo::test {

// The deadline starts counting before the launch: with 30 seconds allowed and 10 spent on starting
// and waiting for output, finish() has 20 left.
StartedProcess::StartedProcess(const QString& program, const QStringList& arguments,
                               const ProcessOptions& options)
    : deadline_(options.deadline) {
    if (options.environment)
        process_.setProcessEnvironment(*options.environment);
    process_.start(program, arguments);
    started_ = process_.waitForStarted(int(deadline_.remainingTime()));
    if (!started_)
        qWarning().noquote() << program << "did not start:" << process_.errorString();
}

StartedProcess::~StartedProcess() {
    if (isRunning()) {
        process_.kill();
        process_.waitForFinished();
    }
}

void StartedProcess::kill() {
    process_.kill();
}

bool StartedProcess::waitForOutput(const QByteArray& text) {
    // The search covers everything read so far, so a text split between two reads is still found.
    while (!output_.contains(text)) {
        if (!isRunning() || deadline_.hasExpired() ||
            !process_.waitForReadyRead(int(deadline_.remainingTime())))
            return false;
        output_ += process_.readAllStandardOutput();
    }
    return true;
}

ProcessRun StartedProcess::finish() {
    ProcessRun run;
    // The defaults stand for a program that never started: exit code -1, neither crashed nor timed
    // out.
    if (!started_)
        return run;
    if (!process_.waitForFinished(int(deadline_.remainingTime()))) {
        qWarning().noquote() << process_.program() << "did not finish in time; killed";
        run.timedOut = true;
        process_.kill();
        process_.waitForFinished();
    }
    run.out = output_ + process_.readAllStandardOutput();
    run.err = process_.readAllStandardError();
    run.crashed = process_.exitStatus() == QProcess::CrashExit;
    if (!run.timedOut && !run.crashed)
        run.exitCode = process_.exitCode();
    return run;
}

int repeatCount(const char* variable, int fallback) {
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue(variable, &ok);
    // Unset, "abc", "0" and "-3" all give the fallback.
    return ok && asked > 0 ? asked : fallback;
}

ProcessRun runProcess(const QString& program, const QStringList& arguments,
                      const ProcessOptions& options) {
    return StartedProcess(program, arguments, options).finish();
}

} // namespace quilbo::test
