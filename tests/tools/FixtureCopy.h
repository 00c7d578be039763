#pragma once

// The checked-in game folders of tests/tools/data, copied once for each test program into a
// folder of its own that goes with the program: every command of a test runs on the copy, never
// on the checked-in files.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace quilbo::test {

inline QString fixtureCopy(const QString& name) {
    static const QTemporaryDir copies;
    static const bool copied = [] {
        const QDir source(QStringLiteral(QUILBO_TEST_DATA_DIR));
        QDirIterator entries(source.path(), QDir::Files | QDir::Hidden,
                             QDirIterator::Subdirectories);
        bool ok = copies.isValid();
        while (ok && entries.hasNext()) {
            const QString from = entries.next();
            const QString to = copies.filePath(source.relativeFilePath(from));
            ok = QDir().mkpath(QFileInfo(to).absolutePath()) && QFile::copy(from, to);
        }
        return ok;
    }();
    if (!copied)
        qFatal("the fixtures of %s could not be copied", QUILBO_TEST_DATA_DIR);
    return copies.filePath(name);
}

} // namespace quilbo::test
