// Replays the batch script fuzzer's starting corpus and every input it ever found fault with
// (data/batch-fuzz-findings), checking the same property as the fuzzer.
#include "BatchScriptRun.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace quilbo;

class BatchFuzzRegressions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scriptsRunSoundly_data();
    void scriptsRunSoundly();
};

void BatchFuzzRegressions::scriptsRunSoundly_data() {
    QTest::addColumn<QByteArray>("input");
    for (const char* folder :
         {QUILBO_BATCH_FUZZ_CORPUS_DIR, QUILBO_TEST_DATA_DIR "/batch-fuzz-findings"}) {
        const QDir dir(QString::fromLocal8Bit(folder));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(name)) << file.readAll();
        }
    }
}

void BatchFuzzRegressions::scriptsRunSoundly() {
    QFETCH(QByteArray, input);
    static const std::unique_ptr<GameData> base = fuzz::batchFuzzBaseGame();
    const QString fault = fuzz::batchScriptFault(*base, input);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_GUILESS_MAIN(BatchFuzzRegressions)
#include "tst_batch_fuzz_regressions.moc"
