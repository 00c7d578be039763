#include "Settings.h"

#include "GameFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace quilbo {

SettingsFile::SettingsFile(QString programDirectory, QString userConfigDirectory)
    : programDirectory_(std::move(programDirectory)),
      userConfigDirectory_(std::move(userConfigDirectory)) {}

SettingsFile SettingsFile::forThisProgram() {
    return SettingsFile(QCoreApplication::applicationDirPath(),
                        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString SettingsFile::besideProgramPath() const {
    return programDirectory_ + QLatin1Char('/') + kSettingsFileName;
}

QString SettingsFile::userConfigPath() const {
    return userConfigDirectory_ + QLatin1Char('/') + kSettingsFileName;
}

QString SettingsFile::writePath() const {
    const QFileInfo programFolder(programDirectory_);
    return programFolder.isDir() && programFolder.isWritable() ? besideProgramPath()
                                                               : userConfigPath();
}

SettingsFile::StoredDirectory SettingsFile::readDataDirectory() const {
    const QString written = writePath();
    const QString other = written == besideProgramPath() ? userConfigPath() : besideProgramPath();
    for (const QString& path : {written, other}) {
        QFile file(path);
        if (!file.exists())
            continue;
        StoredDirectory stored;
        if (!file.open(QIODevice::ReadOnly))
            return stored;
        const QByteArray start = file.read(kLongestSettingsLine + 1);
        const qsizetype lineEnd = [&start] {
            const qsizetype lineFeed = start.indexOf('\n');
            const qsizetype carriageReturn = start.indexOf('\r');
            if (lineFeed < 0 || carriageReturn < 0)
                return std::max(lineFeed, carriageReturn);
            return std::min(lineFeed, carriageReturn);
        }();
        if ((lineEnd < 0 && start.size() > kLongestSettingsLine) ||
            lineEnd > kLongestSettingsLine) {
            stored.unusable = true;
            return stored;
        }
        // Paths are stored in the platform's own encoding, the one file names use.
        const QString line = QString::fromLocal8Bit(lineEnd < 0 ? start : start.first(lineEnd));
        if (line.isEmpty())
            return stored;
        // A relative path would be taken against whatever folder the program was started in.
        if (!QDir::isAbsolutePath(line) || line.contains(QChar(0))) {
            stored.unusable = true;
            return stored;
        }
        stored.directory = line;
        return stored;
    }
    return {};
}

SettingsFile::WriteResult SettingsFile::writeDataDirectory(const QString& directory) const {
    WriteResult result;
    const QString path = writePath();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        result.message = QStringLiteral("The settings could not be saved: the folder %1 could not "
                                        "be created.")
                             .arg(QDir::toNativeSeparators(folder));
        return result;
    }
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    const QByteArray bytes = directory.toLocal8Bit() + "\r\n";
    // The flush is checked before the commit: on a full disk Qt 6.4's commit() returns true after
    // a failed flush and leaves an empty file in place of the old one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        file.error() != QFileDevice::NoError || !file.commit()) {
        result.message = QStringLiteral("The settings could not be saved to %1 (%2).")
                             .arg(QDir::toNativeSeparators(path), file.errorString());
        file.cancelWriting();
        return result;
    }
    result.ok = true;
    return result;
}

void derivePaths(GameData& data) {
    const QString separator = QDir::separator();
    data.playersFilePath = data.dataDirectory + separator + kPlayersFileName;
    data.teamsFilePath = data.dataDirectory + separator + kTeamsFileName;
}

QString startUpWindowTitle(const QString& dataDirectory) {
    return QCoreApplication::translate("quilbo::mainwindow::MainWindow", "QUILBO editor (%1)")
        .arg(dataDirectory);
}

QString changedDirectoryWindowTitle(const QString& dataDirectory) {
    return QCoreApplication::translate("quilbo::mainwindow::MainWindow", "QUILBO Editor (%1)")
        .arg(dataDirectory);
}

} // namespace quilbo
