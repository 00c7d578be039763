// Random sequences of every kind of edit on random games: undoing them all gives back the loaded
// game byte for byte through a save, and redoing them all gives the state they ended in.
#include "SampleGame.h"
#include "files/GameBytes.h"
#include "files/GameFileText.h"
#include "files/GameLoad.h"
#include "files/GameSave.h"
#include "files/Settings.h"
#include "model/GameEditor.h"
#include "model/SquadOperations.h"
#include "support/GameFixture.h"

#include <QTemporaryDir>
#include <QTest>
#include <random>
#include <set>

using namespace quilbo;

namespace {

// Makes edits through one editor, drawing their kind and arguments from a seeded generator, so
// that a failing row can be run again. The sequence repeats within one build only: C++ leaves open
// the order in which call arguments are evaluated and how uniform_int_distribution maps its
// numbers.
class RandomEdits {
public:
    RandomEdits(GameEditor& editor, std::uint32_t seed) : editor_(editor), random_(seed) {}

    // One edit of a random kind with random, sometimes refused, arguments.
    void makeOne() {
        const GameData& data = editor_.data();
        switch (between(0, 7)) {
        case 0: {
            const PlayerField& field = numberField();
            editor_.setPlayerNumber(player(), field, static_cast<i16>(between(-40, 80)));
            break;
        }
        case 1:
            editor_.setPlayerText(player(),
                                  between(0, 1) ? playerField(&PlayerRecord::forename)
                                                : playerField(&PlayerRecord::surname),
                                  name());
            break;
        case 2:
            editor_.setTeamNumber(team(),
                                  between(0, 1) ? teamField(&TeamRecord::wealth)
                                                : teamField(&TeamRecord::homeCountry),
                                  static_cast<i16>(between(-5, 12)));
            break;
        case 3:
            editor_.setTeamText(team(), teamField(&TeamRecord::name), name());
            break;
        case 4: {
            // The team is drawn once and kept, because the member must come from the same squad; a
            // second call of team() would draw another one.
            const int chosen = team();
            editor_.deleteMember(chosen, memberOf(data, chosen));
            break;
        }
        case 5:
            editor_.addMember(team(), player());
            break;
        case 6: {
            const int chosen = team();
            editor_.replaceMember(chosen, memberOf(data, chosen), player());
            break;
        }
        default: {
            PlayerRecord values;
            values.forename = name();
            values.surname = name();
            values.batSkill = static_cast<i16>(between(0, 60));
            // One time in four the player is made without a team. Otherwise team() is drawn, which
            // can itself give 0.
            editor_.createPlayer(between(0, 3) ? team() : 0, values);
            break;
        }
        }
    }

private:
    int between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    // Reaches from 0 to three past the highest number, so that the blank entry and numbers not yet
    // given out are tried as well.
    int player() { return between(0, editor_.data().highestPlayerNumber + 3); }
    int team() { return between(0, editor_.data().teamCounter); }
    // Mostly a member of the team's squad, so that deletes and replaces are made.
    int memberOf(const GameData& data, int teamNumber) {
        const TeamRecord* record = data.teams.find(teamNumber);
        // The null test must come first, since the next one reads the squad. An empty squad has to
        // leave here too, or the loop below would find no member and never end. One time in six
        // any player is taken, to provoke refusals.
        if (!record || memberCount(record->squad) == 0 || between(0, 5) == 0)
            return player();
        for (;;) {
            const i16 number = record->squad[static_cast<std::size_t>(between(0, kSquadSlots - 1))];
            if (number != 0)
                return number;
        }
    }
    // Draws until it meets a field that holds a number or a code, as setPlayerNumber is not meant
    // for text fields. It ends only because the table has such fields.
    const PlayerField& numberField() {
        for (;;) {
            const PlayerField& field =
                kPlayerFields[static_cast<std::size_t>(between(0, kPlayerFields.size() - 1))];
            if (field.kind == FieldKind::Number || field.kind == FieldKind::Code)
                return field;
        }
    }
    QString name() {
        // Accented letters, a space and punctuation are mixed in, so the file bytes compared at
        // the end cover more than plain letters.
        static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzäöüé -'#");
        QString text;
        // The length is drawn once, before the letters. A draw of 0 gives an empty name.
        for (int i = between(0, 12); i > 0; --i)
            text += letters.at(between(0, int(letters.size()) - 1));
        return text;
    }

