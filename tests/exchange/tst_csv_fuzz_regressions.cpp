// Replays the CSV import fuzzer's starting corpus and every input it ever found fault with
// (data/csv-fuzz-findings), checking the same property as the fuzzer.
#include "CsvImportRoundTrip.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace quilbo;

// Each file in the two folders becomes one data row named after the file, so a failure points to
// the input that caused it.
class CsvFuzzRegressions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void importRoundTripHolds_data();
    void importRoundTripHolds();
};

void CsvFuzzRegressions::importRoundTripHolds_data() {
    QTest::addColumn<QByteArray>("input");
    for (const char* folder :
         {QUILBO_CSV_FUZZ_CORPUS_DIR, QUILBO_TEST_DATA_DIR "/csv-fuzz-findings"}) {
        const QDir dir(QString::fromLocal8Bit(folder));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            // When a file can't be opened, QVERIFY records a failure and leaves this function, so
            // the file isn't passed over.
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(name)) << file.readAll();
        }
    }
}

void CsvFuzzRegressions::importRoundTripHolds() {
    QFETCH(QByteArray, input);
    // Static, so the base game is built on the first row and reused by the later ones.
    static const std::unique_ptr<GameData> base = fuzz::fuzzBaseGame();
    const QString fault = fuzz::csvImportFault(*base, fuzz::splitCsvInput(input));
    // An empty string means that the property held.
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_GUILESS_MAIN(CsvFuzzRegressions)
#include "tst_csv_fuzz_regressions.moc"
