// The save as one step: whichever step fails or is interrupted, the pair on disk ends wholly old
// or wholly new, with nothing of the save left once the game is opened again; and it touches
// nothing but what it wrote itself.
#include "GameFileText.h"
#include "SampleGame.h"
#include "Unprivileged.h"
#include "files/Backups.h"
#include "files/FileSystem.h"
#include "files/FolderLocks.h"
#include "files/GameBytes.h"
#include "files/GameDirectory.h"
#include "files/GameFiles.h"
#include "files/GameSave.h"
#include "files/LoadMessages.h"
#include "files/SaveJournal.h"
#include "files/UserDataFolder.h"

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace quilbo;
using namespace quilbo::test;

Q_DECLARE_METATYPE(quilbo::SaveStep)
Q_DECLARE_METATYPE(quilbo::StepSeam)

namespace {

// How a test keeps the save from undoing a failed step.
enum class Obstacle {
    FolderAtNewPlayers, // a folder where the new players.dat would go back
    OldPlayersGone,     // the second name of the old players.dat removed
    FolderAtJournal,    // a folder where the commit marker would be renamed back to the journal
};

const QString kNotes = QStringLiteral("notes"); // a folder in backups/ that is not a backup

std::unique_ptr<GameData> sampleGame(std::uint32_t seed) {
    return makeSampleGame(SampleGameOptions{.teams = 20, .seed = seed});
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// The token of the save running now, from its journal or marker.
QString runningToken(const QString& folder) {
    const QList<FoundJournal> journals = journalsIn(folder);
    return journals.isEmpty() ? QString() : journals.first().token;
}

// A game directory holding the old pair and ten backups of earlier days, so that a save with a
// backup also prunes one.
struct GameFolder {
    GameFolder() {
        auto old = sampleGame(1);
        oldPlayers = playersFileBytes(*old).bytes;
        oldTeams = teamsFileBytes(*old).bytes;
        writeAll(file(kPlayersFileName), oldPlayers);
        writeAll(file(kTeamsFileName), oldTeams);
        QDir(dir.path()).mkpath(QStringLiteral("backups/") + kNotes);
        for (int day = 1; day <= kBackupsKept; ++day) {
            const QString backup = file(
                QStringLiteral("backups/2020-01-%1 10-00-00").arg(day, 2, 10, QLatin1Char('0')));
            QDir().mkpath(backup);
            writeAll(backup + QStringLiteral("/players.dat"), oldPlayers);
            writeAll(backup + QStringLiteral("/teams.dat"), oldTeams);
        }
    }
    QString file(const QString& name) const { return dir.filePath(name); }
    QByteArray players() const { return readAll(file(kPlayersFileName)); }
    QByteArray teams() const { return readAll(file(kTeamsFileName)); }

    QTemporaryDir dir;
    QByteArray oldPlayers;
    QByteArray oldTeams;
};

// The game opened from the folder, with another game's records in it to save.
struct Edited {
    explicit Edited(const QString& folder, std::uint32_t seed = 2) {
        std::unique_ptr<GameData> loaded = openGameDirectory(folder, opened);
        game = sampleGame(seed);
        pointAt(*game, folder);
        game->dataDirectory = loaded->dataDirectory;
        game->playersFilePath = loaded->playersFilePath;
        game->teamsFilePath = loaded->teamsFilePath;
        game->loadReport = loaded->loadReport;
    }
    SaveResult save(const SaveOptions& options = {}) {
        return SaveGameFiles(*game, opened, options);
    }
    OpenedGame opened;
    std::unique_ptr<GameData> game;
};

const QStringList kJustTheGame = {"backups", "players.dat", "teams.dat"};

} // namespace

Q_DECLARE_METATYPE(Obstacle)

class SafeSave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachStepFailingOrStopped_data();
    void eachStepFailingOrStopped();
    void syncsAndRenamesInOrder();
    void interruptedSaveBeforeOpeningAnother();
    void openingWithNothingToDoSaysNothing();
    void filesOfOtherNamesAreNeverTouched();
    void journalThatIsNotOursIsLeftAlone();
    void failureThatCannotBeUndone_data();
    void failureThatCannotBeUndone();
    void changesOnDiskAreNotOverwritten();
    void linkedFilesStayLinks();
    void newFilesKeepTheOldMode();
    void folderThatCannotBeWritten();
    void gameTooLargeToOpenIsNotWritten();
    void anotherWriterIsWaitedFor();
    void tidyingUpAfterReturning();
};

