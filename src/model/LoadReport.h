#pragma once

#include <QList>
#include <QString>

namespace quilbo {

// What a load of the two game files could not take as it stands, and what opening the game
// directory did first, for the user to be told.
struct LoadReport {
    struct Record {
        qsizetype line = 0; // the record's first line in its file, counted from 1
        QString number;     // the record's number as the file gives it
    };
    struct File {
        bool opened = false;
        bool missing = false; // no file of that name, when !opened
        QString openError;    // why the file could not be read, when !opened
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
    // What opening the directory did about a save that was interrupted there; empty when there
    // was none.
    QString recoveryNote;
    // An interrupted save was found that could not be finished: nothing was read, since the two
    // files may not belong together until it is.
    bool recoveryFailed = false;

    bool bothFilesOpened() const { return players.opened && teams.opened; }
    // Whether the files hold anything that the tables did not take, and a save would drop.
    bool leftSomethingOut() const {
        return !playersNotStored.isEmpty() || !teamsNotStored.isEmpty() ||
               !playersReadTwice.isEmpty() || players.unreadTextLine > 0 ||
               teams.unreadTextLine > 0;
    }
};

} // namespace quilbo
