// Kills the editor at random moments while it saves a full-size game with Ctrl+S again and again
// (EditorSaveLoop), and opens the game after each kill: the pair on disk is always one save's
// whole pair, with nothing of a save left. The counts are outcomes, not times.
// QUILBO_EDITOR_SAVE_KILLS sets the number of kills (20 by default).
#include "GameFileText.h"
#include "SampleGame.h"
#include "files/Backups.h"
#include "files/GameDirectory.h"
#include "files/GameSave.h"
#include "support/ProcessRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <thread>

using namespace quilbo;
using namespace quilbo::test;

namespace {

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class EditorSaveKills : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedEditorSavesLeaveAWholePair();
};

void EditorSaveKills::killedEditorSavesLeaveAWholePair() {
    QTemporaryDir dir;
    auto game = makeSampleGame(SampleGameOptions{.teams = 500, .players = 2000});
    pointAt(*game, dir.path());
    QVERIFY(saveNewGame(*game).ok);
    ProcessOptions options;
    options.environment = QProcessEnvironment::systemEnvironment();
    options.environment->insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    const int kills = repeatCount("QUILBO_EDITOR_SAVE_KILLS", 20);
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int mixed = 0;
    int leftovers = 0;
    int savesBeforeTheKills = 0;
    for (int kill = 0; kill < kills; ++kill) {
        StartedProcess editor(QStringLiteral(QUILBO_EDITOR_SAVE_LOOP), {dir.path()}, options);
        QVERIFY(editor.started());
        QVERIFY2(editor.waitForOutput("\n"), editor.output().constData());
        const QStringList ready =
            QString::fromUtf8(editor.output()).split(u'\n').first().split(u' ');
        QCOMPARE(ready.size(), 3);
        const int player = ready[1].toInt();
        const int team = ready[2].toInt();
        // Into the first saves, one of which keeps a backup, or later ones.
        std::this_thread::sleep_for(std::chrono::milliseconds(random.bounded(150)));
        editor.kill();
        const ProcessRun run = editor.finish();
        savesBeforeTheKills += int(run.out.count('\n')) - 1;

        OpenedGame opened;
        std::unique_ptr<GameData> reopened = openGameDirectory(dir.path(), opened);
        QVERIFY(reopened->loadReport.bothFilesOpened());
        const QString surname = reopened->players.find(player)->surname;
        const QString teamName = reopened->teams.find(team)->name;
        const bool bothFromOneSave = surname.startsWith(u'P') && teamName.startsWith(u'T') &&
                                     surname.mid(1) == teamName.mid(1);
        const bool neitherSaved = !surname.startsWith(u'P') || !teamName.startsWith(u'T')
                                      ? surname == game->players.find(player)->surname &&
                                            teamName == game->teams.find(team)->name
                                      : false;
        if (!bothFromOneSave && !neitherSaved) {
            ++mixed;
            qWarning() << "mixed after kill" << kill << surname << teamName;
        }
        // A kill before the first save made its backup leaves no backups folder yet.
        QStringList entries = entriesOf(dir.path());
        entries.removeOne(kBackupsFolderName);
        const bool leftover =
            entries != QStringList{kPlayersFileName, kTeamsFileName} ||
            entriesOf(dir.filePath(kBackupsFolderName)).size() != listBackups(dir.path()).size();
        if (leftover) {
            ++leftovers;
            qWarning() << "left over after kill" << kill << entriesOf(dir.path())
                       << entriesOf(dir.filePath(kBackupsFolderName));
        }
        // The next run starts from the game as it is now.
        *game = *reopened;
    }
    qInfo("%d kills of the editor saving with Ctrl+S (seed %u, %d saves done before them): %d "
          "mixed pairs, %d with leftovers",
          kills, seed, savesBeforeTheKills, mixed, leftovers);
    QCOMPARE(mixed, 0);
    QCOMPARE(leftovers, 0);
}

QTEST_GUILESS_MAIN(EditorSaveKills)
#include "tst_editor_save_kills.moc"
