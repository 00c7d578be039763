// quilbo-data diff and apply: two games compared, patches written, applied and refused, run in
// the test's process on games saved with the program's own save.
#include "FixtureCopy.h"
#include "ToolRun.h"
#include "exchange/GameDiff.h"
#include "exchange/GamePatch.h"
#include "model/SquadOperations.h"
#include "support/MergeFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace quilbo;
using namespace quilbo::datatool;
using namespace quilbo::test;

namespace {

// Three players and two teams: 1 José Smith, Jr. (China, team 1), 2 Ann O"Brien (Namibia 13,
// team 1), 3 Zoë Œlund (Namibia 29, team 2); team 1 Lions, North (Australia), team 2 The
// "Tigers" (Bangladesh).
std::unique_ptr<GameData> cleanGame() {
    // Loads a new game at each call, so a test may edit its copy without changing the base of
    // another.
    return loadGameFrom(fixtureCopy(QStringLiteral("clean")));
}

// Overwrites the whole record and raises the counter where needed, never lowering it. Numbers
// skipped on the way count as records too: adding player 5 to the clean game moves the counter
// from 3 to 5, and the blank player 4 is then reported as "only in B". The number must lie within
// the player table, as the result of find is used unchecked.
void addPlayer(GameData& data, int number, const QString& forename, const QString& surname) {
    *data.players.find(number) = namedPlayer(number, forename, surname);
    data.highestPlayerNumber = std::max<i16>(data.highestPlayerNumber, static_cast<i16>(number));
}

void addTeam(GameData& data, int number, const QString& name) {
    TeamRecord& team = *data.teams.find(number);
    team = TeamRecord{};
    team.number = static_cast<i16>(number);
    team.name = name;
    team.homeCountry = 3;
    // The counter stands 2 above the number of teams: the clean game has 2 teams and counter 4.
    // Adding team 3 gives max(2, 3) + 2 = 5, while overwriting team 1 would leave it at 4.
    data.teamCounter = static_cast<i16>(std::max(data.loadedTeamCount(), number) + 2);
}

// Player 3 and team 2 gone: B holds fewer records.
void removeLast(GameData& data) {
    *data.players.find(3) = PlayerRecord{};
    // Blanking the record is not enough. The counter decides how many players the game holds, so
    // it has to come down with it.
    data.highestPlayerNumber = 2;
    *data.teams.find(2) = TeamRecord{};
    // The blank record overwrote the number as well; the emptied slot gets its own number back.
    data.teams.find(2)->number = 2;
    // One team left, plus 2.
    data.teamCounter = 3;
}

// Many edits all over a full-size game.
void editAllOver(GameData& data) {
    // Every seventh player, 7 to 1995, which makes 285 players with two changed fields each.
    for (int n = 7; n <= 2000; n += 7) {
        PlayerRecord& player = *data.players.find(n);
        // Keeps a skill of 0 to 60 in that range and still changes it: 30 becomes 33, and 59
        // becomes 62 % 61 = 1.
        player.batSkill = static_cast<i16>((player.batSkill + 3) % 61);
        player.surname += QStringLiteral("-%1").arg(n % 10);
    }
    // Teams 5, 30 and so on to 480, twenty in all. Their squads change in two ways at once: two
    // members trade slots, and a third leaves a hole behind.
    for (int t = 5; t <= 500; t += 25) {
        TeamRecord& team = *data.teams.find(t);
        team.name = QStringLiteral("Renamed %1").arg(t);
        std::swap(team.squad[0], team.squad[1]);
        team.squad[2] = 0; // a gap, and a member gone
        team.wealth = -1;
    }
}

// One comparison: B is what edit makes of the game from base. The base is a function, so a
// full-size game is built when its row runs and not when the table is set up.
struct Pair {
    const char* name;
    std::function<std::unique_ptr<GameData>()> base;
    GameEdit edit;
    QStringList lines; // the text diff; not checked when empty
};

// Built at the first call and then kept, so the index stored in a test row and the reference taken
// from it stay good for the whole run. A new entry here becomes a row for both the diff and the
// patch checks.
const std::vector<Pair>& pairs() {
    static const std::vector<Pair> list = {
        {"a statistic",
         cleanGame,
         [](GameData& b) { b.players.find(2)->batSkill = 45; },
         {"player 2 (Ann O\"Brien): batSkill 0 -> 45"}},
        {"a code",
         cleanGame,
         [](GameData& b) { b.players.find(1)->nationality = 1; },
         {"player 1 (José Smith, Jr.): nationality 39 (China) -> 1 (Australia)"}},
        {"a code outside its list",
         cleanGame,
         [](GameData& b) { b.players.find(1)->batHand = 5; },
         {"player 1 (José Smith, Jr.): batHand 1 (Left Handed) -> 5"}},
        {"a name",
         cleanGame,
         [](GameData& b) { b.players.find(3)->surname = QStringLiteral("Olund\r"); },
         {"player 3 (Zoë Olund\r): surname \"Œlund\" -> \"Olund\\r\""}},
        {"a club",
         cleanGame,
         [](GameData& b) { b.players.find(3)->club = 1; },
         {"player 3 (Zoë Œlund): club 2 (The \"Tigers\") -> 1 (Lions, North)"}},
        {"squad members",
         cleanGame,
         [](GameData& b) {
             // The slots not named become 0. Team 1 goes from 1, 2 to 1, 3 and team 2 from 3 to 2,
             // so each line names one member who came and one who left, without a line about
             // slots.
             b.teams.find(1)->squad = {1, 3};
             b.teams.find(2)->squad = {2};
         },
         {"team 1 (Lions, North): squad +3 (Zoë Œlund) -2 (Ann O\"Brien)",
          "team 2 (The \"Tigers\"): squad +2 (Ann O\"Brien) -3 (Zoë Œlund)"}},
        {"squad order and gaps",
         cleanGame,
         [](GameData& b) {
             // Team 1 keeps its members and only moves them, which gives a slots line alone. Team
             // 2 gains 7 and also shifts 3 behind a gap, which gives both lines. The 7 stands
             // without a name because the clean game ends at player 3. Gaps between members are
             // printed as 0, the empty slots after the last one are not.
             b.teams.find(1)->squad = {2, 0, 1};
             b.teams.find(2)->squad = {0, 3, 0, 7};
         },
         {"team 1 (Lions, North): squad slots 1, 2 -> 2, 0, 1", "team 2 (The \"Tigers\"): squad +7",
          "team 2 (The \"Tigers\"): squad slots 3 -> 0, 3, 0, 7"}},
        {"team fields",
         cleanGame,
         [](GameData& b) {
             // The new name also changes the other two lines: a record is introduced by the name
             // it has in B, unescaped, while the old and new values are quoted and escaped. A
             // country code comes with its name, support is a bare number.
             b.teams.find(2)->name = QStringLiteral("Tigers");
             b.teams.find(2)->homeCountry = 8;
             b.teams.find(2)->support = -3;
         },
         {"team 2 (Tigers): name \"The \\\"Tigers\\\"\" -> \"Tigers\"",
          "team 2 (Tigers): homeCountry 10 (Bangladesh) -> 8 (West Indies)",
          "team 2 (Tigers): support 70 -> -3"}},
        {"records only in B",
         cleanGame,
         [](GameData& b) {
             // Skips number 4 on purpose. Raising the counter to 5 makes the blank player 4 a
             // record of B, so it gets a line of its own, without a name.
             addPlayer(b, 5, QStringLiteral("New"), QStringLiteral("Five"));
             addTeam(b, 3, QStringLiteral("Bears"));
         },
         {"player 4: only in B", "player 5 (New Five): only in B", "team 3 (Bears): only in B"}},
        {"records only in A",
         cleanGame,
         removeLast,
         {"player 3 (Zoë Œlund): only in A", "team 2 (The \"Tigers\"): only in A"}},
        {"full size, edits all over", fullSizeGame, editAllOver, {}},
        {"full size, fewer records in B",
         fullSizeGame,
         [](GameData& b) {
             // Blanks players 1990 to 2000 and lowers the counter to 1989 to match. The teams
             // shrink through their counter alone: 490 - 2 leaves 488. One change to a player who
             // stays puts a field change and removals into the same patch.
             for (int n = 1990; n <= 2000; ++n)
                 *b.players.find(n) = PlayerRecord{};
             b.highestPlayerNumber = 1989;
             b.teamCounter = 490;
             b.players.find(12)->club = 0;
         },
         {}},
    };
    return list;
}

// Creates the folder if it is missing and returns its path. Tests reach the same folders again
// through dir.filePath, so the names "A", "B" and "C" have to agree.
QString dirIn(const QTemporaryDir& dir, const char* name) {
    const QString path = dir.filePath(QLatin1String(name));
    QDir().mkpath(path);
    return path;
}

// A and B saved into the temporary directory: B is A with the edit.
bool savePair(const QTemporaryDir& dir, const GameData& a, const GameEdit& edit) {
    // The edit works on a copy, so the caller's game stays as it was and can serve as the base of
    // a third one, as in patchAndTarget.
    auto b = std::make_unique<GameData>(a);
    edit(*b);
    return saveGameTo(dirIn(dir, "A"), a) && saveGameTo(dirIn(dir, "B"), *b);
}

struct Patch {
    QString path;
    // Stays false until writePatch has seen the file, so a helper that gave up early is noticed by
    // the test's check of this field.
    bool written = false;
};

// Writes the patch from the game in `from` to the game in `to`.
Patch writePatch(const QTemporaryDir& dir, const QString& from, const QString& to,
                 const char* name) {
    Patch patch{dir.filePath(QLatin1String(name))};
    const ToolRun run = runTool({"diff", from, to, "--patch", patch.path});
    // Asks for exit code 1, which diff returns when the games differ. Between two equal games it
    // returns 0 and this counts as not written, so diffOfTheSameGame calls the tool itself.
    patch.written = run.exitCode == 1 && QFile::exists(patch.path);
    return patch;
}

// The patch from the clean game A to B, A with `toB`, beside the game C it is applied to: A with
// `toC`, in the folder C.
struct PatchAndTarget {
    Patch patch;
    QString target;
    GameFiles before; // C's files as saved
};
// Both edits start from the same clean game, so toC stands for what happened to the game while the
// patch was being made. QVERIFY cannot be used in a function that returns a value; a failed save
// returns early with patch.written still false, and the callers check that. They unpack the result
// by position: patch, target, before.
PatchAndTarget patchAndTarget(const QTemporaryDir& dir, const GameEdit& toB, const GameEdit& toC) {
    const std::unique_ptr<GameData> a = cleanGame();
    PatchAndTarget made;
    if (!savePair(dir, *a, toB))
        return made;
    made.target = dirIn(dir, "C");
    if (!saveGameTo(made.target, *edited(*a, toC)))
        return made;
    // Taken before the tool has touched C, so a test can prove that a refused patch changed
    // nothing.
    made.before = gameFilesIn(made.target);
    made.patch = writePatch(dir, dir.filePath(QStringLiteral("A")),
                            dir.filePath(QStringLiteral("B")), "p.json");
    return made;
}

// Text that is not a JSON object gives an empty object, whose missing values read as false or as
// an empty array. An expected empty array therefore proves little alone; check a value such as
// "same" beside it.
QJsonObject jsonObject(const QByteArray& bytes) {
    return QJsonDocument::fromJson(bytes).object();
}

} // namespace

