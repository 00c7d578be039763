// Replays the fuzzer's starting corpus and every input it ever found fault with
// (data/fuzz-findings), checking the same round-trip property as the fuzzer.
#include "GameFileText.h"
#include "GameFilesRoundTrip.h"

#include <QDir>
#include <QTest>

using namespace quilbo;
using namespace quilbo::test;

class FuzzRegressions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void splitAndJoin();
    void roundTripHolds_data();
    void roundTripHolds();
};

void FuzzRegressions::splitAndJoin() {
    // joinInput and splitInput must be inverses, or the bytes a row builds would not be the two
    // files the round trip sees.
    const fuzz::GameFileInput parts = fuzz::splitInput(fuzz::joinInput("p\r\n", "t\r\n"));
    QCOMPARE(parts.players, QByteArray("p\r\n"));
    QCOMPARE(parts.teams, QByteArray("t\r\n"));
    // Input that joinInput did not build counts as a players file alone, with an empty teams file.
    const fuzz::GameFileInput onlyPlayers = fuzz::splitInput("p\r\n");
    QCOMPARE(onlyPlayers.players, QByteArray("p\r\n"));
    QVERIFY(onlyPlayers.teams.isEmpty());
}

void FuzzRegressions::roundTripHolds_data() {
    QTest::addColumn<QByteArray>("input");
    // Each file in the two folders becomes a row named after it, so an input added there is
    // replayed without a change here.
    for (const char* folder : {QUILBO_FUZZ_CORPUS_DIR, QUILBO_TEST_DATA_DIR "/fuzz-findings"}) {
        const QDir dir(QString::fromLocal8Bit(folder));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << readAll(dir.filePath(name));
    }
    // Inputs at the edges of the tables and the number range.
    QTest::newRow("player 2000 alone") << fuzz::joinInput(playerRecord(2000), teamsEnd());
    QTest::newRow("player numbers outside the table")
        << fuzz::joinInput(playerRecord(-32768) + playerRecord(32767) + playerRecord(3), {});
    QByteArray teams;
    // The team table has 500 entries, so the last of these records is the first that finds no
    // place.
    for (int t = 1; t <= 501; ++t)
        teams += teamRecord("T", 1, t, {t});
    QTest::newRow("501 teams without end marker") << fuzz::joinInput(playersEnd(), teams);
    QTest::newRow("number lines at the edge of the quick reader")
        << QByteArray("99999\n-99999\n123456\n-\n--1\n-0\n00000\n000000\n12\r\r\n7 \n 7\n12\r");
    QTest::newRow("bare LF with carriage returns in names")
        << fuzz::joinInput("1\n#\n \r #\n\r\r\n", "0\nL\r\n");
}

// Checks the raw bytes as number lines first, then splits them into the two files for the round
// trip. Both helpers return a description of the fault, empty when there is none, and that text
// becomes the failure message.
void FuzzRegressions::roundTripHolds() {
    QFETCH(QByteArray, input);
    const QString numberFault = fuzz::numberReadingFault(input);
    QVERIFY2(numberFault.isEmpty(), qPrintable(numberFault));
    const QString fault = fuzz::roundTripFault(fuzz::splitInput(input));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Supplies main, so this file builds into a test program of its own, run without an application
// object.
QTEST_APPLESS_MAIN(FuzzRegressions)
#include "tst_fuzz_regressions.moc"
