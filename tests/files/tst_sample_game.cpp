/*
 * Checks the bundled sample game on disk. The set-up loads it once into a shared GameData, and the
 * tests then compare its files byte for byte with a freshly generated game, check the ranges of
 * its codes and statistics, and match squads against the players' clubs. Qt Test runs none of
 * these tests when the set-up fails, so they can rely on a complete load.
 */
#include "GameFileText.h"
#include "SampleGame.h"
#include "files/GameBytes.h"
#include "files/GameLoad.h"
#include "model/CodeLists.h"
#include "model/SquadOperations.h"

#include <QSet>
#include <QTest>
#include <memory>

using namespace quilbo;
using namespace quilbo::test;

class SampleGame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void bundledSampleIsWhatTheGeneratorWrites();
    void codesAndStatisticsInRange();
    void squadsAndClubsAgree();

private:
    std::unique_ptr<GameData> sample_ = std::make_unique<GameData>();
};

void SampleGame::initTestCase() {
    // This comes before the load, which gets nothing but the game and has to find the files
    // through it.
    pointAt(*sample_, QStringLiteral(QUILBO_SAMPLE_DIR));
    const LoadReport report = LoadGameFiles(*sample_);
    QVERIFY(report.bothFilesOpened());
    QVERIFY(report.players.endMarkerFound && report.teams.endMarkerFound);
    QVERIFY(report.playersNotStored.isEmpty() && report.teamsNotStored.isEmpty());
    QVERIFY(report.playersReadTwice.isEmpty());
}

void SampleGame::bundledSampleIsWhatTheGeneratorWrites() {
    auto generated = makeSampleGame();
    // The expected bytes are built in memory, so a change to the generator or to the byte layout
    // fails here until the bundled files match again.
    QCOMPARE(playersFileBytes(*generated).bytes, readAll(sample_->playersFilePath));
    QCOMPARE(teamsFileBytes(*generated).bytes, readAll(sample_->teamsFilePath));
}

void SampleGame::codesAndStatisticsInRange() {
    QCOMPARE(sample_->loadedTeamCount(), 120);
    QVERIFY(sample_->highestPlayerNumber > 1000);
    auto inRange = [](int value, int low, int high) { return value >= low && value <= high; };
    for (int n = 1; n <= sample_->highestPlayerNumber; ++n) {
        const PlayerRecord& p = *sample_->players.find(n);
        const QByteArray which = "player " + QByteArray::number(n);
        QVERIFY2(p.number == n && !p.forename.isEmpty() && !p.surname.isEmpty(), which);
        QVERIFY2(p.forename == p.forename.trimmed(), which);
        QVERIFY2(CountryList.hasCode(p.nationality), which);
        QVERIFY2(BatPositionList.hasCode(p.batPosition), which);
        QVERIFY2(HandList.hasCode(p.batHand) && HandList.hasCode(p.bowlHand), which);
        QVERIFY2(BowlTypeList.hasCode(p.bowlType), which);
        QVERIFY2(FieldingPositionList.hasCode(p.fieldingPosition), which);
        QVERIFY2(inRange(p.batSkill, 0, 60) && inRange(p.bowlSkill, 0, 60), which);
        QVERIFY2(inRange(p.batAggression, 0, 20) && inRange(p.bowlEconomy, 0, 20), which);
        QVERIFY2(inRange(p.fieldSkill, 10, 40) && inRange(p.potential, 0, 20), which);
        // Club 0 is valid: it marks a player whom no squad holds.
        QVERIFY2(inRange(p.club, 0, sample_->loadedTeamCount()), which);
    }
    QSet<int> homeCountries;
    for (int t = 1; t <= sample_->loadedTeamCount(); ++t) {
        const TeamRecord& team = *sample_->teams.find(t);
        QVERIFY(!team.name.isEmpty() && !team.abbreviation.isEmpty());
        QVERIFY(HomeCountryList.hasCode(team.homeCountry));
        homeCountries.insert(team.homeCountry);
    }
    // The set drops repeats and every code in it was found in the list, so equal sizes mean that
    // each home country has at least one team.
    QCOMPARE(homeCountries.size(), HomeCountryList.size());
}

void SampleGame::squadsAndClubsAgree() {
    // Player n sits at index n, hence the extra entry for the unused 0. The value is the team
    // whose squad holds him, or 0 while none has been found.
    QList<int> squadOfPlayer(sample_->highestPlayerNumber + 1, 0);
    for (int t = 1; t <= sample_->loadedTeamCount(); ++t) {
        const Squad& squad = sample_->teams.find(t)->squad;
        const int members = memberCount(squad);
        QVERIFY2(members >= 11 && members <= 20, qPrintable(QString::number(t)));
        for (int slot = 0; slot < kSquadSlots; ++slot) {
            const int n = squad[slot];
            // With 14 members, slots 0 to 13 must be filled and all later ones empty, so a gap
            // fails at its own slot.
            QCOMPARE(n != 0, slot < members); // members first, then empty slots
            if (n == 0)
                continue;
            // QVERIFY leaves the function on failure, so a number past the end of squadOfPlayer
            // never reaches the indexing below.
            QVERIFY(n <= sample_->highestPlayerNumber);
            QCOMPARE(squadOfPlayer[n], 0); // in one squad only
            squadOfPlayer[n] = t;
            QCOMPARE(sample_->players.find(n)->club, i16(t));
        }
    }
    int free = 0;
    for (int n = 1; n <= sample_->highestPlayerNumber; ++n) {
        // The reverse direction: this catches a player who names a club whose squad does not hold
        // him, which the walk over the squads cannot see.
        QCOMPARE(int(sample_->players.find(n)->club), squadOfPlayer[n]);
        free += squadOfPlayer[n] == 0;
    }
    QVERIFY(free > 0);
}

QTEST_APPLESS_MAIN(SampleGame)
#include "tst_sample_game.moc"