class GameDiffAndPatches : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void diffAndPatchOfPairs_data();
    void diffAndPatchOfPairs();
    void diffAsJson();
    void diffOfTheSameGame();
    void diffThatComparesNothing_data();
    void diffThatComparesNothing();
    void patchFile();
    void conflictsAreListedAndNothingWritten_data();
    void conflictsAreListedAndNothingWritten();
    void skipConflictsAppliesTheRest();
    void alreadyAppliedIsListedAndNotWritten_data();
    void alreadyAppliedIsListedAndNotWritten();
    void skippedCreatedPlayerTakesHisSquadPlaceAlong();
    void renumberedTransferPack();
    void squadChangesFitSquadsThatChangedElsewhere();
    void independentPatchesInEitherOrder();
    void malformedPatchIsRefused_data();
    void malformedPatchIsRefused();
};

void GameDiffAndPatches::diffAndPatchOfPairs_data() {
    QTest::addColumn<int>("pair");
    // The row carries an index instead of the Pair, so the edits, which are functions, need not
    // pass through Qt's meta-type system.
    for (std::size_t i = 0; i < pairs().size(); ++i)
        QTest::newRow(pairs()[i].name) << int(i);
}

void GameDiffAndPatches::diffAndPatchOfPairs() {
    QFETCH(int, pair);
    const Pair& cases = pairs()[std::size_t(pair)];
    QTemporaryDir dir;
    QVERIFY(savePair(dir, *cases.base(), cases.edit));
    const QString a = dir.filePath(QStringLiteral("A"));
    const QString b = dir.filePath(QStringLiteral("B"));

    const ToolRun diff = runTool({"diff", a, b});
    // 1 is not a failure here: it says that the games differ. The empty error stream is checked
    // next.
    QCOMPARE(diff.exitCode, 1);
    QCOMPARE(diff.err, QByteArray());
    // The full-size pairs list no lines. For them the comparison with diffLines below is what
    // checks the text.
    if (!cases.lines.isEmpty())
        QCOMPARE(diff.outLines(), cases.lines);
    // The text the command prints is made apart from the rows the windows list: the two agree.
    const auto gameA = loadGameFrom(a);
    const auto gameB = loadGameFrom(b);
    QCOMPARE(diff.outLines(), diffLines(diffGames(*gameA, *gameB), *gameA, *gameB));

    // The patch from A to B, applied to A, gives B's files.
    const Patch patch = writePatch(dir, a, b, "a-to-b.json");
    QVERIFY(patch.written);
    const QString c = dirIn(dir, "C");
    // With --to the result goes to C and A stays unpatched, which the second apply below depends
    // on.
    const ToolRun apply = runTool({"apply", a, patch.path, "--to", c});
    QCOMPARE(apply.exitCode, 0);
    QCOMPARE(apply.err, QByteArray());
    // Compares the whole snapshots, the list of entries included: the new folder must hold the
    // same files as B.
    QCOMPARE(gameFilesIn(c), gameFilesIn(b));
    // In place, as resave writes.
    QCOMPARE(runTool({"apply", a, patch.path}).exitCode, 0);
    // Compares the two data files but not the entries, because saving over a game can leave a
    // backup in its folder, which B does not have.
    QCOMPARE(gameFilesIn(a).players, gameFilesIn(b).players);
    QCOMPARE(gameFilesIn(a).teams, gameFilesIn(b).teams);
    QCOMPARE(runTool({"diff", a, b}).exitCode, 0);
}