void SafeSave::eachStepFailingOrStopped_data() {
    QTest::addColumn<SaveStep>("step");
    QTest::addColumn<StepSeam>("seam");
    QTest::addColumn<bool>("firstSave"); // the first save of the opening, which keeps a backup
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("newPair"); // the pair on disk afterwards (after the next opening)
    QTest::addColumn<bool>("told");    // the next opening says that it finished or cleared a save
    const struct {
        const char* name;
        SaveStep step;
    } steps[] = {
        {"begin", SaveStep::BeginSave},
        {"write players", SaveStep::WritePlayers},
        {"write teams", SaveStep::WriteTeams},
        {"back up players", SaveStep::BackupPlayers},
        {"back up teams", SaveStep::BackupTeams},
        {"finish backup", SaveStep::BackupFinish},
        {"keep old players", SaveStep::KeepOldPlayers},
        {"commit", SaveStep::Commit},
        {"replace players", SaveStep::ReplacePlayers},
        {"replace teams", SaveStep::ReplaceTeams},
        {"sync folder", SaveStep::SyncFolder},
        {"remove old players", SaveStep::RemoveOldPlayers},
        {"prune backups", SaveStep::PruneBackups},
        {"remove pruned backup", SaveStep::RemovePrunedBackup},
        {"end", SaveStep::EndSave},
    };
    for (const auto& [name, step] : steps) {
        const bool afterRenames = step > SaveStep::ReplaceTeams;
        const bool tidyingUp = step > SaveStep::SyncFolder;
        // Stopped at a step: the steps before it ran. From the commit on, the save is finished.
        const bool committed = step > SaveStep::Commit;
        const bool journalWritten = step > SaveStep::BeginSave;
        // A failure in the tidying up leaves the marker for the next opening to finish with.
        const bool markerLeft = step == SaveStep::RemoveOldPlayers ||
                                step == SaveStep::RemovePrunedBackup || step == SaveStep::EndSave;
        for (bool firstSave : {true, false}) {
            const bool backupStep =
                step >= SaveStep::BackupPlayers && step <= SaveStep::BackupFinish;
            const bool pruneStep =
                step == SaveStep::PruneBackups || step == SaveStep::RemovePrunedBackup;
            if ((backupStep || pruneStep) && !firstSave)
                continue;
            const char* which = firstSave ? "first save" : "later save";
            QTest::addRow("%s: %s fails", which, name)
                << step << StepSeam::Fail << firstSave << tidyingUp << afterRenames << markerLeft;
            QTest::addRow("%s: stopped before %s", which, name)
                << step << StepSeam::Stop << firstSave << false << committed << journalWritten;
        }
    }
}

