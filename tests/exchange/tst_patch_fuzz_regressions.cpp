// Replays the patch and merge fuzzers' starting corpora and every input they ever found fault
// with (data/patch-fuzz-findings, data/merge-fuzz-findings), checking the same properties.
#include "FuzzBaseGame.h"
#include "PatchFuzzing.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace quilbo;

namespace {

// Each file becomes one row named after it, so a failing row names its input. QVERIFY returns only
// from this helper, so an unreadable file ends the adding of rows at that point.
void addInputsOf(std::initializer_list<const char*> folders) {
    QTest::addColumn<QByteArray>("input");
    for (const char* folder : folders) {
        const QDir dir(QString::fromLocal8Bit(folder));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(name)) << file.readAll();
        }
    }
}

} // namespace

class PatchFuzzRegressions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void patchPropertiesHold_data() {
        addInputsOf({QUILBO_FUZZ_DIR "/corpus-patch", QUILBO_TEST_DATA_DIR "/patch-fuzz-findings"});
    }
    void patchPropertiesHold() {
        QFETCH(QByteArray, input);
        // Built on the first row and shared by the later ones, so one base game serves the whole
        // corpus. An empty string from patchFault means that the properties held; otherwise the
        // text is shown as the reason for the failure.
        static const std::unique_ptr<GameData> base = fuzz::fuzzBaseGame();
        const QString fault = fuzz::patchFault(*base, input);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    void mergePropertiesHold_data() {
        addInputsOf({QUILBO_FUZZ_DIR "/corpus-merge", QUILBO_TEST_DATA_DIR "/merge-fuzz-findings"});
    }
    void mergePropertiesHold() {
        QFETCH(QByteArray, input);
        // A second base game, separate from the one in patchPropertiesHold, so neither test
        // depends on what the other ran.
        static const std::unique_ptr<GameData> base = fuzz::fuzzBaseGame();
        const QString fault = fuzz::mergeFault(*base, input);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QTEST_GUILESS_MAIN(PatchFuzzRegressions)
#include "tst_patch_fuzz_regressions.moc"