void GameDiffAndPatches::diffAsJson() {
    QTemporaryDir dir;
    // Four edits for the different parts of the document: a code with a text, a club, a squad, and
    // a player who goes to "onlyInB" instead of "changes".
    QVERIFY(savePair(dir, *cleanGame(), [](GameData& b) {
        b.players.find(1)->nationality = 1;
        b.players.find(3)->club = 1;
        b.teams.find(1)->squad = {1, 3};
        addPlayer(b, 4, QStringLiteral("New"), QStringLiteral("Four"));
    }));
    const QString a = dir.filePath(QStringLiteral("A"));
    const QString b = dir.filePath(QStringLiteral("B"));
    const ToolRun run = runTool({"diff", a, b, "--json"});
    QCOMPARE(run.exitCode, 1);
    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(run.out, &error).object();
    // The parser's error is checked first, because a document that did not parse would read as an
    // empty object in the lines below.
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(document.value("format").toString(), QStringLiteral("quilbo-diff"));
    QCOMPARE(document.value("a").toString(), QDir::cleanPath(a));
    QCOMPARE(document.value("b").toString(), QDir::cleanPath(b));
    QCOMPARE(document.value("same").toBool(), false);
    QCOMPARE(document.value("onlyInA").toArray(), QJsonArray());
    QCOMPARE(document.value("onlyInB").toArray(),
             (QJsonArray{QJsonObject{{"record", "player"}, {"number", 4}, {"name", "New Four"}}}));
    // Player 4 was added to a game of 3, so the counter goes from 3 to 4.
    QCOMPARE(document.value("counters").toObject().value("highestPlayerNumber").toObject(),
             (QJsonObject{{"old", 3}, {"new", 4}}));

    const QJsonArray changes = document.value("changes").toArray();
    // Three and not four: the created player has no entries here. The order is player 1, player 3,
    // team 1, and the checks below go by these positions.
    QCOMPARE(changes.size(), 3);
    // Compares the whole object, so a key added to the output fails here. The values are the
    // stored codes, 39 and 1, with the readable names beside them.
    QCOMPARE(changes[0].toObject(), (QJsonObject{{"record", "player"},
                                                 {"number", 1},
                                                 {"name", "José Smith, Jr."},
                                                 {"field", "nationality"},
                                                 {"old", 39},
                                                 {"new", 1},
                                                 {"oldText", "China"},
                                                 {"newText", "Australia"}}));
    QCOMPARE(changes[1].toObject().value("oldText").toString(), QStringLiteral("The \"Tigers\""));
    QCOMPARE(changes[1].toObject().value("newText").toString(), QStringLiteral("Lions, North"));
    const QJsonObject squad = changes[2].toObject();
    QCOMPARE(squad.value("field").toString(), QStringLiteral("squad"));
    QCOMPARE(squad.value("name").toString(), QStringLiteral("Lions, North"));
    // The squad went from 1, 2 to 1, 3, so 3 was added and 2 removed.
    QCOMPARE(squad.value("added").toArray(),
             (QJsonArray{QJsonObject{{"number", 3}, {"name", "Zoë Œlund"}}}));
    QCOMPARE(squad.value("removed").toArray(),
             (QJsonArray{QJsonObject{{"number", 2}, {"name", "Ann O\"Brien"}}}));
    // The JSON lists the 20 slots with the empty ones, unlike the text form, which stops at the
    // last member.
    QCOMPARE(squad.value("new").toArray().size(), 20);
    QCOMPARE(squad.value("old").toArray().first().toInt(), 1);
}

void GameDiffAndPatches::diffOfTheSameGame() {
    QTemporaryDir dir;
    // The edit does nothing: B is a second save of the same game.
    QVERIFY(savePair(dir, *cleanGame(), [](GameData&) {}));
    const QString a = dir.filePath(QStringLiteral("A"));
    const QString b = dir.filePath(QStringLiteral("B"));
    const ToolRun text = runTool({"diff", a, b});
    QCOMPARE(text.exitCode, 0);
    QCOMPARE(text.out, QByteArray());
    QCOMPARE(text.err, QByteArray());
    const ToolRun json = runTool({"diff", a, b, "--json"});
    QCOMPARE(json.exitCode, 0);
    // Checked before the empty "changes", which would also look empty if the output were no JSON
    // at all.
    QCOMPARE(jsonObject(json.out).value("same").toBool(), true);
    QCOMPARE(jsonObject(json.out).value("changes").toArray(), QJsonArray());

    // An empty patch is a patch all the same, and changes nothing.
    const QString patch = dir.filePath(QStringLiteral("none.json"));
    // Exit code 0, as the games are equal; the patch file is written regardless.
    QCOMPARE(runTool({"diff", a, b, "--patch", patch}).exitCode, 0);
    const ToolRun apply = runTool({"apply", a, patch});
    // 0 again. A patch without changes differs from one whose changes the game already holds, for
    // which apply returns 1.
    QCOMPARE(apply.exitCode, 0);
    QCOMPARE(gameFilesIn(a).players, gameFilesIn(b).players);
}

