// Where the editor finds its help and its sample game, and the copy of the sample that the first
// start opens.
#include "GameFileText.h"
#include "files/ProgramFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace quilbo;

namespace {

const QString kSample = QStringLiteral(QUILBO_SAMPLE_DIR);

bool writeFile(const QString& path, const QByteArray& bytes) {
    return QDir().mkpath(QFileInfo(path).absolutePath()) && test::writeAll(path, bytes);
}

} // namespace

class ProgramFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    // The program's folder, then the files laid out under the folder of the test, relative to it.
    void findsTheFilesBesideOrInstalled_data() {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("sample");
        QTest::newRow("a build: beside the program")
            << "build/src/app"
            << QStringList{"build/src/app/help.txt", "build/src/app/sample/teams.dat",
                           "build/src/app/sample/players.dat"}
            << "build/src/app/help.txt"
            << "build/src/app/sample";
        QTest::newRow("installed: under share/")
            << "usr/bin"
            << QStringList{"usr/share/doc/quilbo-editor/help.txt",
                           "usr/share/quilbo-editor/sample/teams.dat",
                           "usr/share/quilbo-editor/sample/players.dat"}
            << "usr/share/doc/quilbo-editor/help.txt"
            << "usr/share/quilbo-editor/sample";
        QTest::newRow("beside the program first")
            << "usr/bin" << QStringList{"usr/bin/help.txt", "usr/share/doc/quilbo-editor/help.txt"}
            << "usr/bin/help.txt"
            << "";
        QTest::newRow("a sample with one file is none")
            << "usr/bin" << QStringList{"usr/share/quilbo-editor/sample/teams.dat"} << ""
            << "";
        QTest::newRow("nothing there") << "usr/bin" << QStringList{} << ""
                                       << "";
    }
    void findsTheFilesBesideOrInstalled() {
        QFETCH(QString, programFolder);
        QFETCH(QStringList, files);
        QFETCH(QString, help);
        QFETCH(QString, sample);
        QDir().mkpath(folder_->filePath(programFolder));
        for (const QString& file : files)
            QVERIFY(writeFile(folder_->filePath(file), "x"));
        const auto expected = [this](const QString& relative) {
            return relative.isEmpty() ? QString() : folder_->filePath(relative);
        };
        QCOMPARE(helpTextPath(folder_->filePath(programFolder)), expected(help));
        QCOMPARE(sampleGameFolder(folder_->filePath(programFolder)), expected(sample));
    }

    // The first copy: both files, byte for byte, writable by the user although the sample's are
    // not; the sample is only read.
    void copiesTheSampleIntoANewFolder() {
        const QString sample = installedSample();
        const QString copy = folder_->filePath(QStringLiteral("home/.local/share/editor/sample"));
        const SampleCopyResult result = copySampleGame(sample, copy);
        QVERIFY2(result.ok, qPrintable(result.message));
        QVERIFY(result.copied);
        for (const char* name : {"players.dat", "teams.dat"}) {
            const QString file = QDir(copy).filePath(QString::fromLatin1(name));
            QCOMPARE(test::readAll(file), test::readAll(kSample + u'/' + name));
            QVERIFY(QFileInfo(file).permissions() & QFileDevice::WriteOwner);
            QCOMPARE(test::readAll(QDir(sample).filePath(QString::fromLatin1(name))),
                     test::readAll(kSample + u'/' + name));
        }
        QCOMPARE(QDir(copy).entryList(QDir::Files), QStringList({"players.dat", "teams.dat"}));
    }

    // An earlier copy keeps the user's changes; a file missing from it is copied alone.
    void keepsWhatAnEarlierCopyHolds_data() {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<bool>("copied");
        QTest::newRow("both files") << QStringList{"players.dat", "teams.dat"} << false;
        QTest::newRow("teams.dat only") << QStringList{"teams.dat"} << true;
    }
    void keepsWhatAnEarlierCopyHolds() {
        QFETCH(QStringList, present);
        QFETCH(bool, copied);
        const QString copy = folder_->filePath(QStringLiteral("copy"));
        for (const QString& name : present)
            QVERIFY(writeFile(QDir(copy).filePath(name), "edited\r\n"));
        const SampleCopyResult result = copySampleGame(installedSample(), copy);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.copied, copied);
        for (const QString& name : {kPlayersFileName, kTeamsFileName}) {
            const QByteArray expected = present.contains(name)
                                            ? QByteArray("edited\r\n")
                                            : test::readAll(kSample + u'/' + name);
            QCOMPARE(test::readAll(QDir(copy).filePath(name)), expected);
        }
    }

    void refusesWithoutASample() {
        const QString sample = folder_->filePath(QStringLiteral("sample"));
        QVERIFY(writeFile(QDir(sample).filePath(QStringLiteral("teams.dat")), "x"));
        const QString copy = folder_->filePath(QStringLiteral("copy"));
        const SampleCopyResult result = copySampleGame(sample, copy);
        QVERIFY(!result.ok);
        QCOMPARE(result.message,
                 QStringLiteral("The sample game is not installed: %1 does not hold teams.dat and "
                                "players.dat. Nothing was changed.")
                     .arg(QDir::toNativeSeparators(sample)));
        QVERIFY(!QFileInfo::exists(copy));
    }

    // A copy that fails half way takes back the file it made.
    void aFailedCopyLeavesNothing() {
        const QString copy = folder_->filePath(QStringLiteral("copy"));
        // teams.dat's copy cannot be made: a folder stands where it would be written.
        QVERIFY(QDir().mkpath(QDir(copy).filePath(QStringLiteral("teams.dat.part/x"))));
        const SampleCopyResult result = copySampleGame(installedSample(), copy);
        QVERIFY(!result.ok);
        QVERIFY2(result.message.startsWith(
                     QStringLiteral("The sample game could not be copied to %1: teams.dat (")
                         .arg(QDir::toNativeSeparators(copy))),
                 qPrintable(result.message));
        QVERIFY(result.message.endsWith(QStringLiteral("). Nothing was changed.")));
        QVERIFY(!QFileInfo::exists(QDir(copy).filePath(QStringLiteral("players.dat"))));
        QVERIFY(!QFileInfo::exists(QDir(copy).filePath(QStringLiteral("teams.dat"))));
    }

    void aCopyWhereAFileStandsIsRefused() {
        const QString copy = folder_->filePath(QStringLiteral("copy"));
        QVERIFY(writeFile(copy, "not a folder"));
        const SampleCopyResult result = copySampleGame(installedSample(), copy);
        QVERIFY(!result.ok);
        QCOMPARE(result.message,
                 QStringLiteral("The sample game could not be copied: the folder %1 could not be "
                                "created. Nothing was changed.")
                     .arg(QDir::toNativeSeparators(copy)));
        QCOMPARE(test::readAll(copy), QByteArray("not a folder"));
    }

private:
    // The sample as the package installs it: read-only files.
    QString installedSample() {
        const QString sample = folder_->filePath(QStringLiteral("usr/share/quilbo-editor/sample"));
        QDir().mkpath(sample);
        for (const QString& name : {kPlayersFileName, kTeamsFileName}) {
            const QString installed = QDir(sample).filePath(name);
            QFile::copy(kSample + u'/' + name, installed);
            QFile::setPermissions(installed, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ReadOther);
        }
        return sample;
    }

    std::unique_ptr<QTemporaryDir> folder_;
};

QTEST_APPLESS_MAIN(ProgramFiles)
#include "tst_program_files.moc"
