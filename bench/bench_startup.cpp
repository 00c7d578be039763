// Start-up of the editor itself to its first painted window, beside a bare Qt window showing one
// label, on the game directory given. Each program is started as a process, the two in turn:
// quilbo-editor on the game directory, with a configuration folder that does not exist at first,
// so that no editor.dat is read or written there (nor beside the program, with the game directory
// named on the command line), and bench_startup_bare. A start-up ends at the first flush of a
// painted window to the screen, which Qt's widget painting log reports (the qt.widgets.painting
// category, switched on for both programs alike); the program is then ended. Prints minimum,
// median, the ratio and each program's peak memory at its first paint. Goals: start-up within 1.3x
// the bare window by the minimum, peak memory within 10 MB of it.
//   bench_startup EDITOR BARE GAME_DIR [RUNS]   (bench/startup.sh runs it on a full-size game)
#include "BenchFigures.h"
#include "files/Settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace quilbo;
using namespace quilbo::bench;

namespace {

struct StartUp {
    double milliseconds = 0;
    double peakMegabytes = 0;
};

[[noreturn]] void giveUp(const QString& what) {
    std::fprintf(stderr, "bench_startup: %s\n", qPrintable(what));
    std::exit(1);
}

double peakMegabytesOf(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// From the start of the process to the first flush of a painted window.
StartUp startUp(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (!process.canReadLine() && !process.waitForReadyRead(int(deadline.remainingTime())))
            break;
        while (process.canReadLine()) {
            if (!process.readLine().startsWith("Flushing"))
                continue;
            const StartUp result{double(clock.nsecsElapsed()) / 1e6,
                                 peakMegabytesOf(process.processId())};
            process.kill();
            process.waitForFinished();
            return result;
        }
    }
    giveUp(program + QStringLiteral(" painted no window"));
}

QString contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_startup EDITOR BARE GAME_DIR [RUNS]\n");
        return 2;
    }
    const QString editor = QString::fromLocal8Bit(argv[1]);
    const QString bare = QString::fromLocal8Bit(argv[2]);
    const QString game = QDir(QString::fromLocal8Bit(argv[3])).absolutePath();
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 15;

    const QTemporaryDir scratch;
    const QString configuration = scratch.filePath(QStringLiteral("configuration"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("qt.widgets.painting=true"));
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{message}"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configuration);
    if (!environment.contains(QStringLiteral("DISPLAY")) &&
        !environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString besideEditor = QFileInfo(editor).absoluteDir().filePath(kSettingsFileName);
    const QString settingsBefore = contentsOf(besideEditor);

    std::vector<double> editorTimes, bareTimes, editorPeaks, barePeaks;
    for (int run = -1; run < runs; ++run) { // one run each to warm the file cache
        const bool editorFirst = run % 2 == 0;
        const auto runEditor = [&] { return startUp(editor, {game}, environment); };
        const auto runBare = [&] { return startUp(bare, {}, environment); };
        const StartUp a = editorFirst ? runEditor() : runBare();
        const StartUp b = editorFirst ? runBare() : runEditor();
        if (run < 0)
            continue;
        const StartUp& editorRun = editorFirst ? a : b;
        const StartUp& bareRun = editorFirst ? b : a;
        editorTimes.push_back(editorRun.milliseconds);
        bareTimes.push_back(bareRun.milliseconds);
        editorPeaks.push_back(editorRun.peakMegabytes);
        barePeaks.push_back(bareRun.peakMegabytes);
    }
    // Other settings, such as the recent games, may land in the throwaway folder.
    QDirIterator written(configuration, {kSettingsFileName}, QDir::Files,
                         QDirIterator::Subdirectories);
    if (written.hasNext() || contentsOf(besideEditor) != settingsBefore)
        giveUp(QStringLiteral("the editor wrote an editor.dat"));

    const Figures editorFigures = figuresOf(editorTimes);
    const Figures bareFigures = figuresOf(bareTimes);
    const double editorPeak = figuresOf(editorPeaks).median;
    const double barePeak = figuresOf(barePeaks).median;
    std::printf("platform: %s\n",
                qPrintable(environment.value(QStringLiteral("QT_QPA_PLATFORM"),
                                             QStringLiteral("xcb on ") +
                                                 environment.value(QStringLiteral("DISPLAY")))));
    printHeader("start-up, process start to first painted window", runs);
    printRow("quilbo-editor on the game", editorFigures);
    printRow("peer: bare window with one label", bareFigures);
    const bool withinPeer = printRatio(editorFigures, bareFigures, 1.3);
    std::printf("  peak memory at first paint: editor %.1f MB, bare window %.1f MB, %.1f MB more "
                "(goal: at most 10 MB more)\n",
                editorPeak, barePeak, editorPeak - barePeak);
    std::printf("  no editor.dat written: the one beside the editor unchanged, none in the "
                "configuration folder\n");
    const bool met = withinPeer && editorPeak - barePeak <= 10.0;
    std::printf("%s\n", met ? "all goals met" : "GOAL MISSED");
    return 0;
}