void GameDiffAndPatches::diffThatComparesNothing_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    const QString clean = fixtureCopy(QStringLiteral("clean"));
    // Serves two rows: as a game folder that does not exist, and as a parent folder in which no
    // patch can be created.
    const QString missing = fixtureCopy(QStringLiteral("no-such-directory"));
    QTest::newRow("a directory missing")
        << QStringList{"diff", clean, missing} << "no-such-directory is not a directory";
    QTest::newRow("one directory") << QStringList{"diff", clean} << "diff takes two directories";
    // Both sides are the same game in this row and the next, so the comparison itself has nothing
    // to complain about and the path of the patch is the sole reason to fail.
    QTest::newRow("the patch over a game file")
        << QStringList{"diff", clean, clean, "--patch", clean + "/teams.dat"}
        << "is a game file; it is not overwritten with a patch";
    QTest::newRow("a patch that cannot be written")
        << QStringList{"diff", clean, clean, "--patch", missing + "/p.json"}
        << "p.json could not be written";
}

void GameDiffAndPatches::diffThatComparesNothing() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const ToolRun run = runTool(arguments);
    // 2 and not 1, so that a script does not take a failed comparison for two games that differ.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(QString::fromUtf8(run.err).contains(error), run.err.constData());
    // The standard output stays empty: no part of a diff is printed before the failure.
    QCOMPARE(run.out, QByteArray());
}

void GameDiffAndPatches::patchFile() {
    QTemporaryDir dir;
    // One edit for each kind of content: a changed number, a changed squad, and a player and a
    // team that are gone. The counters fall from 3 to 2 and from 4 to 3.
    QVERIFY(savePair(dir, *cleanGame(), [](GameData& b) {
        b.players.find(2)->batSkill = 45;
        b.teams.find(1)->squad = {1};
        removeLast(b);
    }));
    const Patch patch = writePatch(dir, dir.filePath(QStringLiteral("A")),
                                   dir.filePath(QStringLiteral("B")), "p.json");
    QVERIFY(patch.written);
    // Fixes the format byte for byte, since patches are exchanged as files. The keys are in
    // alphabetical order, as QJsonObject keeps them, which is why "new" precedes "old". Each
    // record and each change has a line of its own. A removed record is stored with its whole
    // content, so that apply can tell whether the game has changed it since.
    QCOMPARE(
        readAll(patch.path),
        QByteArray("{\n"
                   "  \"format\": \"quilbo-patch\",\n"
                   "  \"version\": 1,\n"
                   "  \"counters\": {\"highestPlayerNumber\":{\"new\":2,\"old\":3},"
                   "\"teamCounter\":{\"new\":3,\"old\":4}},\n"
                   "  \"created\": [],\n"
                   "  \"removed\": [\n"
                   "    {\"fields\":{\"batAggression\":10,\"batHand\":0,\"batPosition\":1,"
                   "\"batSkill\":30,\"birthDate1\":1,\"birthDate2\":2,\"birthDate3\":1990,"
                   "\"bowlEconomy\":10,\"bowlHand\":0,\"bowlSkill\":30,\"bowlType\":1,\"club\":2,"
                   "\"fieldSkill\":25,\"fieldingPosition\":1,\"forename\":\"Zoë\","
                   "\"nationality\":29,\"potential\":10,\"reserved\":0,\"surname\":\"Œlund\"},"
                   "\"number\":3,\"record\":\"player\"},\n"
                   "    {\"fields\":{\"abbreviation\":\"TÏG\",\"homeCountry\":10,"
                   "\"name\":\"The \\\"Tigers\\\"\",\"reputation\":-1,\"squad\":[3,0,0,0,0,0,0,0,"
                   "0,0,0,0,0,0,0,0,0,0,0,0],\"support\":70,\"wealth\":60},\"number\":2,"
                   "\"record\":\"team\"}\n"
                   "  ],\n"
                   "  \"changes\": [\n"
                   "    {\"field\":\"batSkill\",\"new\":45,\"number\":2,\"old\":0,"
                   "\"record\":\"player\"},\n"
                   "    {\"added\":[],\"field\":\"squad\",\"new\":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                   "0,0,0,0],\"number\":1,\"old\":[1,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"
                   "\"record\":\"team\",\"removed\":[2]}\n"
                   "  ]\n"
                   "}\n"));
    // Reads the same bytes back: one removed player, and two changes, the batSkill of player 2 and
    // the squad of team 1. What was lost with player 3 and team 2 is not counted among the
    // changes.
    const PatchReading reading = readPatch(readAll(patch.path));
    QCOMPARE(reading.error, QString());
    QCOMPARE(reading.patch.removedPlayers.size(), std::size_t(1));
    QCOMPARE(reading.patch.changes.size(), std::size_t(2));
}

namespace {

// Both edits start from the clean game. A case must lead to exactly one conflict, because the test
// compares the whole error output with this one line and a count of 1.
struct ConflictCase {
    const char* name;
    GameEdit toB; // the patch's change, from A to B
    GameEdit toC; // what the game the patch is applied to did meanwhile
    QString line; // the conflict reported
};

const std::vector<ConflictCase>& conflictCases() {
    static const std::vector<ConflictCase> list = {
        {"a field changed meanwhile", [](GameData& b) { b.players.find(2)->batSkill = 45; },
         [](GameData& c) { c.players.find(2)->batSkill = 50; },
         "player 2 (Ann O\"Brien): batSkill: expected 0, found 50"},
        {"a code changed meanwhile", [](GameData& b) { b.players.find(1)->nationality = 1; },
         [](GameData& c) { c.players.find(1)->nationality = 40; },
         "player 1 (José Smith, Jr.): nationality: expected 39 (China), found 40"},
        {"a name changed meanwhile",
         [](GameData& b) { b.teams.find(2)->name = QStringLiteral("Tigers"); },
         [](GameData& c) { c.teams.find(2)->name = QStringLiteral("Cats"); },
         "team 2 (Cats): name: expected \"The \\\"Tigers\\\"\", found \"Cats\""},
        {"a record the game lacks", [](GameData& b) { b.players.find(3)->batSkill = 1; },
         [](GameData& c) {
             *c.players.find(3) = PlayerRecord{};
             // With the counter at 2 the game has no player 3, so the message gives the number
             // without a name.
             c.highestPlayerNumber = 2;
         },
         "player 3: batSkill: expected 30, found no player 3"},
        {"a number that the game holds already",
         [](GameData& b) { addPlayer(b, 4, QStringLiteral("New"), QStringLiteral("Four")); },
         [](GameData& c) { addPlayer(c, 4, QStringLiteral("Other"), QStringLiteral("Four")); },
         "player 4 (Other Four): create: expected no player 4, found player 4 (Other Four)"},
        {"a removed record changed meanwhile", removeLast,
         [](GameData& c) { c.players.find(3)->batSkill = 31; },
         "player 3 (Zoë Œlund): remove: expected batSkill 30, found batSkill 31"},
        {"no room in the squad",
         [](GameData& b) {
             // Adds player 1 behind 3, so the patch needs one free slot.
             b.teams.find(2)->squad = {3, 1};
         },
         [](GameData& c) {
             // Fills the 20 slots with 2 to 21. Player 1 must not be among them: if he were, the
             // patch's addition would count as already applied and there would be no conflict over
             // room.
             for (int slot = 0; slot < kSquadSlots; ++slot)
                 c.teams.find(2)->squad[slot] = static_cast<i16>(slot + 2);
         },
         "team 2 (The \"Tigers\"): squad: expected room for 1 more member, found 20 of 20 slots "
         "filled"},
        {"slots reordered meanwhile",
         [](GameData& b) {
             // Nobody joins or leaves; the patch consists of the order alone.
             b.teams.find(1)->squad = {2, 1};
         },
         [](GameData& c) {
             // The same two members with a gap between them. A pure change of order cannot be
             // fitted to another arrangement, so the old slots have to match exactly.
             c.teams.find(1)->squad = {1, 0, 2};
         },
         "team 1 (Lions, North): squad: expected slots 1, 2, found slots 1, 0, 2"},
    };
    return list;
}

} // namespace

