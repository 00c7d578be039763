/*
 * Turns what loading reported and what the records hold into a flat list of findings, and works
 * out which of them can be mended. loadReportFindings() words the troubles of reading the files;
 * recordFindings() walks players, then teams, and compares clubs, squads, statistics and codes.
 * soundMends() takes such a list and gives a mend or nothing for each entry, which mendedPlayers()
 * applies to copies of the records, so the game data is not changed here. findingLine() and
 * findingsJson() write findings out as text and as JSON.
 */
#include "exchange/GameCheck.h"

#include "exchange/FieldValues.h"
#include "exchange/RecordLabels.h"
#include "files/GameFiles.h"
#include "files/LoadMessages.h"
#include "model/Fields.h"
#include "model/GameEditor.h"
#include "model/SquadOperations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <map>
#include <utility>

namespace quilbo::datatool {

namespace {

Finding fileFinding(const QString& file, const char* kind, const QString& message) {
    Finding finding;
    finding.file = file;
    finding.kind = QLatin1String(kind);
    finding.message = message;
    return finding;
}

Finding playerFinding(const GameData& data, int number, const char* kind, const QString& message) {
    Finding finding = fileFinding(kPlayersFileName, kind, message);
    finding.subject = Finding::Subject::Player;
    finding.number = number;
    // The table is asked only for numbers up to the highest one held; for others, such as 0, the
    // name stays empty.
    if (number >= 1 && number <= data.highestPlayerNumber)
        finding.name = playerName(*data.players.find(number));
    return finding;
}

Finding teamFinding(const GameData& data, int number, const char* kind, const QString& message) {
    Finding finding = fileFinding(kTeamsFileName, kind, message);
    finding.subject = Finding::Subject::Team;
    finding.number = number;
    finding.name = teamName(data, number);
    return finding;
}

// "a", "a and b", "a, b and c".
QString joinedWithAnd(QStringList items) {
    // The list is taken by value because its last item is removed here. It must hold at least one
    // item: 2, 5, 7 gives "2, 5 and 7", and a single item comes back as it is.
    const QString last = items.takeLast();
    return items.isEmpty() ? last
                           : items.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString joinedTeamLabels(const GameData& data, const QList<int>& teams) {
    QStringList labels;
    for (int team : teams)
        labels.append(teamLabel(data, team));
    return joinedWithAnd(labels);
}

QString codeRange(const CodeList& list) {
    // Only the first and last entries are read, so the list must not be empty and must be in
    // ascending order for the text to be right. Gaps between the codes are not told.
    return QStringLiteral("%1 to %2").arg(list.codeAt(0)).arg(list.codeAt(list.size() - 1));
}

void addEndMarkerFinding(const QString& file, const LoadReport::File& report, int endMarkerLines,
                         QList<Finding>& findings) {
    // When reading stopped at a repeated number, the end of the file was not reached, so a missing
    // marker there says nothing about the file.
    if (!report.endMarkerFound && !report.stoppedAtRepeat)
        findings.append(fileFinding(
            file, "end-marker-missing",
            QStringLiteral("ends without its end marker of %1 empty lines; a record cut short at "
                           "the end was taken as far as it goes")
                .arg(endMarkerLines)));
}

// Compares the two places that tell a player's team: the club field and the squads. A player with
// club 5 held only by squad 3 gives one squad-club-differs. With squads 3 and 5 holding him,
// several-squads is added, and only squad 3 differs. With no squad at all it is
// club-squad-lacks-player, and club 0 with no squad gives nothing.
void addClubFindings(const GameData& data, const SquadIndex& squads, int number,
                     QList<Finding>& findings) {
    const std::span<const int> held = squads.teamsHolding(number);
    const QList<int> holders(held.begin(), held.end());
    const int club = data.players.find(number)->club;
    // Sets the field key, by which soundMends() finds the field to change. The several-squads
    // finding is made without it, as it concerns the squads and not the club value.
    const auto clubFinding = [&](const char* kind, const QString& message) {
        Finding finding = playerFinding(data, number, kind, message);
        finding.field = QStringLiteral("club");
        return finding;
    };
    if (holders.size() > 1)
        findings.append(playerFinding(
            data, number, "several-squads",
            QStringLiteral("is held by the squads of %1; a player belongs to one squad at most")
                .arg(joinedTeamLabels(data, holders))));

    // A club value falls into one of three cases: 0 for no club, a loaded team, or a number that
    // names no team. The last covers negative numbers too.
    const bool clubIsTeam = club >= 1 && club <= data.loadedTeamCount();
    // Made only for a finding: a check of a whole game finds few.
    const auto clubText = [&] {
        return club == 0    ? QStringLiteral("club is 0 (no club)")
               : clubIsTeam ? QStringLiteral("club names %1").arg(teamLabel(data, club))
                            : QStringLiteral("club is %1, which is no team of teams.dat").arg(club);
    };
    bool heldElsewhere = false;
    for (int team : holders) {
        if (team == club)
            continue;
        heldElsewhere = true;
        findings.append(
            clubFinding("squad-club-differs", QStringLiteral("is held by the squad of %1, but %2")
                                                  .arg(teamLabel(data, team), clubText())));
    }
    // A squad other than the club's has already led to a finding that names the club, so this one
    // is left to players whom no squad holds.
    if (club != 0 && !holders.contains(club) && !heldElsewhere)
        findings.append(clubFinding(
            "club-squad-lacks-player",
            clubIsTeam
                ? clubText() + QStringLiteral(", but that team's squad does not hold the player")
                : clubText()));
}

void addStatisticAndCodeFindings(const GameData& data, int number, QList<Finding>& findings) {
    const PlayerRecord& player = *data.players.find(number);
    for (const PlayerField& field : kPlayerFields) {
        // Fields without a number member pointer get 0, which keeps the null pointer from being
        // followed; the tests below then pass them by unless the field has a range or is a code.
        const int value = field.number ? player.*field.number : 0;
        const auto fieldFinding = [&](const char* kind, const QString& message) {
            Finding finding = playerFinding(data, number, kind, message);
            finding.field = QLatin1String(field.key);
            return finding;
        };
        if (field.range && !field.range->contains(value))
            findings.append(fieldFinding("stat-out-of-range",
                                         QStringLiteral("%1 is %2, outside the game's range %3")
                                             .arg(QLatin1String(field.label))
                                             .arg(value)
                                             .arg(field.range->text())));
        // A field of kind Code must have its `codes` list set, as it is followed without a test.
        if (field.kind == FieldKind::Code && !field.codes->hasCode(value))
            findings.append(fieldFinding(
                "unknown-code", QStringLiteral("%1 code %2 has no entry in its list (codes %3)")
                                    .arg(QLatin1String(field.label))
                                    .arg(value)
                                    .arg(codeRange(*field.codes))));
    }
}

QString slotFault(const GameData& data, int player) {
    // The order of the tests matters: a number outside the table is also above the highest player
    // or below 1, so it is sorted out first. What is left at the end is a gap in the numbering.
    // Call this only for a number that holdsNoPlayer() has picked out.
    if (player < 1 || player > PlayerTable::kHighestNumber)
        return QStringLiteral("which is no player number (players are numbered 1 to %1)")
            .arg(PlayerTable::kHighestNumber);
    if (player > data.highestPlayerNumber)
        return QStringLiteral("above the highest player number of players.dat (%1)")
            .arg(data.highestPlayerNumber);
    return QStringLiteral("which holds no player");
}

void addSquadFindings(const GameData& data, int team, QList<Finding>& findings) {
    const Squad& squad = data.teams.find(team)->squad;
    for (int slot = 0; slot < kSquadSlots; ++slot) {
        const int player = squad[slot];
        if (player == 0)
            continue;
        // Such a number is told for each slot that names it and left out of the repeat test below,
        // so the same bad number in three slots gives three findings.
        if (holdsNoPlayer(data, player)) {
            findings.append(teamFinding(data, team, "slot-no-player",
                                        QStringLiteral("squad slot %1 names player number %2, %3")
                                            .arg(slot + 1)
                                            .arg(player)
                                            .arg(slotFault(data, player))));
            continue;
        }
        if (slotOf(squad, player) != slot)
            continue; // told once, at the player's first slot
        // Slots are numbered from 0 in the code and from 1 in messages, hence the + 1. A player at
        // indexes 0 and 4 is told as in slots "1 and 5".
        QStringList slots{QString::number(slot + 1)};
        for (int later = slot + 1; later < kSquadSlots; ++later) {
            if (squad[later] == player)
                slots.append(QString::number(later + 1));
        }
        if (slots.size() > 1)
            findings.append(teamFinding(data, team, "repeated-in-squad",
                                        QStringLiteral("the squad lists %1 in slots %2")
                                            .arg(playerLabel(data, player), joinedWithAnd(slots))));
    }

    const int empty = firstEmptySlot(squad);
    // The slots before the first empty one are all filled, so more members than that means one
    // lies behind the gap. For 7, 0, 9 the gap is at index 1 and there are two members, so slot 2
    // is told as empty and slot 3 as filled. Without this test the loop below, which has no bound,
    // could run past the squad. Only the first gap is told.
    if (empty >= 0 && memberCount(squad) > empty) {
        int filled = empty + 1;
        while (squad[filled] == 0)
            ++filled;
        findings.append(teamFinding(data, team, "squad-gap",
                                    QStringLiteral("squad slot %1 is empty but slot %2 after it is "
                                                   "filled; the members belong in the first slots")
                                        .arg(empty + 1)
                                        .arg(filled + 1)));
    }

    const int homeCountry = data.teams.find(team)->homeCountry;
    if (!HomeCountryList.hasCode(homeCountry))
        findings.append(teamFinding(data, team, "unknown-code",
                                    QStringLiteral("home country code %1 has no entry in its list "
                                                   "(codes %2)")
                                        .arg(homeCountry)
                                        .arg(codeRange(HomeCountryList))));
}

} // namespace

QList<Finding> loadReportFindings(const LoadReport& report, const GameData& data) {
    QList<Finding> findings;
    // Only the files that failed to open are told; going on would report missing end markers for a
    // file that was never read.
    if (!report.bothFilesOpened()) {
        // The loader takes both files or neither, so nothing else was read.
        for (const auto& [file, fileReport] : {std::pair{kPlayersFileName, &report.players},
                                               std::pair{kTeamsFileName, &report.teams}}) {
            if (!fileReport->opened)
                findings.append(fileFinding(
                    file, "file-not-read",
                    QStringLiteral("could not be read: %1").arg(fileReport->openError)));
        }
        return findings;
    }
    addEndMarkerFinding(kPlayersFileName, report.players, kPlayerRecordLines, findings);
    addEndMarkerFinding(kTeamsFileName, report.teams, kTeamsEndMarkerLines, findings);
    for (const auto& [file, fileReport] :
         {std::pair{kPlayersFileName, &report.players}, std::pair{kTeamsFileName, &report.teams}}) {
        if (fileReport->unreadTextLine == 0)
            continue;
        Finding finding =
            fileFinding(file, "text-not-read",
                        QStringLiteral("holds text that was not read: %1; saving drops it")
                            .arg(whyTextWasNotRead(file)));
        finding.line = fileReport->unreadTextLine;
        findings.append(finding);
    }

    for (const LoadReport::Record& record : report.playersNotStored) {
        // The finding is made with number 0 so that no name is looked up for a record that was not
        // stored; its real number is put in afterwards.
        Finding finding =
            playerFinding(data, 0, "player-not-stored",
                          QStringLiteral("the record was not read: players are numbered 1 to %1")
                              .arg(PlayerTable::kHighestNumber));
        finding.number = record.number.toInt();
        finding.line = record.line;
        findings.append(finding);
    }
    for (const LoadReport::Record& record : report.teamsNotStored) {
        Finding finding =
            teamFinding(data, record.number.toInt(), "team-not-stored",
                        QStringLiteral("the record was not read: the game holds %1 teams at most")
                            .arg(TeamTable::kSize));
        finding.line = record.line;
        findings.append(finding);
    }
    // Counted by index because the last repeat is worded differently: if reading stopped at a
    // repeat, it was at that one, and the earlier ones merely replaced a record.
    for (qsizetype i = 0; i < report.playersReadTwice.size(); ++i) {
        const LoadReport::Record& record = report.playersReadTwice[i];
        const bool stoppedHere =
            report.players.stoppedAtRepeat && i == report.playersReadTwice.size() - 1;
        Finding finding = playerFinding(
            data, record.number.toInt(), "player-read-twice",
            stoppedHere ? QStringLiteral("the number is read a second time, right after the record "
                                         "before it; that record was replaced and reading stopped "
                                         "here, so nothing after it was read")
                        : QStringLiteral("the number is read a second time; this record replaced "
                                         "the earlier one"));
        finding.line = record.line;
        findings.append(finding);
    }
    return findings;
}

QList<Finding> recordFindings(const GameData& data) {
    QList<Finding> findings;
    // Built once, so that the check grows with the game's size, not with players times teams.
    const SquadIndex squads(data);
    for (int number = 1; number <= data.highestPlayerNumber; ++number) {
        // A gap gets this one finding and no others, as its blank record would otherwise be told
        // for an empty surname too.
        if (holdsNoPlayer(data, number)) {
            findings.append(playerFinding(
                data, number, "no-player",
                QStringLiteral("the number holds no player (a gap in the numbering); the files "
                               "carry a blank record for it")));
            continue;
        }
        if (data.players.find(number)->surname.isEmpty())
            findings.append(playerFinding(data, number, "empty-surname",
                                          QStringLiteral("the surname is empty")));
        addClubFindings(data, squads, number, findings);
        addStatisticAndCodeFindings(data, number, findings);
    }
    for (int team = 1; team <= data.loadedTeamCount(); ++team)
        addSquadFindings(data, team, findings);
    return findings;
}

// The result has one entry per finding in the same order, so entry i belongs to finding i. Values
// are taken from `data` as it is now and not from the finding's message.
std::vector<std::optional<Mend>> soundMends(const GameData& data, const QList<Finding>& findings) {
    std::vector<std::optional<Mend>> mends;
    mends.reserve(std::size_t(findings.size()));
    std::optional<SquadIndex> squads; // built at the first club finding
    for (const Finding& finding : findings) {
        // The empty entry goes in first, so each `continue` below leaves "no mend" in place and
        // the two lists stay in step.
        mends.emplace_back();
        const PlayerField* field = comparedPlayerField(finding.field);
        if (finding.subject != Finding::Subject::Player || !field ||
            holdsNoPlayer(data, finding.number))
            continue;
        const PlayerRecord& player = *data.players.find(finding.number);
        // Follows the number pointer without a test, so a finding's field must be numeric.
        // recordFindings() sets it only for statistics, codes and the club.
        const int value = player.*field->number;
        std::optional<int> mended;
        if (finding.kind == QLatin1String("stat-out-of-range") && field->range) {
            // The nearest bound is taken: with a range of 0 to 99, 120 becomes 99 and -3 becomes
            // 0. An unknown code has no nearest value, so it gets no mend.
            mended = std::clamp(value, field->range->lowest, field->range->highest);
        } else if (field->kind == FieldKind::Club &&
                   (finding.kind == QLatin1String("squad-club-differs") ||
                    finding.kind == QLatin1String("club-squad-lacks-player"))) {
            if (!squads)
                squads.emplace(data);
            const std::span<const int> holders = squads->teamsHolding(finding.number);
            // The squads decide and the club follows: one squad gives its team, none gives 0. With
            // several squads there is no telling which one is right, so `mended` stays empty.
            if (holders.size() == 1)
                mended = holders.front();
            else if (holders.empty())
                mended = 0;
        }
        // A value that is already right gives no mend, as can happen when `data` was changed after
        // the findings were made.
        if (mended && *mended != value)
            mends.back() = Mend{finding.number, field, static_cast<i16>(*mended)};
    }
    return mends;
}

// Gives one changed copy per player, in ascending order of number, however many mends name that
// player. Each mend must name a number the table holds, since the result of find() is followed
// unchecked.
std::vector<PlayerRecord> mendedPlayers(const GameData& data, const std::vector<Mend>& mends) {
    std::map<int, PlayerRecord> players;
    for (const Mend& mend : mends) {
        // try_emplace puts in the unchanged record only at the player's first mend, so later mends
        // add to the same copy. When two mends name the same field, the later one wins.
        auto [entry, added] = players.try_emplace(mend.player, *data.players.find(mend.player));
        entry->second.*mend.field->number = mend.value;
    }
    std::vector<PlayerRecord> mended;
    mended.reserve(players.size());
    // The map is local and is dropped on return, so its records can be moved out.
    for (auto& [number, player] : players)
        mended.push_back(std::move(player));
    return mended;
}

namespace {

// The kind of record that a finding about a player or a team concerns.
RecordKind kindOf(const Finding& finding) {
    // A finding about a file would come out as Team here, so both callers test for Subject::File
    // first.
    return finding.subject == Finding::Subject::Player ? RecordKind::Player : RecordKind::Team;
}

} // namespace

QString findingLine(const Finding& finding) {
    QString line = finding.file + QStringLiteral(": ");
    // A line of 0 means that no line is known. With all parts present the order is file, line,
    // record, message.
    if (finding.line > 0)
        line += QStringLiteral("line %1: ").arg(finding.line);
    if (finding.subject != Finding::Subject::File)
        line += recordLabel(kindOf(finding), finding.number, finding.name) + QStringLiteral(": ");
    return line + finding.message;
}

QByteArray findingsJson(const QString& directory, const QList<Finding>& findings) {
    QJsonArray list;
    for (const Finding& finding : findings) {
        QJsonObject entry{{QStringLiteral("file"), finding.file},
                          {QStringLiteral("kind"), finding.kind},
                          {QStringLiteral("message"), finding.message}};
        if (finding.subject != Finding::Subject::File) {
            // The number stands under a key named after the kind of record, so a reader tells
            // players from teams by which key is there. Findings about a file have neither this
            // key nor a name.
            entry.insert(recordKindName(kindOf(finding)), finding.number);
            entry.insert(QStringLiteral("name"), finding.name);
        }
        if (finding.line > 0)
            entry.insert(QStringLiteral("line"), qint64(finding.line));
        list.append(entry);
    }
    // With no findings the list is an empty array, so the output has the same shape either way.
    const QJsonObject document{{QStringLiteral("directory"), directory},
                               {QStringLiteral("findings"), list}};
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace quilbo::datatool
