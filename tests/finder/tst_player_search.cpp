// Find Player's matching: folded names, both names, the order of the hits, the team of each.
#include "finder/PlayerSearch.h"

#include <QTest>
#include <memory>

using namespace quilbo;
using namespace quilbo::finder;

namespace {

// Writes straight into the record of that number and leaves highestPlayerNumber alone, so the
// caller must raise that itself for the search to reach the player. A club of 0 stands for no
// club.
void putPlayer(GameData& data, int number, const QString& forename, const QString& surname,
               int club = 0) {
    // The result of find is used unchecked, so the number must be one that the game has a record
    // for.
    PlayerRecord& player = *data.players.find(number);
    player.number = static_cast<i16>(number);
    player.forename = forename;
    player.surname = surname;
    player.club = static_cast<i16>(club);
    player.nationality = 1;
}

// Fills the squad from slot 0 up in the order of the list. A 0 in the list takes up a slot, so it
// leaves a hole rather than ending the squad. The list must not be longer than the squad array.
void putTeam(GameData& data, int number, const QString& name, std::initializer_list<int> squad) {
    TeamRecord& team = *data.teams.find(number);
    team.number = static_cast<i16>(number);
    team.name = name;
    int slot = 0;
    for (int player : squad)
        team.squad[slot++] = static_cast<i16>(player);
}

// Players 1 to 14; 9 is a gap in the numbering. Player 15 stands beyond the highest number.
std::unique_ptr<GameData> namedGame() {
    auto data = std::make_unique<GameData>();
    putPlayer(*data, 1, QStringLiteral("Marlow"), QStringLiteral("Pencroft"), 1);
    putPlayer(*data, 2, QStringLiteral("Jörg"), QStringLiteral("Brackinghe"), 1);
    putPlayer(*data, 3, QStringLiteral("René"), QStringLiteral("Uppdale"), 2);
    putPlayer(*data, 4, QStringLiteral("Zoë"), QStringLiteral("Fairwick"), 2);
    putPlayer(*data, 5, QStringLiteral("Ann"), QStringLiteral("Patstone"), 1);
    putPlayer(*data, 6, QStringLiteral("Ben"), QStringLiteral("Patstone"), 3);
    // Folds to the same names as player 5, so only the number can put one before the other.
    putPlayer(*data, 7, QStringLiteral("ANN"), QStringLiteral("patstone"), 0);
    putPlayer(*data, 8, QStringLiteral("Gus"), QString(), 0);
    putPlayer(*data, 10, QString(), QStringLiteral("Surcroft"), 2);
    putPlayer(*data, 11, QStringLiteral("Ivo"), QStringLiteral("Freeman"), 0);
    putPlayer(*data, 12, QStringLiteral("Émile"), QStringLiteral("Øster"), 0);
    putPlayer(*data, 13, QStringLiteral("Marlowe"), QStringLiteral("Penn"), 2);
    putPlayer(*data, 14, QStringLiteral("Mary"), QStringLiteral("Lowpen"), 0);
    putPlayer(*data, 15, QStringLiteral("Marlow"), QStringLiteral("Ghost"), 0);
    // Player 15's record is filled in but lies above this limit, which is why "ghost" must find
    // nothing.
    data->highestPlayerNumber = 14;
    // Team 1: Pencroft, Brackinghe, Ann Patstone. Team 2: Uppdale, Fairwick, Surcroft and Ben
    // Patstone, whose club is 3. Team 3 holds Ben Patstone too, and Mary Lowpen, who has no club.
    // Penn's club, 2, does not hold him; teams 1 and 3 do.
    putTeam(*data, 1, QStringLiteral("Larkhaven Dolphins"), {1, 2, 5, 13});
    // The 0 leaves slot 2 empty with Surcroft behind it in slot 3. He must still be found in team
    // 2, so the lookup can't stop at the first empty slot.
    putTeam(*data, 2, QStringLiteral("Thistlegate Titans"), {3, 4, 0, 10, 6});
    putTeam(*data, 3, QStringLiteral("Ashmoor Rovers"), {6, 14, 13});
    data->teamCounter = 5;
    return data;
}

// Keeps the order of the hits, so each comparison with a list of numbers checks the sorting as
// well as the matching.
QList<int> numbersOf(const QList<PlayerSearchHit>& hits) {
    QList<int> numbers;
    for (const PlayerSearchHit& hit : hits)
        numbers.append(hit.number);
    return numbers;
}

} // namespace

class PlayerSearchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matching_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("surname") << "pencroft" << QList<int>{1};
        QTest::newRow("forename") << "ivo" << QList<int>{11};
        // Hits Pencroft and Surcroft, listed by surname and not by where the text stands in the
        // name.
        QTest::newRow("part of a surname") << "croft" << QList<int>{1, 10};
        // The text is looked for in forename, blank, surname. "marlow pencroft" contains it;
        // "marlowe penn" does not, because its e comes before the blank.
        QTest::newRow("forename and surname") << "marlow pen" << QList<int>{1};
        // The reverse of the row above: "marlowe penn" contains it, while in "marlow pencroft" a w
        // stands before the blank.
        QTest::newRow("across the blank") << "e pen" << QList<int>{13};
        QTest::newRow("upper case") << "PENCROFT" << QList<int>{1};
        QTest::newRow("without the accent") << "jorg" << QList<int>{2};
        QTest::newRow("accent in upper case") << "RENE" << QList<int>{3};
        QTest::newRow("diaeresis") << "zoe" << QList<int>{4};
        // The typed text is folded just as the names are, so an accent that the name lacks does no
        // harm.
        QTest::newRow("accent typed, none in the name") << "Frëeman" << QList<int>{11};
        QTest::newRow("accent at the start") << "emile" << QList<int>{12};
        // Same surname: by forename; same names whatever their case: by number.
        QTest::newRow("by forename, then number") << "patstone" << QList<int>{5, 7, 6};
        QTest::newRow("no surname") << "gus" << QList<int>{8};
        QTest::newRow("no forename") << "surcroft" << QList<int>{10};
        // Lowpen matches by surname, the other two by the forenames Marlow and Marlowe. Surnames
        // decide the order: Lowpen, Pencroft, Penn. Marlow Ghost, player 15, would match too but
        // is beyond the highest number.
        QTest::newRow("by surname") << "low" << QList<int>{14, 1, 13};
        QTest::newRow("beyond the highest number") << "ghost" << QList<int>{};
        QTest::newRow("no hits") << "xyz" << QList<int>{};
        QTest::newRow("empty text") << "" << QList<int>{};
        QTest::newRow("blanks only") << "   " << QList<int>{};
        // Folding drops the mark and leaves nothing to look for. That must count as empty text,
        // since an empty string is contained in every name and would otherwise list all players.
        QTest::newRow("a combining mark only") << QStringLiteral("\u0301") << QList<int>{};
    }
    void matching() {
        QFETCH(QString, text);
        QFETCH(QList<int>, numbers);
        // Each row gets its own game and its own search, so no folded names carry over from one
        // row to the next.
        const auto data = namedGame();
        PlayerSearch search(*data);
        QCOMPARE(numbersOf(search.find(text)), numbers);
    }

    void gapsAreNotListed() {
        auto data = namedGame();
        PlayerSearch search(*data);
        // By surname: Brackinghe, Fairwick, Freeman, Lowpen, Patstone three times, Pencroft, Penn,
        // Uppdale. Freeman and Uppdale have the letter in the surname, Pencroft and Penn only in
        // the forename. The blank record 9 does not appear.
        QCOMPARE(numbersOf(search.find(QStringLiteral("a"))),
                 (QList<int>{2, 4, 11, 14, 5, 7, 6, 1, 13, 3}));
        // Player 9 holds a name but is otherwise blank: a player all the same.
        data->players.find(9)->surname = QStringLiteral("Nameonly");
        // The same search object has already run once with player 9 blank, so it must notice a
        // record that was empty before.
        QCOMPARE(numbersOf(search.find(QStringLiteral("nameonly"))), QList<int>{9});
    }

    void hitTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("team");
        QTest::addColumn<QString>("teamName");
        QTest::newRow("his club's squad") << "pencroft"
                                          << "Pencroft, Marlow" << 1 << "Larkhaven Dolphins";
        // Teams 2 and 3 both hold Ben Patstone. His club is 3, so team 3 is shown, although team 2
        // comes first.
        QTest::newRow("held by another squad than his club's, and by his club's")
            << "ben"
            << "Patstone, Ben" << 3 << "Ashmoor Rovers";
        // Penn's club is 2, whose squad lacks him. Of teams 1 and 3, which hold him, the higher
        // number wins.
        QTest::newRow("not by his club's: the last that holds him")
            << "penn"
            << "Penn, Marlowe" << 3 << "Ashmoor Rovers";
        QTest::newRow("no club, in no squad") << "freeman"
                                              << "Freeman, Ivo" << 0 << "no squad";
        QTest::newRow("no club, in a squad") << "lowpen"
                                             << "Lowpen, Mary" << 3 << "Ashmoor Rovers";
        // With one name missing, the other stands alone, without a comma.
        QTest::newRow("no surname") << "gus"
                                    << "Gus" << 0 << "no squad";
        QTest::newRow("no forename") << "surcroft"
                                     << "Surcroft" << 2 << "Thistlegate Titans";
        // Folding serves the matching alone; the hit shows the name as the record spells it.
        QTest::newRow("accents kept") << "jorg"
                                      << "Brackinghe, Jörg" << 1 << "Larkhaven Dolphins";
    }
    void hitTexts() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(int, team);
        QFETCH(QString, teamName);
        const auto data = namedGame();
        PlayerSearch search(*data);
        const QList<PlayerSearchHit> hits = search.find(text);
        // Stops the test here when nothing was found, because first() must not be called on an
        // empty list.
        QVERIFY(!hits.isEmpty());
        QCOMPARE(hits.first().name, name);
        QCOMPARE(hits.first().team, team);
        QCOMPARE(hits.first().teamName, teamName);
    }

    // The search keeps its folded names; each search sees the records as they are now.
    void followsTheRecords() {
        // One search object serves the whole test while the records change beneath it, so a stale
        // folded name, order or squad would show up in one of the steps below.
        auto data = namedGame();
        PlayerSearch search(*data);
        QCOMPARE(numbersOf(search.find(QStringLiteral("brack"))), QList<int>{2});

        data->players.find(2)->surname = QStringLiteral("Ashby");
        QVERIFY(search.find(QStringLiteral("brack")).isEmpty());
        const QList<PlayerSearchHit> renamed = search.find(QStringLiteral("jorg"));
        QCOMPARE(renamed.size(), 1);
        QCOMPARE(renamed.first().name, QStringLiteral("Ashby, Jörg"));
        // Sorted anew: Ashby comes first now.
        QCOMPARE(numbersOf(search.find(QStringLiteral("a"))).first(), 2);

        // Squads and team names as they are now.
        data->teams.find(1)->name = QStringLiteral("Larkhaven Sharks");
        // Pencroft's club is still 1, but slot 0 of its squad no longer holds him. The club alone
        // is not enough to show a team.
        data->teams.find(1)->squad[0] = 0;
        QCOMPARE(search.find(QStringLiteral("pencroft")).first().teamName,
                 QStringLiteral("no squad"));
        QCOMPARE(search.find(QStringLiteral("ashby")).first().teamName,
                 QStringLiteral("Larkhaven Sharks"));

        // Another game, with fewer players: none of the old ones beyond it.
        auto smaller = std::make_unique<GameData>();
        // The smaller game is assigned into the same GameData object, so the search still refers
        // to a live one. The highest number drops from 14 to 1, and names remembered for 2 to 14
        // must not turn up.
        putPlayer(*smaller, 1, QStringLiteral("Tom"), QStringLiteral("Ashcombe"));
        smaller->highestPlayerNumber = 1;
        *data = *smaller;
        QCOMPARE(numbersOf(search.find(QStringLiteral("a"))), QList<int>{1});
        QCOMPARE(search.find(QStringLiteral("ash")).first().name, QStringLiteral("Ashcombe, Tom"));
    }

    // Names edited between two searches each take their place in the order, wherever the other
    // edited names stood before.
    void namesEditedTogetherKeepTheOrder() {
        auto data = std::make_unique<GameData>();
        // The surnames start out sorted and every forename is the same, so at first the order of
        // the numbers is the order of the hits.
        const QStringList surnames{"Aa", "Bb", "Cc", "Ck", "Dd", "Ee"};
        for (int number = 1; number <= surnames.size(); ++number)
            putPlayer(*data, number, QStringLiteral("Kit"), surnames[number - 1]);
        data->highestPlayerNumber = int(surnames.size());
        PlayerSearch search(*data);
        QCOMPARE(numbersOf(search.find(QStringLiteral("kit"))), (QList<int>{1, 2, 3, 4, 5, 6}));

        // Both edits come before the next search. Player 1 moves from first place to fourth, past
        // the place that player 4 leaves for the end. Placing one edited name by comparing it with
        // the other's old position would give a wrong order.
        data->players.find(1)->surname = QStringLiteral("Dz");
        data->players.find(4)->surname = QStringLiteral("Zz");
        // Bb, Cc, Dd, Dz, Ee, Zz.
        QCOMPARE(numbersOf(search.find(QStringLiteral("kit"))), (QList<int>{2, 3, 5, 1, 6, 4}));
    }
};

// Runs without an application object: the search needs no window and no event loop.
QTEST_APPLESS_MAIN(PlayerSearchTest)
#include "tst_player_search.moc"