void SafeSave::eachStepFailingOrStopped() {
    QFETCH(SaveStep, step);
    QFETCH(StepSeam, seam);
    QFETCH(bool, firstSave);
    QFETCH(bool, ok);
    QFETCH(bool, newPair);
    QFETCH(bool, told);
    const bool backedUp = firstSave && step > SaveStep::BackupFinish;
    GameFolder folder;
    Edited edited(folder.dir.path());
    QVERIFY(edited.game->loadReport.recoveryNote.isEmpty());
    edited.opened.backupBeforeNextSave = firstSave;
    const QByteArray newPlayers = playersFileBytes(*edited.game).bytes;
    const QByteArray newTeams = teamsFileBytes(*edited.game).bytes;
    QVERIFY(newPlayers != folder.oldPlayers && newTeams != folder.oldTeams);

    SaveOptions options;
    options.now = [] { return QDateTime(QDate(2026, 5, 1), QTime(9, 30, 0)); };
    options.atStep = [&](SaveStep at) { return at == step ? seam : StepSeam::Run; };
    const SaveResult result = edited.save(options);
    QCOMPARE(result.ok, ok);
    if (seam == StepSeam::Fail && !ok) {
        QVERIFY(!result.message.isEmpty());
        QCOMPARE(result.originalsUnchanged, !newPair);
        const QString state = newPair ? QStringLiteral("new ones") : QStringLiteral("unchanged");
        QVERIFY2(result.message.contains(state) ||
                     result.message.contains(QStringLiteral("put back as it was")),
                 qPrintable(result.message));
        // Nothing is left behind by a failure that was handled.
        QCOMPARE(entriesOf(folder.dir.path()), kJustTheGame);
    }

    OpenedGame reopenedGame;
    std::unique_ptr<GameData> reopened = openGameDirectory(folder.dir.path(), reopenedGame);
    QVERIFY(reopened->loadReport.bothFilesOpened());
    QVERIFY2(reopened->loadReport.recoveryNote.isEmpty() != told,
             qPrintable(reopened->loadReport.recoveryNote));
    QVERIFY(!reopened->loadReport.recoveryNote.contains(u'\n'));
    QCOMPARE(folder.players(), newPair ? newPlayers : folder.oldPlayers);
    QCOMPARE(folder.teams(), newPair ? newTeams : folder.oldTeams);
    QCOMPARE(playersFileBytes(*reopened).bytes, folder.players());
    QCOMPARE(entriesOf(folder.dir.path()), kJustTheGame);

    const QList<BackupFolder> backups = listBackups(folder.dir.path());
    const QStringList inBackups = entriesOf(folder.file(QStringLiteral("backups")));
    QVERIFY(inBackups.contains(kNotes));
    QCOMPARE(inBackups.size(), backups.size() + 1); // nothing unfinished left
    // Pruning follows the save; a backup it began to remove is gone once the game is opened.
    const bool pruned =
        backedUp && (step == SaveStep::RemovePrunedBackup || step == SaveStep::EndSave);
    QCOMPARE(backups.size(), pruned ? kBackupsKept : kBackupsKept + int(backedUp));
    QCOMPARE(backups.first().name, backedUp ? QStringLiteral("2026-05-01 09-30-00")
                                            : QStringLiteral("2020-01-10 10-00-00"));
    if (backedUp) {
        QCOMPARE(readAll(backups.first().path + QStringLiteral("/players.dat")), folder.oldPlayers);
        QCOMPARE(readAll(backups.first().path + QStringLiteral("/teams.dat")), folder.oldTeams);
    }
    QCOMPARE(backups.last().name, pruned ? QStringLiteral("2020-01-02 10-00-00")
                                         : QStringLiteral("2020-01-01 10-00-00"));
}

// The order that keeps the pair whole: both new files and the journal on the disk before the
// commit; the commit on the disk before anything is replaced; the replacements on the disk before
// the marker goes.
void SafeSave::syncsAndRenamesInOrder() {
    using filesystem::Operation;
    GameFolder folder;
    Edited edited(folder.dir.path());
    filesystem::OperationLog log;
    QVERIFY(edited.save().ok);

    const QString players = QDir::cleanPath(folder.file(kPlayersFileName));
    const QString teams = QDir::cleanPath(folder.file(kTeamsFileName));
    const QString game = QDir::cleanPath(folder.dir.path());
    const auto position = [&](Operation::Kind kind, const auto& matches) {
        for (qsizetype i = 0; i < log.operations.size(); ++i) {
            if (log.operations[i].kind == kind && matches(log.operations[i]))
                return i;
        }
        return qsizetype(-1);
    };
    const auto renamedTo = [&](const QString& to) {
        return position(Operation::Kind::Rename,
                        [&](const Operation& op) { return QDir::cleanPath(op.to) == to; });
    };
    const auto synced = [&](Operation::Kind kind, const QString& infix) {
        return position(kind, [&](const Operation& op) { return op.path.contains(infix); });
    };
    const qsizetype newPlayersSynced =
        synced(Operation::Kind::SyncFile, kPlayersFileName + kNewFileInfix);
    const qsizetype newTeamsSynced =
        synced(Operation::Kind::SyncFile, kTeamsFileName + kNewFileInfix);
    const qsizetype journalSynced = synced(Operation::Kind::SyncFile, kJournalPrefix);
    const qsizetype committed = position(Operation::Kind::Rename, [](const Operation& op) {
        return op.to.endsWith(kCommittedSuffix);
    });
    const qsizetype playersReplaced = renamedTo(players);
    const qsizetype teamsReplaced = renamedTo(teams);
    const qsizetype markerRemoved = position(Operation::Kind::Unlink, [](const Operation& op) {
        return op.path.endsWith(kCommittedSuffix);
    });
    const auto folderSyncBetween = [&](qsizetype after, qsizetype before) {
        for (qsizetype i = after + 1; i < before; ++i) {
            if (log.operations[i].kind == Operation::Kind::SyncFolder &&
                QDir::cleanPath(log.operations[i].path) == game)
                return true;
        }
        return false;
    };
    for (qsizetype at : {newPlayersSynced, newTeamsSynced, journalSynced, committed,
                         playersReplaced, teamsReplaced, markerRemoved})
        QVERIFY(at >= 0);
    QVERIFY(newPlayersSynced < journalSynced && newTeamsSynced < journalSynced);
    QVERIFY(journalSynced < committed);
    QVERIFY2(folderSyncBetween(committed, playersReplaced), "the commit is not synced first");
    QVERIFY(playersReplaced < teamsReplaced);
    QVERIFY2(folderSyncBetween(teamsReplaced, markerRemoved), "the renames are not synced first");
    QCOMPARE(entriesOf(folder.dir.path()), kJustTheGame);
}