void GameDiffAndPatches::conflictsAreListedAndNothingWritten_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < conflictCases().size(); ++i)
        QTest::newRow(conflictCases()[i].name) << int(i);
}

void GameDiffAndPatches::conflictsAreListedAndNothingWritten() {
    QFETCH(int, index);
    const ConflictCase& conflict = conflictCases()[std::size_t(index)];
    QTemporaryDir dir;
    // Unpacks the struct by position, so its fields must keep their order.
    const auto [patch, target, before] = patchAndTarget(dir, conflict.toB, conflict.toC);
    QVERIFY(patch.written);

    const ToolRun run = runTool({"apply", target, patch.path});
    QCOMPARE(run.exitCode, 2);
    // Compares the complete error output: one conflict and the summary. With removeLast this also
    // shows that team 2, which C left alone, can be removed without complaint; it is still not
    // written.
    QCOMPARE(run.errLines(), (QStringList{"conflict: " + conflict.line,
                                          "quilbo-data: nothing applied and no file written: 1 "
                                          "conflict (listed above); --skip-conflicts applies the "
                                          "rest"}));
    QCOMPARE(run.out, QByteArray());
    // Nothing at all is written while a conflict stands, not even changes that would fit.
    QCOMPARE(gameFilesIn(target), before);
}

void GameDiffAndPatches::skipConflictsAppliesTheRest() {
    QTemporaryDir dir;
    const std::unique_ptr<GameData> a = cleanGame();
    // Three field changes and a created team. C disagrees with one of them, so two changes and the
    // team are left to apply.
    QVERIFY(savePair(dir, *a, [](GameData& b) {
        b.players.find(1)->surname = QStringLiteral("Smyth");
        b.players.find(2)->batSkill = 45;
        b.players.find(2)->potential = 9;
        addTeam(b, 3, QStringLiteral("Bears"));
    }));
    auto c = std::make_unique<GameData>(*a);
    // The conflict: the patch expects 0 here and finds 50.
    c->players.find(2)->batSkill = 50;
    // Another field of a player the patch also changes. Fields are judged one by one, so this does
    // not stand in the way of the new surname.
    c->players.find(1)->forename = QStringLiteral("Joe");
    const QString target = dirIn(dir, "C");
    QVERIFY(saveGameTo(target, *c));
    const Patch patch = writePatch(dir, dir.filePath(QStringLiteral("A")),
                                   dir.filePath(QStringLiteral("B")), "p.json");

    const ToolRun run = runTool({"apply", target, patch.path, "--skip-conflicts"});
    // 1 tells that the game was written but something in the patch was passed over.
    QCOMPARE(run.exitCode, 1);
    // Compares the first two lines; what the command prints after them is left open.
    QCOMPARE(run.outLines().mid(0, 2),
             (QStringList{"skipped: player 2 (Ann O\"Brien): batSkill: expected 0, found 50",
                          "Applied: 2 changes, 1 records created, 0 removed; 1 conflicts "
                          "skipped."}));
    const std::unique_ptr<GameData> result = loadGameFrom(target);
    QCOMPARE(result->players.find(1)->forename, QStringLiteral("Joe"));
    QCOMPARE(result->players.find(1)->surname, QStringLiteral("Smyth"));
    // The game's own value stays, while potential, changed by the patch in the same record,
    // arrives.
    QCOMPARE(result->players.find(2)->batSkill, 50);
    QCOMPARE(result->players.find(2)->potential, 9);
    QCOMPARE(result->teams.find(3)->name, QStringLiteral("Bears"));
    // Three teams now, plus 2.
    QCOMPARE(result->teamCounter, 5);
}

void GameDiffAndPatches::alreadyAppliedIsListedAndNotWritten_data() {
    // The index points into the list of cases inside the test function, so rows and cases must
    // keep the same order.
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("a field") << 0
                             << QStringList{"already applied: player 2 (Ann O\"Brien): batSkill: "
                                            "holds 45"};
    QTest::newRow("a removed member no longer in the squad")
        << 1 << QStringList{"already applied: team 1 (Lions, North): squad: holds slots 1"};
    QTest::newRow("an added member in the squad already")
        << 2 << QStringList{"already applied: team 2 (The \"Tigers\"): squad: holds slots 3, 1"};
}

void GameDiffAndPatches::alreadyAppliedIsListedAndNotWritten() {
    QFETCH(int, index);
    QFETCH(QStringList, lines);
    // The patch's change, and the game that made it otherwise meanwhile.
    const std::vector<std::pair<GameEdit, GameEdit>> cases = {
        {[](GameData& b) { b.players.find(2)->batSkill = 45; },
         [](GameData& c) { c.players.find(2)->batSkill = 45; }},
        {[](GameData& b) { b.teams.find(1)->squad = {1}; },
         [](GameData& c) {
             // Player 2 is gone and 3 has come instead. The patch asks for nothing but the removal
             // of 2, so it counts as applied although the squad is not the one in B.
             c.teams.find(1)->squad = {1, 3};
         }},
        {[](GameData& b) {
             b.teams.find(2)->squad = {3, 1};
         },
         [](GameData& c) {
             // Holds player 1, whom the patch would add. That he stands in another slot and that 2
             // has joined makes no difference.
             c.teams.find(2)->squad = {1, 3, 2};
         }},
    };
    QTemporaryDir dir;
    const auto [patch, target, before] =
        patchAndTarget(dir, cases[std::size_t(index)].first, cases[std::size_t(index)].second);
    QVERIFY(patch.written);

    const ToolRun run = runTool({"apply", target, patch.path});
    // 1 without an error: a script can tell this from a patch that was applied, which gives 0, and
    // from a refusal, which gives 2.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.outLines(),
             lines + QStringList({"Applied: 0 changes, 0 records created, 0 removed; 1 already "
                                  "applied; 0 conflicts skipped.",
                                  "The patch is already applied: the game holds every change it "
                                  "makes; no file written."}));
    QCOMPARE(gameFilesIn(target), before);
    // Into another folder the game is written all the same.
    const QString copy = dirIn(dir, "D");
    // The exit code remains 1, yet the other folder must receive the game, or the caller would be
    // left with an empty one.
    QCOMPARE(runTool({"apply", target, patch.path, "--to", copy}).exitCode, 1);
    QCOMPARE(gameFilesIn(copy).players, before.players);
}

