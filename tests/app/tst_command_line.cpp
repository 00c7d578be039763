// Runs the editor program with command lines that it answers without opening a window.
#include "support/ProcessRun.h"

#include <QTest>

using quilbo::test::ProcessRun;

namespace {

// Without a display Qt cannot make the editor's application object, so whatever is answered
// in such an environment is answered before it.
QProcessEnvironment environment(bool withPlatform) {
    // The rest of the caller's environment is kept, so the child still has what it may need to
    // start, such as library paths.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM has to go along with the display variables: a test run that itself sets it
    // to offscreen would hand the child a working platform, and the runs without a display would
    // then prove nothing.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    if (withPlatform)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

ProcessRun runEditor(const QStringList& arguments, bool withPlatform) {
    return quilbo::test::runProcess(QStringLiteral(QUILBO_EDITOR_PROGRAM), arguments,
                                    {.environment = environment(withPlatform)});
}

} // namespace

class CommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void helpAndVersionNeedNoDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("expectedStart");
        const QByteArray usage = "Usage: quilbo-editor [DIR]\n";
        const QByteArray version = "quilbo-editor " PROJECT_VERSION "\n";
        QTest::newRow("--help") << QStringList{"--help"} << usage;
        QTest::newRow("-h") << QStringList{"-h"} << usage;
        QTest::newRow("--version") << QStringList{"--version"} << version;
        QTest::newRow("-v") << QStringList{"-v"} << version;
        // Qt's own options and any mistake are read only after the application object is made.
        QTest::newRow("help after a mistake")
            << QStringList{"--no-such-option", "first", "second", "--help"} << usage;
        // Making the application object for xcb fails without a display, so this row passes only
        // if the version is printed before Qt acts on its option.
        QTest::newRow("version after a Qt option")
            << QStringList{"-platform", "xcb", "--version"} << version;
    }
    // Each row runs with no platform at all, so an answer that waited for the application object
    // would show up as text on stderr or a nonzero exit code.
    void helpAndVersionNeedNoDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, expectedStart);
        const ProcessRun run = runEditor(arguments, false);
        // Compared before the exit code, so that a failed run reports the child's own message and
        // not just a number.
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(expectedStart), run.out.constData());
        // The usage text is held only to its first line and the options it has to name; the
        // version output is compared whole, so nothing may follow its one line.
        if (expectedStart.startsWith("Usage")) {
            for (const char* option : {"-h, --help", "-v, --version", "DIR"})
                QVERIFY2(run.out.contains(option), option);
        } else {
            QCOMPARE(run.out, expectedStart);
        }
    }

    void refusesWhatItDoesNotUnderstand_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("expectedError");
        QTest::newRow("unknown option")
            << QStringList{"--no-such-option"}
            << QByteArray("quilbo-editor: unknown option '--no-such-option'\n"
                          "Try 'quilbo-editor --help'.\n");
        QTest::newRow("two directories")
            << QStringList{"first", "second"}
            << QByteArray("quilbo-editor: one game directory at most, not 2\n"
                          "Try 'quilbo-editor --help'.\n");
        // Behind -- the word --help is a plain argument: it counts with "first" as 2 directories,
        // and no usage is printed.
        QTest::newRow("an option after --, as a second directory")
            << QStringList{"first", "--", "--help"}
            << QByteArray("quilbo-editor: one game directory at most, not 2\n"
                          "Try 'quilbo-editor --help'.\n");
    }
    void refusesWhatItDoesNotUnderstand() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, expectedError);
        // Mistakes are reported only after the application object is made, so this child needs the
        // offscreen platform to get that far.
        const ProcessRun run = runEditor(arguments, true);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        // Qt's platform may have something to say first.
        QVERIFY2(run.err.endsWith(expectedError), run.err.constData());
    }
};

QTEST_APPLESS_MAIN(CommandLine)
#include "tst_command_line.moc"