// A save interrupted after its commit, and the editor saving again without opening the game
// anew: the new save starts from a whole pair.
void SafeSave::interruptedSaveBeforeOpeningAnother() {
    GameFolder folder;
    Edited first(folder.dir.path());
    SaveOptions options;
    options.atStep = [](SaveStep at) {
        return at == SaveStep::ReplaceTeams ? StepSeam::Stop : StepSeam::Run;
    };
    QVERIFY(!first.save(options).ok);
    auto second = sampleGame(3);
    pointAt(*second, folder.dir.path());
    // Finished, that save made the files differ from those the opening read.
    const SaveResult refused = SaveGameFiles(*second, first.opened);
    QCOMPARE(refused.outcome, SaveResult::Outcome::ChangedOnDisk);
    QVERIFY2(refused.recoveryNote.contains(QStringLiteral("finished now")),
             qPrintable(refused.recoveryNote));
    QCOMPARE(folder.teams(), teamsFileBytes(*first.game).bytes);
    SaveOptions overwrite;
    overwrite.overwriteChangesOnDisk = true;
    const SaveResult saved = SaveGameFiles(*second, first.opened, overwrite);
    QVERIFY(saved.ok);
    QVERIFY(saved.recoveryNote.isEmpty());
    QCOMPARE(folder.players(), playersFileBytes(*second).bytes);
    QCOMPARE(folder.teams(), teamsFileBytes(*second).bytes);
    QCOMPARE(entriesOf(folder.dir.path()), kJustTheGame);
}

void SafeSave::openingWithNothingToDoSaysNothing() {
    GameFolder folder;
    const QStringList before = entriesOf(folder.file(QStringLiteral("backups")));
    OpenedGame opened;
    std::unique_ptr<GameData> data = openGameDirectory(folder.dir.path(), opened);
    QVERIFY(data->loadReport.recoveryNote.isEmpty());
    QVERIFY(opened.backupBeforeNextSave);
    QVERIFY(opened.onDisk);
    QCOMPARE(data->dataDirectory, folder.dir.path());
    QCOMPARE(data->playersFilePath, folder.dir.path() + QDir::separator() + kPlayersFileName);
    QCOMPARE(entriesOf(folder.file(QStringLiteral("backups"))), before);
    QCOMPARE(entriesOf(folder.dir.path()), kJustTheGame);

    std::unique_ptr<GameData> missing =
        openGameDirectory(folder.file(QStringLiteral("gone")), opened);
    QVERIFY(missing->loadReport.players.missing && missing->loadReport.teams.missing);
    QVERIFY(missing->loadReport.recoveryNote.isEmpty());
}

