#pragma once

#include "model/GameData.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <functional>

namespace quilbo {

// What a load could not take as it stands, for the user to be told.
struct LoadReport {
    struct Record {
        qsizetype line = 0; // the record's first line in its file, counted from 1
        QString number;     // the record's number as the file gives it
    };
    struct File {
        bool opened = false;
        QString openError; // why the file could not be read, when !opened
        bool endMarkerFound = false;
        bool stoppedAtRepeat = false; // players.dat only: a record repeated the one before it
        // The first line holding text that reading did not take, because reading ended before
        // it (at the end marker, at a record number that is not a number and so reads as 0, or
        // at a repeated record); 0 for none. Saving drops what stands there.
        qsizetype unreadTextLine = 0;
    };

    File players;
    File teams;
    QList<Record> playersNotStored; // numbered below 0 or above 2000
    QList<Record> teamsNotStored;   // beyond the 500th team
    QList<Record> playersReadTwice; // a later record replaced an earlier one

    bool bothFilesOpened() const { return players.opened && teams.opened; }
    // Whether the files hold anything that the tables did not take, and a save would drop.
    bool leftSomethingOut() const {
        return !playersNotStored.isEmpty() || !teamsNotStored.isEmpty() ||
               !playersReadTwice.isEmpty() || players.unreadTextLine > 0 ||
               teams.unreadTextLine > 0;
    }
};

// "teams.dat and players.dat not found in current directory.": a directory without both files.
QString missingGameFilesMessage();
// When the load left something out (records numbered beyond the tables, text after the point
// where reading stopped), the warning the user gets, saying that saving will not keep it. Empty
// when nothing was left out.
QString loadWarningMessage(const LoadReport& report);

// Reads players.dat, then teams.dat, from the paths in `data` into its tables. Entries the files
// do not mention keep their contents. When either file cannot be read, nothing is loaded from
// either and the tables stay untouched; the report says which file failed.
LoadReport LoadGameFiles(GameData& data);

// The same load from file contents already in memory.
LoadReport loadGameFromBytes(GameData& data, const QByteArray& playersBytes,
                             const QByteArray& teamsBytes);

struct SaveResult {
    bool ok = false;
    QString failedFile; // "players.dat" or "teams.dat" when !ok
    QString message;    // for the user, when !ok
    bool originalsUnchanged = true;
    explicit operator bool() const { return ok; }
};

struct SaveOptions {
    // Writes the bytes and returns how many were written; tests put a failing device here.
    std::function<qint64(QIODevice&, const QByteArray&)> write;
};

// Writes both files completely beside their originals, syncs them, and only then replaces the
// originals. On any failure both originals stay as they were (but for a failure of the very last
// rename, which the result says).
SaveResult SaveGameFiles(const GameData& data, const SaveOptions& options = {});

// The exact bytes that SaveGameFiles writes; an error text instead when a name cannot be written.
struct FileBytes {
    QByteArray bytes;
    QString error;
};
FileBytes playersFileBytes(const GameData& data);
FileBytes teamsFileBytes(const GameData& data);

inline constexpr int kPlayerRecordLines = 21;
inline constexpr int kTeamRecordLines = 30;
inline constexpr int kTeamsEndMarkerLines = 20;

} // namespace quilbo