    // Held by reference, so the editor must outlive this object.
    GameEditor& editor_;
    std::mt19937 random_;
};

} // namespace

class EditSequencesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void undoEverythingThenRedoEverything_data() {
        QTest::addColumn<std::uint32_t>("seed");
        QTest::addColumn<int>("teams");
        QTest::addColumn<int>("edits");
        // Sizes follow from the seed: game 1 has 2 + 5 = 7 teams and 53 edits; game 24 has 2 + 120
        // % 40 = 2 teams and 352 edits.
        for (std::uint32_t seed = 1; seed <= 24; ++seed)
            QTest::addRow("game %u", seed) << seed << int(2 + seed * 5 % 40) << int(40 + seed * 13);
    }
    void undoEverythingThenRedoEverything() {
        QFETCH(std::uint32_t, seed);
        QFETCH(int, teams);
        QFETCH(int, edits);

        // A random game, with gaps in its numbers and squads, saved and loaded as a user would.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        {
            // This game lives only inside the block, so the test below gets its contents from the
            // saved files alone.
            GameData written;
            fillSampleGame(written,
                           SampleGameOptions{.teams = teams, .freePlayers = 8, .seed = seed});
            std::mt19937 holes(seed);
            // Blanks player 1 and then one player every 7 to 29 numbers. Squads are not adjusted,
            // so they may still list a blanked player.
            for (int n = 1; n <= written.highestPlayerNumber; n += 7 + int(holes() % 23))
                *written.players.find(n) = PlayerRecord{};
            written.teams.find(1)->squad[2] = 0;
            written.dataDirectory = folder.path();
            derivePaths(written);
            QVERIFY(saveNewGame(written));
        }
        test::Game game;
        game.data->dataDirectory = folder.path();
        derivePaths(*game.data);
        QVERIFY(LoadGameFiles(*game.data).bothFilesOpened());
        // The bytes on disk are kept, so the undone game is measured against the file itself and
        // not against a second save.
        const QByteArray playersLoaded = test::readAll(game.data->playersFilePath);
        const QByteArray teamsLoaded = test::readAll(game.data->teamsFilePath);
        const GameData loaded = *game.data;

        // Connected before the first edit, so the list holds each one in order. Refused or
        // unchanged edits are not announced and do not appear in it.
        std::vector<Edit> made;
        QObject::connect(game.editor.get(), &GameEditor::editMade,
                         [&made](const Edit& edit) { made.push_back(edit); });
        RandomEdits random(*game.editor, seed);
        for (int i = 0; i < edits; ++i)
            random.makeOne();
        QVERIFY2(made.size() > std::size_t(edits) / 3, "most random edits should be made");
        std::set<Edit::Kind> kinds;
        for (const Edit& edit : made)
            kinds.insert(edit.kind);
        // From game 9 on, with 157 edits. Number and text changes share a kind, so the eight cases
        // of makeOne give six kinds; shorter runs might miss one by chance.
        if (edits >= 150)
            QCOMPARE(kinds.size(), std::size_t(6)); // every kind of edit was made
        const GameData end = *game.data;

        // Newest first: an edit holds whole records from before and after it, so undoing an older
        // one first would be overwritten by the before state of a later one.
        for (auto edit = made.crbegin(); edit != made.crend(); ++edit)
            game.editor->undo(*edit);
        QCOMPARE(playersFileBytes(*game.data).bytes, playersLoaded);
        QCOMPARE(teamsFileBytes(*game.data).bytes, teamsLoaded);
        // Compares the records in memory as well, which would show a difference that the file does
        // not store.
        QVERIFY(test::sameRecords(*game.data, loaded));

        // Redo goes in the order the edits were made, for the same reason in reverse.
        for (const Edit& edit : made)
            game.editor->redo(edit);
        QVERIFY(test::sameRecords(*game.data, end));
        QCOMPARE(playersFileBytes(*game.data).bytes, playersFileBytes(end).bytes);
    }
};

QTEST_APPLESS_MAIN(EditSequencesTest)
#include "tst_edit_sequences.moc"