// Files that a user made, with the names that saves of earlier versions used or that look like
// ours: no opening and no save removes, renames or changes one.
void SafeSave::filesOfOtherNamesAreNeverTouched() {
    GameFolder folder;
    const QStringList names = {"players.dat.old",
                               "players.dat.new",
                               "teams.dat.new",
                               "save.commit",
                               "players.dat.quilbo-new-0123456789abcdef",
                               ".quilbo-save-notatoken",
                               ".quilbo-save-0123456789abcdef.txt"};
    for (const QString& name : names)
        QVERIFY(writeAll(folder.file(name), name.toUtf8()));
    for (int round = 0; round < 2; ++round) {
        Edited edited(folder.dir.path(), 2 + round);
        QVERIFY2(edited.game->loadReport.recoveryNote.isEmpty(),
                 qPrintable(edited.game->loadReport.recoveryNote));
        QVERIFY(edited.save().ok);
    }
    QStringList expected = kJustTheGame + names;
    expected.sort();
    QCOMPARE(entriesOf(folder.dir.path()), expected);
    for (const QString& name : names)
        QCOMPARE(readAll(folder.file(name)), name.toUtf8());
}

// A marker of our name that names files a save of this folder does not make (another folder's
// game, a file that is not its new one) is not acted on.
void SafeSave::journalThatIsNotOursIsLeftAlone() {
    GameFolder folder;
    QTemporaryDir elsewhere;
    const QString token = QStringLiteral("0123456789abcdef");
    const QString victim = elsewhere.filePath(QStringLiteral("important.txt"));
    QVERIFY(writeAll(victim, "keep me"));
    const QString stranger =
        elsewhere.filePath(QStringLiteral("important.txt") + kNewFileInfix + token);
    QVERIFY(writeAll(stranger, "replace it"));
    SaveJournal journal;
    journal.token = token;
    journal.files.append({kPlayersFileName, victim, stranger, 10, hashOf("replace it"), {}, {}});
    QVERIFY(writeAll(journal.path(folder.dir.path(), true), journal.toJson()));
    OpenedGame opened;
    std::unique_ptr<GameData> data = openGameDirectory(folder.dir.path(), opened);
    QVERIFY(data->loadReport.bothFilesOpened());
    QCOMPARE(readAll(victim), QByteArray("keep me"));
    QCOMPARE(readAll(stranger), QByteArray("replace it"));
    QVERIFY(QFileInfo::exists(journal.path(folder.dir.path(), true)));
    QCOMPARE(folder.players(), folder.oldPlayers);
}

// A step fails after the commit and the undo of it fails too: the message says how the files
// stand, and the next opening finishes the save.
void SafeSave::failureThatCannotBeUndone_data() {
    QTest::addColumn<SaveStep>("step");
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("players"); // players.dat after the failure: "old", "new" or none
    QTest::addColumn<QString>("standing");
    QTest::newRow("players not replaced, marker stays")
        << SaveStep::ReplacePlayers << Obstacle::FolderAtJournal << "old"
        << "until then both files are the old ones.";
    QTest::newRow("teams not replaced, new players.dat cannot go back")
        << SaveStep::ReplaceTeams << Obstacle::FolderAtNewPlayers << "new"
        << "until then players.dat is the new one and teams.dat the old one.";
    QTest::newRow("teams not replaced, old players.dat gone")
        << SaveStep::ReplaceTeams << Obstacle::OldPlayersGone << ""
        << "until then there is no players.dat.";
    QTest::newRow("teams not replaced, marker stays")
        << SaveStep::ReplaceTeams << Obstacle::FolderAtJournal << "old"
        << "until then both files are the old ones.";
}

