/*
 * Finds the help text and the sample game that ship with the program, and fills the user's own
 * copy of the sample. Both lookups walk the same pair of places, and the first one that passes its
 * check wins, so files beside the program hide the installed ones. A help text that cannot be
 * found or read becomes a sentence for the user. Copying works file by file between two folders
 * named by the caller and takes back its own files when one of them fails.
 */
#include "ProgramFiles.h"

#include "FileSystem.h"
#include "GameFiles.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace quilbo {
namespace {

// Beside the program (a build), then where the package puts it, relative to the bin folder.
QStringList candidates(const QString& programDirectory, const QString& name,
                       const QString& installedFromProgram) {
    // cleanPath resolves ".." in the text alone, whether or not the folder exists: from
    // /opt/q/bin, "../share/x" becomes /opt/q/share/x. readHelpText names both entries by index,
    // so the list must keep two.
    const QDir program(programDirectory);
    return {program.filePath(name), QDir::cleanPath(program.filePath(installedFromProgram))};
}

// Both files must be there, since half a game cannot serve as the sample. isFile() follows links
// and is false for a folder of that name.
bool holdsBothGameFiles(const QString& folder) {
    const QDir directory(folder);
    return QFileInfo(directory.filePath(kPlayersFileName)).isFile() &&
           QFileInfo(directory.filePath(kTeamsFileName)).isFile();
}

QStringList helpTextPlaces(const QString& programDirectory) {
    const QString name = QStringLiteral("help.txt");
    return candidates(programDirectory, name, QStringLiteral(QUILBO_DOC_FROM_PROGRAM "/") + name);
}

} // namespace

QString helpTextPath(const QString& programDirectory) {
    for (const QString& path : helpTextPlaces(programDirectory)) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

HelpText readHelpText(const QString& programDirectory) {
    HelpText help;
    const QString path = helpTextPath(programDirectory);
    if (path.isEmpty()) {
        const QStringList places = helpTextPlaces(programDirectory);
        // The paths go into one arg() call, which fills all the places in a single pass; with
        // chained calls, a path that contains "%2" would itself be filled in.
        help.problem =
            QCoreApplication::translate(
                "quilbo::ProgramFiles",
                "The help cannot be shown: there is no help.txt, neither at %1 nor at %2.")
                .arg(QDir::toNativeSeparators(places[0]), QDir::toNativeSeparators(places[1]));
        return help;
    }
    // The help is some 40 KB; a file far larger than that is no help text.
    constexpr qint64 kHelpSizeLimit = 4 * 1024 * 1024;
    const FileRead read = readRegularFile(path, kHelpSizeLimit);
    // The lookup tested only that a file is there; it can still be unreadable, too large or gone
    // by now.
    if (!read.ok()) {
        help.problem =
            QCoreApplication::translate("quilbo::ProgramFiles",
                                        "The help cannot be shown: %1 could not be read (%2).")
                .arg(QDir::toNativeSeparators(path), read.error);
        return help;
    }
    help.text = QString::fromUtf8(read.bytes);
    return help;
}

QString sampleGameFolder(const QString& programDirectory) {
    for (const QString& folder : candidates(programDirectory, QStringLiteral("sample"),
                                            QStringLiteral(QUILBO_SAMPLE_FROM_PROGRAM))) {
        if (holdsBothGameFiles(folder))
            return folder;
    }
    return {};
}

QString sampleCopyFolder() {
    // Qt builds this location from the organization and application names, so they must be set
    // before the call.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/sample");
}

SampleCopyResult copySampleGame(const QString& sample, const QString& copy) {
    SampleCopyResult result;
    const QString shownCopy = QDir::toNativeSeparators(copy);
    // Checked before anything is created, so a missing sample leaves no empty folder behind.
    if (!holdsBothGameFiles(sample)) {
        result.message =
            QCoreApplication::translate(
                "quilbo::ProgramFiles",
                "The sample game is not installed: %1 does not hold %2 and %3. "
                "Nothing was changed.")
                .arg(QDir::toNativeSeparators(sample), kTeamsFileName, kPlayersFileName);
        return result;
    }
    // mkpath also succeeds when the folder is already there, as it is on a second call.
    if (!QDir().mkpath(copy)) {
        result.message =
            QCoreApplication::translate(
                "quilbo::ProgramFiles",
                "The sample game could not be copied: the folder %1 could not be created. "
                "Nothing was changed.")
                .arg(shownCopy);
        return result;
    }
    QStringList made;
    for (const QString& name : {kPlayersFileName, kTeamsFileName}) {
        const QString target = QDir(copy).filePath(name);
        // A file that is already there is not entered in `made`, so the removal after a failure
        // cannot touch it.
        if (QFileInfo::exists(target))
            continue;
        // Copied under another name and then renamed, so that a copy cut short is never taken
        // for the game's file.
        const QString partial = target + QStringLiteral(".part");
        // QFile::copy refuses to overwrite, so a partial file left by an interrupted run would
        // make this copy fail.
        filesystem::removeFile(partial);
        QFile source(QDir(sample).filePath(name));
        QString problem;
        if (!source.copy(partial)) {
            problem = source.errorString();
        } else {
            // QFile::copy carries the source's permissions over, and an installed sample may be
            // read-only. Set before the rename, so the file has them as soon as it bears its final
            // name.
            QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther);
            problem = filesystem::replaceFile(partial, target);
        }
        if (!problem.isEmpty()) {
            // If the second file fails, `made` holds the first one when this call copied it; an
            // earlier copy's file is not in the list and stays.
            filesystem::removeFile(partial);
            for (const QString& path : made)
                filesystem::removeFile(path);
            result.message = QCoreApplication::translate(
                                 "quilbo::ProgramFiles",
                                 "The sample game could not be copied to %1: %2 (%3). Nothing "
                                 "was changed.")
                                 .arg(shownCopy, name, problem);
            return result;
        }
        made.append(target);
    }
    result.ok = true;
    // With both files there already, the loop skips both and this is false while ok is true; one
    // missing file is enough to make it true.
    result.copied = !made.isEmpty();
    return result;
}

} // namespace quilbo
