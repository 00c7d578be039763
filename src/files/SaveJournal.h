#pragma once

// The journal of a save, the one file through which its recovery knows what the save wrote. A
// save writes it in the game folder before anything else (".quilbo-save-<token>") and renames it
// to ".quilbo-save-<token>.commit" once both new files are complete: that rename is the moment
// from which the save is finished even when it is interrupted. It names every file the save
// makes beside the originals ("players.dat.quilbo-new-<token>", "players.dat.quilbo-old-<token>"),
// with the size and hash of the new ones, and the backup it makes and those it prunes. Recovery
// touches nothing that a journal does not name.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quilbo {

inline const QString kJournalPrefix = QStringLiteral(".quilbo-save-");
inline const QString kCommittedSuffix = QStringLiteral(".commit");
inline const QString kNewFileInfix = QStringLiteral(".quilbo-new-");
inline const QString kOldFileInfix = QStringLiteral(".quilbo-old-");

struct SaveJournal {
    struct File {
        QString name;    // players.dat or teams.dat
        QString target;  // the file it replaces: the game file, or where a link of it leads
        QString newPath; // target + kNewFileInfix + token
        qint64 size = 0;
        QByteArray hash;
        QString oldPath; // target + kOldFileInfix + token: the old file, to undo the replacement
        // The old file itself, of which oldPath is a second name (or a copy of that size); a file
        // there that is not it is not the save's.
        quint64 oldDevice = 0;
        quint64 oldInode = 0;
        qint64 oldSize = -1;
    };
    QString token; // 16 hexadecimal digits, new for each save
    QList<File> files;
    QString backupsFolder; // where the backup is made; empty when none is
    QString backup;        // its name
    QStringList pruned;    // the backups that go once it is made

    QString path(const QString& gameFolder, bool committed) const;
    QByteArray toJson() const;
    // The journal `bytes` of the file for `token` in `gameFolder`, when it is one of ours and
    // names only what a save of that folder makes: each target is where the game file leads now,
    // each new and old file is named after its target and the token, each backup has a backup's
    // name.
    static std::optional<SaveJournal> read(const QByteArray& bytes, const QString& gameFolder,
                                           const QString& token);
};

QString newSaveToken();

// The journals in the game folder, committed or not.
struct FoundJournal {
    QString token;
    QString path;
    bool committed = false;
};
QList<FoundJournal> journalsIn(const QString& gameFolder);

} // namespace quilbo