void SafeSave::failureThatCannotBeUndone() {
    QFETCH(SaveStep, step);
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, players);
    QFETCH(QString, standing);
    GameFolder folder;
    Edited edited(folder.dir.path());
    edited.opened.backupBeforeNextSave = false;
    QString blocked;

    SaveOptions options;
    options.atStep = [&](SaveStep at) {
        if (at != step)
            return StepSeam::Run;
        const QString token = runningToken(folder.dir.path());
        const QString oldPlayers = folder.file(kPlayersFileName + kOldFileInfix + token);
        if (obstacle == Obstacle::OldPlayersGone) {
            QFile::remove(oldPlayers);
        } else {
            blocked = obstacle == Obstacle::FolderAtJournal
                          ? folder.file(kJournalPrefix + token)
                          : folder.file(kPlayersFileName + kNewFileInfix + token);
            QFile::remove(blocked);
            QDir().mkpath(blocked);
            writeAll(blocked + QStringLiteral("/x"), "x");
        }
        return StepSeam::Fail;
    };
    const SaveResult result = edited.save(options);
    QVERIFY(!result.ok);
    QVERIFY(!result.originalsUnchanged);
    QVERIFY2(result.message.contains(QStringLiteral("the save is finished the next time the game "
                                                    "is opened")) &&
                 result.message.endsWith(standing),
             qPrintable(result.message));
    QVERIFY(!result.message.contains(QStringLiteral("unchanged")));
    QCOMPARE(folder.teams(), folder.oldTeams);
    if (players.isEmpty())
        QVERIFY(!QFile::exists(folder.file(kPlayersFileName)));
    else
        QCOMPARE(folder.players(),
                 players == "new" ? playersFileBytes(*edited.game).bytes : folder.oldPlayers);

    // The obstacle cleared as the user would, the next opening installs the new pair.
    if (!blocked.isEmpty())
        QVERIFY(QDir(blocked).removeRecursively());
    OpenedGame reopenedGame;
    std::unique_ptr<GameData> reopened = openGameDirectory(folder.dir.path(), reopenedGame);
    QVERIFY(reopened->loadReport.bothFilesOpened());
    QVERIFY(!reopened->loadReport.recoveryNote.isEmpty());
    QCOMPARE(folder.players(), playersFileBytes(*edited.game).bytes);
    QCOMPARE(folder.teams(), teamsFileBytes(*edited.game).bytes);
    QCOMPARE(entriesOf(folder.dir.path()), kJustTheGame);
}

// A file written by another program since the opening read it is not saved over unless asked.
void SafeSave::changesOnDiskAreNotOverwritten() {
    GameFolder folder;
    Edited edited(folder.dir.path());
    const QByteArray theirs = folder.oldTeams + "\r\n";
    QVERIFY(writeAll(folder.file(kTeamsFileName), theirs));

    const SaveResult refused = edited.save();
    QCOMPARE(refused.outcome, SaveResult::Outcome::ChangedOnDisk);
    QVERIFY(!refused.ok && refused.originalsUnchanged);
    QCOMPARE(refused.changes.size(), 1);
    QCOMPARE(refused.changes[0].fileName, kTeamsFileName);
    QVERIFY(!refused.changes[0].removed);
    QVERIFY(refused.changes[0].modified.isValid());
    QCOMPARE(folder.teams(), theirs);
    QCOMPARE(folder.players(), folder.oldPlayers);
    QCOMPARE(entriesOf(folder.dir.path()), kJustTheGame);

    // The same bytes written again (a resave) are no change.
    Edited again(folder.dir.path());
    QVERIFY(writeAll(folder.file(kTeamsFileName), theirs));
    QVERIFY(changesOnDisk(*again.game, again.opened).isEmpty());
    // A removed file is one.
    QVERIFY(QFile::remove(folder.file(kPlayersFileName)));
    const QList<DiskChange> removed = changesOnDisk(*again.game, again.opened);
    QCOMPARE(removed.size(), 1);
    QVERIFY(removed[0].removed);

    SaveOptions overwrite;
    overwrite.overwriteChangesOnDisk = true;
    QVERIFY(edited.save(overwrite).ok);
    QCOMPARE(folder.teams(), teamsFileBytes(*edited.game).bytes);
    // Saved: the opening knows the files as written, and the next save goes ahead.
    QVERIFY(changesOnDisk(*edited.game, edited.opened).isEmpty());
    QVERIFY(edited.save().ok);
}

// players.dat and teams.dat as links to files of another folder: the files they lead to are
// replaced, the links stay links, and nothing is left in either folder.
void SafeSave::linkedFilesStayLinks() {
    GameFolder folder;
    QTemporaryDir elsewhere;
    for (const QString* name : {&kPlayersFileName, &kTeamsFileName}) {
        QVERIFY(QFile::rename(folder.file(*name), elsewhere.filePath(*name)));
        QVERIFY(QFile::link(elsewhere.filePath(*name), folder.file(*name)));
    }
    Edited edited(folder.dir.path());
    QVERIFY(edited.save().ok);
    for (const QString* name : {&kPlayersFileName, &kTeamsFileName}) {
        QVERIFY(QFileInfo(folder.file(*name)).isSymLink());
        QVERIFY(!QFileInfo(elsewhere.filePath(*name)).isSymLink());
    }
    QCOMPARE(readAll(elsewhere.filePath(kPlayersFileName)), playersFileBytes(*edited.game).bytes);
    QCOMPARE(readAll(elsewhere.filePath(kTeamsFileName)), teamsFileBytes(*edited.game).bytes);
    QCOMPARE(entriesOf(folder.dir.path()), kJustTheGame);
    QCOMPARE(entriesOf(elsewhere.path()), (QStringList{"players.dat", "teams.dat"}));
    // The backup holds what the links led to.
    QCOMPARE(readAll(listBackups(folder.dir.path()).first().path + QStringLiteral("/teams.dat")),
             folder.oldTeams);
}