void GameDiffAndPatches::skippedCreatedPlayerTakesHisSquadPlaceAlong() {
    // The patch creates player 4 in team 2; the game has a player 4 of its own.
    QTemporaryDir dir;
    const auto [patch, target, before] = patchAndTarget(
        dir,
        [](GameData& b) {
            // In B, player 4 is a new player of team 2; C has given that number to someone else.
            // The squad change depends on the created player, while the batSkill of player 1
            // depends on nothing.
            addPlayer(b, 4, QStringLiteral("New"), QStringLiteral("Four"));
            b.players.find(4)->club = 2;
            b.teams.find(2)->squad = {3, 4};
            b.players.find(1)->batSkill = 1;
        },
        [](GameData& c) { addPlayer(c, 4, QStringLiteral("Other"), QStringLiteral("Four")); });
    QVERIFY(patch.written);

    const ToolRun run = runTool({"apply", target, patch.path, "--skip-conflicts"});
    QCOMPARE(run.exitCode, 1);
    // Two conflicts, because the squad change falls with the creation it needs. Were it judged
    // alone, it would find a player 4 and put the wrong man into team 2. The one change applied is
    // the batSkill.
    QCOMPARE(run.outLines().mid(0, 3),
             (QStringList{"skipped: team 2 (The \"Tigers\"): squad: expected player 4 as the "
                          "patch creates it, found player 4 not created (a conflict)",
                          "skipped: player 4 (Other Four): create: expected no player 4, found "
                          "player 4 (Other Four)",
                          "Applied: 1 changes, 0 records created, 0 removed; 2 conflicts "
                          "skipped."}));
    const std::unique_ptr<GameData> result = loadGameFrom(target);
    // The game's own player 4 joins no squad.
    QCOMPARE(result->teams.find(2)->squad, (Squad{3}));
    QCOMPARE(result->players.find(1)->batSkill, 1);
    QCOMPARE(result->players.find(4)->forename, QStringLiteral("Other"));
}

void GameDiffAndPatches::renumberedTransferPack() {
    // Two new players, one in team 1, made on the clean game; the target game has two more.
    QTemporaryDir dir;
    const auto [pack, target, before] = patchAndTarget(
        dir,
        [](GameData& b) {
            // Player 4 is referred to by the squad of team 1, and player 5 by no squad.
            // Renumbering has to carry the first one's reference along.
            addPlayer(b, 4, QStringLiteral("Ivo"), QStringLiteral("Surcroft"));
            addPlayer(b, 5, QStringLiteral("Una"), QStringLiteral("Free"));
            b.players.find(4)->club = 1;
            b.teams.find(1)->squad = {1, 2, 4};
        },
        [](GameData& c) {
            addPlayer(c, 4, QStringLiteral("Own"), QStringLiteral("Four"));
            addPlayer(c, 5, QStringLiteral("Own"), QStringLiteral("Five"));
        });
    QVERIFY(pack.written);

    // Without --renumber the two creations conflict with C's own players. Nothing is written, so
    // the next run starts from the same game.
    QCOMPARE(runTool({"apply", target, pack.path}).exitCode, 2);
    const ToolRun run = runTool({"apply", target, pack.path, "--renumber"});
    QCOMPARE(run.exitCode, 0);
    // C ends at player 5, so the new ones take the next numbers in order: 4 becomes 6 and 5
    // becomes 7. The one change counted is the squad of team 1.
    QCOMPARE(run.outLines().mid(0, 3),
             (QStringList{"renumbered: player 4 (Ivo Surcroft) -> 6",
                          "renumbered: player 5 (Una Free) -> 7",
                          "Applied: 1 changes, 2 records created, 0 removed; 0 conflicts "
                          "skipped."}));
    const std::unique_ptr<GameData> result = loadGameFrom(target);
    QCOMPARE(result->highestPlayerNumber, 7);
    QCOMPARE(result->players.find(6)->surname, QStringLiteral("Surcroft"));
    QCOMPARE(result->players.find(6)->club, 1);
    // The patch says 1, 2, 4; the 4 has become 6 here as well, and C's own player 4 stays out of
    // the team.
    QCOMPARE(result->teams.find(1)->squad, (Squad{1, 2, 6}));
    QCOMPARE(result->players.find(4)->surname, QStringLiteral("Four"));
    // No output from check means it found nothing to report, so the club and the squad of the
    // renumbered player agree.
    QCOMPARE(runTool({"check", target}).out, QByteArray());
}

void GameDiffAndPatches::squadChangesFitSquadsThatChangedElsewhere() {
    // A's team 1 holds 1 and 2; B moves 4 in and 2 out; meanwhile C took 1 out and put 9 in.
    GamePatch patch;
    // Built by hand instead of read from a file; the last two lists are the old and the new squad.
    // Player 1 stands in both, so the patch says nothing about him.
    patch.changes.push_back({RecordKind::Team, 1, QStringLiteral("squad"), {}, {}, {1, 2}, {1, 4}});
    // The same numbers before and after: the patch creates and removes nothing.
    patch.highestPlayerNumberBefore = patch.highestPlayerNumberAfter = 9;
    patch.teamCounterBefore = patch.teamCounterAfter = 4;
    auto c = cleanGame();
    // Players 4 to 9 have to exist in C, since the patch and C's squad refer to 4, 5 and 9.
    for (int n = 4; n <= 9; ++n)
        addPlayer(*c, n, QStringLiteral("P"), QString::number(n));
    c->teams.find(1)->squad = {9, 0, 2, 5};

    const ApplyResult result = applyPatch(*c, patch, false);
    QVERIFY(result.conflicts.isEmpty());
    QVERIFY(result.applied);
    // 2 leaves, closing its slot; 4 comes into the first empty slot.
    QCOMPARE(c->teams.find(1)->squad, (Squad{9, 4, 5}));
}

