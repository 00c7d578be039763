#pragma once

#include "model/GameData.h"

#include <QString>

namespace quilbo {

// editor.dat: one line, the game directory. It lives beside the program file of a copy of the
// program in a folder that the user owns and can write; an installed program (under /usr, or in
// a folder the user does not own or cannot write) keeps it in the user's configuration folder
// instead. It is read from where the next write goes, and only when there is none there from the
// other place, so the directory chosen last is the one the next start opens.
class SettingsFile {
public:
    SettingsFile(QString programDirectory, QString userConfigDirectory);
    // The folders of the running program and of the user's configuration.
    static SettingsFile forThisProgram();

    struct StoredDirectory {
        QString directory;     // the stored game directory; empty when none is usable
        bool unusable = false; // the first line is no absolute path, or longer than 4 KB, or the
                               // file cannot be read (a pipe, a device)
        QString problem;       // why it is unusable, for the user, naming the file
    };
    // The first line, of at most kLongestSettingsLine bytes; nothing more of the file is read.
    // No file, or an empty first line, stores no directory.
    StoredDirectory readDataDirectory() const;

    struct WriteResult {
        bool ok = false;
        QString message; // for the user, when !ok
    };
    WriteResult writeDataDirectory(const QString& directory) const;

    // Where the next write goes.
    QString writePath() const;
    QString besideProgramPath() const;
    QString userConfigPath() const;

private:
    QString programDirectory_;
    QString userConfigDirectory_;
};

inline const QString kSettingsFileName = QStringLiteral("editor.dat");
inline constexpr qint64 kLongestSettingsLine = 4096;

// players.dat and teams.dat in the data directory; the separator is always added.
void derivePaths(GameData& data);

// "QUILBO editor (DIR)" at start-up; "QUILBO Editor (DIR)" after the directory is changed.
QString startUpWindowTitle(const QString& dataDirectory);
QString changedDirectoryWindowTitle(const QString& dataDirectory);

} // namespace quilbo