void SafeSave::newFilesKeepTheOldMode() {
#ifndef Q_OS_UNIX
    QSKIP("file modes are POSIX");
#else
    GameFolder folder;
    const QByteArray players = QFile::encodeName(folder.file(kPlayersFileName));
    const QByteArray teams = QFile::encodeName(folder.file(kTeamsFileName));
    QCOMPARE(::chmod(players.constData(), 0600), 0);
    QCOMPARE(::chmod(teams.constData(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root)
        QCOMPARE(::chown(teams.constData(), Unprivileged::kNobody, Unprivileged::kNobody), 0);
    Edited edited(folder.dir.path());
    QVERIFY(edited.save().ok);
    struct stat playersStatus {};
    struct stat teamsStatus {};
    QCOMPARE(::stat(players.constData(), &playersStatus), 0);
    QCOMPARE(::stat(teams.constData(), &teamsStatus), 0);
    QCOMPARE(playersStatus.st_mode & 07777, 0600u);
    QCOMPARE(teamsStatus.st_mode & 07777, 0640u);
    if (root) {
        QCOMPARE(teamsStatus.st_uid, Unprivileged::kNobody);
        QCOMPARE(teamsStatus.st_gid, Unprivileged::kNobody);
    }
#endif
}

// A folder in which no file can be made, whose two files can be written: nothing is written until
// the user agrees to write over them in place, after a backup in his data folder.
void SafeSave::folderThatCannotBeWritten() {
    GameFolder folder;
    QTemporaryDir userData;
    openToEveryone(userData.path());
    qputenv("XDG_DATA_HOME", QFile::encodeName(userData.path()));
    openToEveryone(folder.dir.path());
    QVERIFY(QFile::setPermissions(folder.dir.path(),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther));
    Edited edited(folder.dir.path());
    {
        Unprivileged asUser;
        if (!asUser.permissionsCount())
            QSKIP("permissions do not count here");
        const SaveResult refused = edited.save();
        QCOMPARE(refused.outcome, SaveResult::Outcome::FolderNotWritable);
        QVERIFY2(refused.message.contains(QStringLiteral("crash")), qPrintable(refused.message));
        QCOMPARE(folder.players(), folder.oldPlayers);

        edited.opened.savingInPlace = true;
        const SaveResult saved = edited.save();
        QVERIFY2(saved.ok, qPrintable(saved.message));
    }
    QCOMPARE(folder.players(), playersFileBytes(*edited.game).bytes);
    QCOMPARE(folder.teams(), teamsFileBytes(*edited.game).bytes);
    QCOMPARE(entriesOf(folder.dir.path()), kJustTheGame);
    const QList<BackupFolder> backups = listBackups(folder.dir.path());
    QVERIFY(!backups.isEmpty());
    QVERIFY2(backups.first().path.startsWith(userDataFolderFor(folder.dir.path())),
             qPrintable(backups.first().path));
    QCOMPARE(readAll(backups.first().path + QStringLiteral("/players.dat")), folder.oldPlayers);

    // Neither the folder nor the files can be written: refused, nothing written.
    QVERIFY(QFile::setPermissions(folder.file(kTeamsFileName),
                                  QFileDevice::ReadOwner | QFileDevice::ReadOther));
    const QByteArray before = folder.players();
    {
        Unprivileged asUser;
        const SaveResult failed = edited.save();
        QVERIFY(!failed.ok);
        QCOMPARE(failed.outcome, SaveResult::Outcome::Failed);
        QVERIFY2(failed.message.contains(QStringLiteral("cannot be written either")),
                 qPrintable(failed.message));
    }
    QCOMPARE(folder.players(), before);
    qunsetenv("XDG_DATA_HOME");
}

void SafeSave::gameTooLargeToOpenIsNotWritten() {
    GameFolder folder;
    Edited edited(folder.dir.path());
    edited.game->players.find(1)->surname = QString(int(kGameFileSizeLimit), u'x');
    const SaveResult result = edited.save();
    QVERIFY(!result.ok && result.originalsUnchanged);
    QCOMPARE(result.failedFile, kPlayersFileName);
    QVERIFY2(result.message.contains(QStringLiteral("could not be opened again")),
             qPrintable(result.message));
    QCOMPARE(folder.players(), folder.oldPlayers);
    QCOMPARE(entriesOf(folder.dir.path()), kJustTheGame);
}

// The save lock: a live holder is waited for and then named, with nothing written; the lock of
// a program that is gone is taken over.
void SafeSave::anotherWriterIsWaitedFor() {
    GameFolder folder;
    Edited edited(folder.dir.path());
    SaveOptions options;
    options.lockWaitMs = 300;
    {
        QLockFile held(folder.file(kSaveLockName));
        QVERIFY(held.tryLock(0));
        const SaveResult refused = edited.save(options);
        QVERIFY(!refused.ok && refused.originalsUnchanged);
        const QString holder = QStringLiteral("process %1").arg(QCoreApplication::applicationPid());
        QVERIFY2(refused.message.contains(holder), qPrintable(refused.message));
        QCOMPARE(folder.players(), folder.oldPlayers);
    }
    // A lock left by a program that was killed: its process is gone.
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    QVERIFY(gone.waitForStarted());
    const qint64 pid = gone.processId();
    QVERIFY(gone.waitForFinished());
    const QByteArray lock =
        QByteArray::number(pid) + "\ntrue\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    QVERIFY(writeAll(folder.file(kSaveLockName), lock));
    QVERIFY(edited.save(options).ok);
    QCOMPARE(entriesOf(folder.dir.path()), kJustTheGame);
    // Left empty by a program killed as it made it.
    QVERIFY(writeAll(folder.file(kSaveLockName), {}));
    QVERIFY(edited.save(options).ok);
    QCOMPARE(entriesOf(folder.dir.path()), kJustTheGame);
#ifdef Q_OS_UNIX
    // A link in its place is never written through: nothing is saved, and what it leads to stays.
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim"));
    QVERIFY(writeAll(victim, "not a lock"));
    QVERIFY(QFile::link(victim, folder.file(kSaveLockName)));
    const SaveResult refused = edited.save(options);
    QVERIFY(!refused.ok && refused.originalsUnchanged);
    QVERIFY2(refused.message.contains(QStringLiteral("could not be made")),
             qPrintable(refused.message));
    QCOMPARE(readAll(victim), QByteArray("not a lock"));
#endif
}

// The editor's save returns once the new pair is on the disk; what is left is done meanwhile, and
// whatever comes next waits for it: the next opening finds nothing left to finish.
void SafeSave::tidyingUpAfterReturning() {
    GameFolder folder;
    Edited edited(folder.dir.path());
    edited.opened.backupBeforeNextSave = true;
    SaveOptions options;
    options.tidyUpAfterReturning = true;
    QVERIFY(edited.save(options).ok);
    QCOMPARE(folder.players(), playersFileBytes(*edited.game).bytes);
    OpenedGame reopenedGame;
    std::unique_ptr<GameData> reopened = openGameDirectory(folder.dir.path(), reopenedGame);
    QVERIFY2(reopened->loadReport.recoveryNote.isEmpty(),
             qPrintable(reopened->loadReport.recoveryNote));
    QCOMPARE(entriesOf(folder.dir.path()), kJustTheGame);
    QCOMPARE(listBackups(folder.dir.path()).size(), kBackupsKept);
    // A later save, its tidying up waited for by the one after it.
    QVERIFY(edited.save(options).ok);
    QVERIFY(edited.save(options).ok);
    finishTidyingUp();
    QCOMPARE(entriesOf(folder.dir.path()), kJustTheGame);
}

QTEST_GUILESS_MAIN(SafeSave)
#include "tst_safe_save.moc"