void GameDiffAndPatches::independentPatchesInEitherOrder() {
    QTemporaryDir dir;
    const QString a = dirIn(dir, "A");
    // Uses the sample game, as the edits need players 10 and 11 and a third team, which the clean
    // game does not have.
    QVERIFY(copyGame(QStringLiteral(QUILBO_SAMPLE_DIR), a));
    const std::unique_ptr<GameData> sample = loadGameFrom(a);
    // One modder edits players and a team's name, the other moves a player and adds one.
    auto first = std::make_unique<GameData>(*sample);
    first->players.find(10)->batSkill = 1;
    first->players.find(11)->surname = QStringLiteral("Changed");
    first->teams.find(2)->name = QStringLiteral("Second Renamed");
    auto second = std::make_unique<GameData>(*sample);
    const int moved = second->teams.find(1)->squad[0];
    second->players.find(moved)->club = 3;
    // Emptied first and then filled with the old slots 1 to 19 moved down by one, so the first
    // member is gone without a hole and the last slot stays 0.
    second->teams.find(1)->squad = {};
    for (int slot = 1; slot < kSquadSlots; ++slot)
        second->teams.find(1)->squad[slot - 1] = sample->teams.find(1)->squad[slot];
    // Takes the slot where applying a patch also puts a new member, so the move needs no
    // rearranging of slots.
    QVERIFY(putIntoFirstEmptySlot(second->teams.find(3)->squad, moved));
    // The next number after the highest, so no blank record comes into being in between.
    addPlayer(*second, sample->highestPlayerNumber + 1, QStringLiteral("Brand"),
              QStringLiteral("New"));
    QVERIFY(saveGameTo(dirIn(dir, "B1"), *first));
    QVERIFY(saveGameTo(dirIn(dir, "B2"), *second));
    const Patch p1 = writePatch(dir, a, dir.filePath(QStringLiteral("B1")), "p1.json");
    const Patch p2 = writePatch(dir, a, dir.filePath(QStringLiteral("B2")), "p2.json");
    QVERIFY(p1.written && p2.written);

    const QString oneThenTwo = dirIn(dir, "12");
    const QString twoThenOne = dirIn(dir, "21");
    // Both orders begin with --to, which leaves A as the common start; the second patch then goes
    // in place over the first result.
    QCOMPARE(runTool({"apply", a, p1.path, "--to", oneThenTwo}).exitCode, 0);
    QCOMPARE(runTool({"apply", oneThenTwo, p2.path}).exitCode, 0);
    QCOMPARE(runTool({"apply", a, p2.path, "--to", twoThenOne}).exitCode, 0);
    QCOMPARE(runTool({"apply", twoThenOne, p1.path}).exitCode, 0);
    // The same files whichever patch came first, which holds because the two touch different
    // fields and squads.
    QCOMPARE(gameFilesIn(oneThenTwo), gameFilesIn(twoThenOne));

    const ToolRun both = runTool({"diff", a, oneThenTwo});
    // The lines of both single diffs add up to those of the combined one: neither patch swallowed
    // or repeated a change of the other. The counts alone are compared, not the texts.
    QCOMPARE(both.outLines().size(),
             runTool({"diff", a, dir.filePath(QStringLiteral("B1"))}).outLines().size() +
                 runTool({"diff", a, dir.filePath(QStringLiteral("B2"))}).outLines().size());
    QCOMPARE(runTool({"check", oneThenTwo}).out, QByteArray());
}

