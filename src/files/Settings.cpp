/*
 * Remembers the game directory as the first line of a small settings file, which lies either
 * beside the program or in the user's configuration folder. writePath() chooses between the two;
 * reading tries that place first and then the other, while writing goes only to the chosen one.
 * Reading tells apart a usable directory, none stored, and a file whose content cannot be used,
 * with the reason. The functions at the end derive the game file paths and the window titles from
 * the directory.
 */
#include "Settings.h"

#include "GameFiles.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace quilbo {

SettingsFile::SettingsFile(QString programDirectory, QString userConfigDirectory)
    : programDirectory_(std::move(programDirectory)),
      userConfigDirectory_(std::move(userConfigDirectory)) {}

// applicationDirPath() needs the QCoreApplication object, so this must be called after it is
// created.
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

namespace {

// A copy of the program that the user keeps in a folder of his own, not one installed for all.
bool isPortableCopy(const QString& programDirectory) {
    const QFileInfo folder(programDirectory);
    if (!folder.isDir() || !folder.isWritable())
        return false;
#ifndef Q_OS_WIN
    const QString path = QDir::cleanPath(folder.absoluteFilePath());
    // The slash in "/usr/" keeps a folder such as /usrdata from matching.
    if (path == QLatin1String("/usr") || path.startsWith(QLatin1String("/usr/")))
        return false;
    // A folder can be writable through its group or for everyone and still belong to somebody
    // else; then the settings go to the user's own folder.
    if (folder.ownerId() != ::geteuid())
        return false;
#endif
    return true;
}

// At most this much of a line is quoted in a message.
constexpr qsizetype kQuotedLength = 80;

QString quoted(const QString& line) {
    return line.size() > kQuotedLength ? line.left(kQuotedLength) + QStringLiteral("...") : line;
}

} // namespace

// Worked out anew on each call, so a change of the folder's owner or permissions can move the
// place; readDataDirectory() still finds the file in the other one.
QString SettingsFile::writePath() const {
    return isPortableCopy(programDirectory_) ? besideProgramPath() : userConfigPath();
}

SettingsFile::StoredDirectory SettingsFile::readDataDirectory() const {
    const QString written = writePath();
    const QString other = written == besideProgramPath() ? userConfigPath() : besideProgramPath();
    // The first file found decides, even when it is empty or unusable: the other is not read in
    // its stead.
    for (const QString& path : {written, other}) {
        // exists() follows links and is false for one that leads nowhere. The second test lets
        // such a link through, so that it is reported as a problem and not passed over.
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            continue;
        StoredDirectory stored;
        const QString shown = QDir::toNativeSeparators(path);
        QFile file;
        if (const QString reason = openRegularFile(path, file); !reason.isEmpty()) {
            stored.unusable = true;
            stored.problem = QStringLiteral("%1 could not be read: %2.").arg(shown, reason);
            return stored;
        }
        // The extra byte tells a line that just fits from one that is too long, without reading
        // the rest of a large file.
        const QByteArray start = file.read(kLongestSettingsLine + 1);
        // The line ends at the first of the two characters: "/g\r\n" has them at 2 and 3, so it
        // ends at 2. indexOf gives -1 for a missing one, so max() then picks the one that is
        // there, or -1 when there is neither.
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
            stored.problem = QStringLiteral("The first line of %1 is longer than %2 bytes, so it "
                                            "names no game directory.")
                                 .arg(shown)
                                 .arg(kLongestSettingsLine);
            return stored;
        }
        // Paths are stored in the platform's own encoding, the one file names use.
        const QString line = QString::fromLocal8Bit(lineEnd < 0 ? start : start.first(lineEnd));
        // An empty first line means that no directory is stored, which is not a problem to report.
        if (line.isEmpty())
            return stored;
        // The system's file functions take a NUL as the end of a path, so the folder opened would
        // differ from the one written here.
        if (line.contains(QChar(0))) {
            stored.unusable = true;
            stored.problem = QStringLiteral("The first line of %1 holds a NUL character, so it "
                                            "names no game directory.")
                                 .arg(shown);
            return stored;
        }
        // A relative path would be taken against whatever folder the program was started in.
        if (!QDir::isAbsolutePath(line)) {
            stored.unusable = true;
            stored.problem = QStringLiteral("%1 names the game directory \"%2\", which is not an "
                                            "absolute path: the game directory must be given as "
                                            "an absolute path.")
                                 .arg(shown, quoted(line));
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
    // The reader stops at the carriage return, so the directory comes back without the line
    // ending. The local encoding must match the one used there.
    const QByteArray bytes = directory.toLocal8Bit() + "\r\n";
    // The file is replaced only once the new one is complete, so a failure here keeps the
    // directory stored before.
    if (const QString reason = writeFileReplacing(path, bytes); !reason.isEmpty()) {
        result.message = QStringLiteral("The settings could not be saved to %1 (%2).")
                             .arg(QDir::toNativeSeparators(path), reason);
        return result;
    }
    result.ok = true;
    return result;
}

// The paths do not follow dataDirectory by themselves: call this again after each change of it.
void derivePaths(GameData& data) {
    const QString separator = QDir::separator();
    data.playersFilePath = data.dataDirectory + separator + kPlayersFileName;
    data.teamsFilePath = data.dataDirectory + separator + kTeamsFileName;
}

QString startUpWindowTitle(const QString& dataDirectory) {
    // Context and text together are the key of the translation, so changing even the case of a
    // letter loses it. The title below differs from this one in just that way and has an entry of
    // its own.
    return QCoreApplication::translate("quilbo::mainwindow::MainWindow", "QUILBO editor (%1)")
        .arg(dataDirectory);
}

QString changedDirectoryWindowTitle(const QString& dataDirectory) {
    return QCoreApplication::translate("quilbo::mainwindow::MainWindow", "QUILBO Editor (%1)")
        .arg(dataDirectory);
}

} // namespace quilbo
