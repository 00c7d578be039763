#pragma once

#include "model/GameData.h"

#include <QString>

namespace quilbo {

// editor.dat: one line, the game directory. It lives beside the program file; when that folder
// cannot be written (an installed program) it lives in the user's configuration folder instead.
class SettingsFile {
public:
    SettingsFile(QString programDirectory, QString userConfigDirectory);
    // The folders of the running program and of the user's configuration.
    static SettingsFile forThisProgram();

    // The stored game directory, empty when none is known (no file, or an empty first line).
    QString readDataDirectory() const;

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

// players.dat and teams.dat in the data directory; the separator is always added.
void derivePaths(GameData& data);

// "QUILBO editor (DIR)" at start-up; "QUILBO Editor (DIR)" after the directory is changed.
QString startUpWindowTitle(const QString& dataDirectory);
QString changedDirectoryWindowTitle(const QString& dataDirectory);

} // namespace quilbo