void GameDiffAndPatches::malformedPatchIsRefused_data() {
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<QString>("error");
    // The beginning of a valid patch up to the comma after the counters; the rows add the rest. It
    // is three lines long, and the rows that expect a position count on that. Both counters stay
    // unchanged, so players 1 to 3 are the ones that may be changed.
    const QByteArray head = R"({"format": "quilbo-patch", "version": 1,
        "counters": {"highestPlayerNumber": {"old": 3, "new": 3},
                     "teamCounter": {"old": 4, "new": 4}}, )";
    const QByteArray empty = R"("created": [], "removed": [], )";
    // Wraps one or more change entries into an otherwise valid patch, so that the entry is the
    // sole thing wrong with it.
    const auto withChange = [&](const QByteArray& change) {
        return head + empty + R"("changes": [)" + change + "]}";
    };
    const QByteArray squadOf2 = "[1,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]";
    const QByteArray squadOf1 = "[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]";

    QTest::newRow("not JSON") << QByteArray("{\n  \"format\": \"quilbo-patch\",\n")
                              << "line 3, column 1: the file is not JSON (";
    QTest::newRow("no object") << QByteArray("[1, 2]")
                               << "the file is no patch: it holds no JSON object";
    QTest::newRow("another format")
        << QByteArray(R"({"format": "quilbo-diff", "version": 1})")
        << "the file is no patch of quilbo-data: its \"format\" is not \"quilbo-patch\"";
    QTest::newRow("a newer version") << QByteArray(R"({"format": "quilbo-patch", "version": 2})")
                                     << "the patch has version 2, made by a newer quilbo-data; "
                                        "this quilbo-data applies version 1";
    QTest::newRow("no version") << QByteArray(R"({"format": "quilbo-patch"})")
                                << "the patch has no \"version\" number";
    // Leaves out "changes" and brings an unknown "x" instead. The missing part is the one
    // reported.
    QTest::newRow("a part missing") << head + empty + "\"x\": 0}"
                                    << "the patch: \"changes\" is missing";
    QTest::newRow("a part too many") << head + empty + R"("changes": [], "comment": "")" + "}"
                                     << "the patch: \"comment\" is not part of it";
    // Written out in full because head has fixed counters. 2001 is one above the highest number
    // allowed.
    QTest::newRow("a counter beyond the table")
        << QByteArray(R"({"format": "quilbo-patch", "version": 1, "created": [], "removed": [],
            "changes": [], "counters": {"highestPlayerNumber": {"old": 3, "new": 2001},
            "teamCounter": {"old": 4, "new": 4}}})")
        << "\"counters\", \"highestPlayerNumber\": \"new\" must be a whole number from 0 to 2000";
    QTest::newRow("a field of no player")
        << withChange(R"({"record": "player", "number": 1, "field": "batSkil", "old": 1,
                          "new": 2})")
        << "\"changes\", entry 1 (player 1, batSkil): \"field\" names no field of a player";
    // The message gives the entry but no record in brackets, since without a valid kind there is
    // nothing to call it.
    QTest::newRow("a record of no kind")
        << withChange(R"({"record": "coach", "number": 1, "field": "batSkill", "old": 1,
                          "new": 2})")
        << "\"changes\", entry 1: \"record\" must be \"player\" or \"team\"";
    // A number in quotes is refused, not converted.
    QTest::newRow("a text for a number")
        << withChange(R"({"record": "player", "number": 1, "field": "batSkill", "old": "60",
                          "new": 2})")
        << "\"changes\", entry 1 (player 1, batSkill): \"old\" must be a whole number from "
           "-32768 to 32767";
    // 40000 is a fine JSON number but above 32767; cut to 16 bits it would turn into a negative
    // wealth.
    QTest::newRow("a number beyond 16 bits")
        << withChange(R"({"record": "team", "number": 2, "field": "wealth", "old": 60,
                          "new": 40000})")
        << "\"changes\", entry 1 (team 2, wealth): \"new\" must be a whole number from -32768 to "
           "32767";
    // In a raw string the escape reaches the JSON parser as it stands and is decoded there, so the
    // check has to work on the decoded text. The message shows the character itself along with its
    // code.
    QTest::newRow("a name the game's files cannot hold")
        << withChange(R"({"record": "team", "number": 1, "field": "name", "old": "Lions, North",
                          "new": "\u0141"})")
        << "\"changes\", entry 1 (team 1, name): \"new\": the text holds \"Ł\" (U+0141), a "
           "character the game's files cannot hold";
    QTest::newRow("a change without its old value")
        << withChange(R"({"record": "player", "number": 1, "field": "batSkill", "new": 2})")
        << "\"changes\", entry 1 (player 1, batSkill): \"old\" is missing";
    // With the counter at 3 before and after, player 4 exists on neither side and cannot have a
    // changed field.
    QTest::newRow("a record that only one game holds")
        << withChange(R"({"record": "player", "number": 4, "field": "batSkill", "old": 1,
                          "new": 2})")
        << "\"changes\", entry 1: \"number\" must be a whole number from 1 to 3";
    // The second entry continues from the first, 60 to 2 and then 2 to 3. Even such a chain is
    // refused.
    QTest::newRow("a field changed twice")
        << withChange(R"({"record": "player", "number": 1, "field": "batSkill", "old": 60,
                          "new": 2},
                         {"record": "player", "number": 1, "field": "batSkill", "old": 2,
                          "new": 3})")
        << "\"changes\", entry 2 (player 1, batSkill): the field is changed twice";
    QTest::newRow("a squad of 19 slots")
        << withChange(R"({"record": "team", "number": 1, "field": "squad", "added": [],
                          "removed": [2], "old": [1,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],
                          "new": )" +
                      squadOf1 + "}")
        << "\"changes\", entry 1 (team 1, squad): \"old\" must list the 20 squad slots as whole "
           "numbers from -32768 to 32767";
    // From 1, 2 to 1 the member who left is 2, but the entry claims 1. The lists repeat what the
    // squads say and have to agree with them.
    QTest::newRow("members that old and new do not show")
        << withChange(R"({"record": "team", "number": 1, "field": "squad", "added": [],
                          "removed": [1], "old": )" +
                      squadOf2 + R"(, "new": )" + squadOf1 + "}")
        << "\"changes\", entry 1 (team 1, squad): \"added\" and \"removed\" must list the members "
           "that \"new\" has and \"old\" lacks, and the other way round";
    QTest::newRow("a key given twice")
        << head + empty + "\"changes\": [],\n  \"vers\\u0069on\": 1}"
        << "line 4, column 3: \"version\" is given twice in one object; a patch names each key "
           "once";
    QTest::newRow("a key given twice in a change")
        << withChange(R"({"record": "player", "number": 1, "field": "batSkill", "old": 60,
                          "new": 2, "new": 3})")
        << "line 4, column 37: \"new\" is given twice in one object";
    // 1e300 fits no integer type, and converting such a double in C++ is undefined. The range has
    // to be checked while the value is still a double.
    QTest::newRow("a slot far beyond 16 bits")
        << withChange(R"({"record": "team", "number": 1, "field": "squad", "added": [],
                          "removed": [], "old": [1e300,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],
                          "new": )" +
                      squadOf1 + "}")
        << "\"changes\", entry 1 (team 1, squad): \"old\" must list the 20 squad slots as whole "
           "numbers from -32768 to 32767";
    // The same for the list of members, which is read apart from the slots and has a message of
    // its own.
    QTest::newRow("a member far beyond 16 bits")
        << withChange(R"({"record": "team", "number": 1, "field": "squad", "added": [-1e20],
                          "removed": [2], "old": )" +
                      squadOf2 + R"(, "new": )" + squadOf1 + "}")
        << "\"changes\", entry 1 (team 1, squad): \"added\" must list whole numbers";
    // A created player must have a number above the old counter and up to the new one. From 3 to 3
    // there is no such number.
    QTest::newRow("a created record within the old counter")
        << head + R"("removed": [], "changes": [], "created": [{"record": "player", "number": 3,
            "fields": {}}]})"
        << "\"created\", entry 1: the counters leave no player to be created";
    // The counter falls from 3 to 2, so removing player 3 is in order and the check gets as far as
    // his fields, of which only the forename is given.
    QTest::newRow("a removed record without all its fields")
        << QByteArray(R"({"format": "quilbo-patch", "version": 1, "created": [], "changes": [],
            "counters": {"highestPlayerNumber": {"old": 3, "new": 2},
                         "teamCounter": {"old": 4, "new": 4}},
            "removed": [{"record": "player", "number": 3, "fields": {"forename": "Zoë"}}]})")
        << "\"removed\", entry 1 (player 3): \"fields\" lacks \"surname\"";
}

void GameDiffAndPatches::malformedPatchIsRefused() {
    QFETCH(QByteArray, patch);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(saveGameTo(dir.path(), *cleanGame()));
    const QString file = dir.filePath(QStringLiteral("bad.json"));
    QVERIFY(writeAll(file, patch));
    // Taken after the patch was written into the game folder, so the patch itself does not count
    // as a change.
    const GameFiles before = gameFilesIn(dir.path());

    const ToolRun run = runTool({"apply", dir.path(), file});
    QCOMPARE(run.exitCode, 2);
    // The form of arg with two values fills both places in one pass, so a percent sign in the
    // file's path cannot be taken for a place to fill.
    const QString expected = QStringLiteral("quilbo-data: %1: %2").arg(file, error);
    // Compares the beginning, because some messages go on, such as the one for text that is not
    // JSON with the parser's reason in brackets. The ending is checked apart, below.
    QVERIFY2(QString::fromUtf8(run.err).startsWith(expected), run.err.constData());
    QVERIFY(run.err.endsWith("; nothing applied and no file written\n"));
    QCOMPARE(gameFilesIn(dir.path()), before);
}

// Each row runs the tool inside this process, so a QCoreApplication is enough. As the class with
// Q_OBJECT is defined in this file, its moc output has to be included after it.
QTEST_GUILESS_MAIN(GameDiffAndPatches)
#include "tst_game_diff.moc"
