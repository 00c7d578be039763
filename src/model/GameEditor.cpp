/*
 * Changes the game's player, team and squad records and describes each change as an Edit that can
 * be undone and redone. A squad operation first asks for a refusal and touches nothing if there is
 * one. Otherwise a Recorder copies each record before it changes, the records are changed in
 * place, finish() adds the states after, and announce() sends the signals. Undo and redo copy the
 * stored states back without recording anything, so they rely on edits being taken back in reverse
 * order.
 */
#include "GameEditor.h"

#include "SquadOperations.h"

#include <algorithm>
#include <type_traits>

namespace quilbo {

QString playerName(const PlayerRecord& player) {
    // With one name missing, the other stands alone, without a stray space before or after it.
    if (player.forename.isEmpty() || player.surname.isEmpty())
        return player.forename + player.surname;
    return player.forename + QLatin1Char(' ') + player.surname;
}

// Keeps the state of each record before the edit touches it; finish() adds the states after and
// leaves out the records that ended as they began.
class GameEditor::Recorder {
public:
    // Must be built before the operation changes a counter, because the "before" counters are read
    // here.
    Recorder(GameData& data, Edit::Kind kind) : data_(data) {
        edit_.kind = kind;
        edit_.highestPlayerNumberBefore = data.highestPlayerNumber;
        edit_.teamCounterBefore = data.teamCounter;
    }

    // The number must be one the table contains, as the result of find is used unchecked. The copy
    // is made only on the first call for a number, so later calls in the same edit cannot
    // overwrite the original state. The reference points into the table and stays valid when the
    // list of changes grows.
    PlayerRecord& player(int number) {
        PlayerRecord& record = *data_.players.find(number);
        if (std::none_of(edit_.players.begin(), edit_.players.end(),
                         [number](const auto& change) { return change.number == number; }))
            edit_.players.push_back({number, record, {}});
        return record;
    }
    TeamRecord& team(int number) {
        TeamRecord& record = *data_.teams.find(number);
        if (std::none_of(edit_.teams.begin(), edit_.teams.end(),
                         [number](const auto& change) { return change.number == number; }))
            edit_.teams.push_back({number, record, {}});
        return record;
    }
    // Takes the player out of every squad that holds it, each squad recorded before it changes;
    // the highest-numbered team that held the player, 0 for none.
    int takeOutOfEverySquad(int number) {
        // The squads are recorded in a separate pass because the function called below changes
        // them without knowing of the recorder.
        for (int holder : squadsHolding(data_, number))
            team(holder);
        return quilbo::takeOutOfEverySquad(data_, number);
    }
    Edit& edit() { return edit_; }

    // Call this last, after the records and counters have their final values. It moves the edit
    // out, so the recorder is spent afterwards.
    Edit finish(int team, int player, QString description) {
        edit_.team = team;
        edit_.player = player;
        edit_.description = std::move(description);
        edit_.highestPlayerNumberAfter = data_.highestPlayerNumber;
        edit_.teamCounterAfter = data_.teamCounter;
        const auto keepChanged = [](auto& changes, const auto& table) {
            for (auto& change : changes)
                change.after = *table.find(change.number);
            // A record that was touched but ended equal to its first state is dropped, so an
            // operation without effect gives an empty edit, which announce() ignores.
            std::erase_if(changes,
                          [](const auto& change) { return change.before == change.after; });
        };
        keepChanged(edit_.players, data_.players);
        keepChanged(edit_.teams, data_.teams);
        return std::move(edit_);
    }

private:
    GameData& data_;
    Edit edit_;
};

// Sends editMade before recordsChanged. Undo and redo send recordsChanged alone, so a listener to
// editMade hears of new edits and not of steps back and forth.
void GameEditor::announce(const Edit& edit) {
    if (edit.isEmpty())
        return;
    Q_EMIT editMade(edit);
    Q_EMIT recordsChanged(edit);
}

namespace {

// Number 0 needs its own test, because the player table does have an entry 0, which is never a
// player.
bool isPlayer(const GameData& data, int number) {
    return number != 0 && data.players.find(number) != nullptr;
}

// What the field edits need to know of each kind of record.
template <class Record> struct RecordKind;
// Lets setField treat both kinds of record alike. Players are looked up through isPlayer to keep
// entry 0 from being edited; the team table already starts at 1.
template <> struct RecordKind<PlayerRecord> {
    static constexpr Edit::Kind kEditKind = Edit::Kind::PlayerField;
    static const PlayerRecord* find(const GameData& data, int number) {
        return isPlayer(data, number) ? data.players.find(number) : nullptr;
    }
    static QString name(const PlayerRecord& player) { return playerName(player); }
};
template <> struct RecordKind<TeamRecord> {
    static constexpr Edit::Kind kEditKind = Edit::Kind::TeamField;
    static const TeamRecord* find(const GameData& data, int number) {
        return data.teams.find(number);
    }
    static QString name(const TeamRecord& team) { return team.name; }
};

} // namespace

template <class Record, class Value, class Field>
Edit GameEditor::setField(int number, const Field& field, Value Record::*member,
                          const Value& value) {
    using Kind = RecordKind<Record>;
    const Record* record = Kind::find(data_, number);
    // The member is null when the field is of another type, for example when a number is set
    // through the "forename" field. That, an unknown record and an unchanged value all give an
    // empty edit and no signal.
    if (!record || !member || record->*member == value)
        return {};
    // GameEditor:: in full: lupdate would take the template parameter Field for the class.
    //: An undo step: a field of a player or team, "Bat skill of Marlow Pencroft".
    const QString description =
        GameEditor::tr("%1 of %2").arg(field.translatedLabel(), Kind::name(*record));
    Recorder recorder(data_, Kind::kEditKind);
    if constexpr (std::is_same_v<Record, PlayerRecord>)
        recorder.player(number).*member = value;
    else
        recorder.team(number).*member = value;
    // The edit keeps the address of the field, so callers must pass an entry that outlives the
    // edit, such as one of kPlayerFields or kTeamFields, and not a temporary copy.
    if constexpr (std::is_same_v<Record, PlayerRecord>)
        recorder.edit().playerField = &field;
    else
        recorder.edit().teamField = &field;
    const bool isPlayerEdit = std::is_same_v<Record, PlayerRecord>;
    Edit edit = recorder.finish(isPlayerEdit ? 0 : number, isPlayerEdit ? number : 0, description);
    announce(edit);
    return edit;
}

Edit GameEditor::setPlayerNumber(int player, const PlayerField& field, i16 value) {
    return setField(player, field, field.number, value);
}

Edit GameEditor::setPlayerText(int player, const PlayerField& field, const QString& value) {
    return setField(player, field, field.text, value);
}

Edit GameEditor::setTeamNumber(int team, const TeamField& field, i16 value) {
    return setField(team, field, field.number, value);
}

Edit GameEditor::setTeamText(int team, const TeamField& field, const QString& value) {
    return setField(team, field, field.text, value);
}

// An unknown team counts as not full. createPlayer relies on this to let a player be created
// without a squad.
bool GameEditor::squadIsFull(int team) const {
    const TeamRecord* record = data_.teams.find(team);
    return record && firstEmptySlot(record->squad) < 0;
}

GameEditor::Refusal GameEditor::refusalToDelete(int team, int player) const {
    const TeamRecord* record = data_.teams.find(team);
    if (!record)
        return Refusal::NoSuchTeam;
    if (!isPlayer(data_, player))
        return Refusal::NoSuchPlayer;
    // Found by number: with gaps in the squad, list position and slot differ.
    if (!holds(record->squad, player))
        return Refusal::NotInSquad;
    return Refusal::None;
}

GameEditor::Result GameEditor::deleteMember(int team, int player) {
    if (const Refusal refusal = refusalToDelete(team, player); refusal != Refusal::None)
        return {refusal, {}, 0};
    const QString description =
        tr("Delete %1 from %2")
            .arg(playerName(*data_.players.find(player)), data_.teams.find(team)->name);
    Recorder recorder(data_, Edit::Kind::DeleteMember);
    recorder.player(player).club = 0;
    Squad& squad = recorder.team(team).squad;
    // The refusal check has shown that the squad holds the player, so slotOf finds a slot here.
    removeSlotClosingGap(squad, slotOf(squad, player));
    Result result{Refusal::None, recorder.finish(team, player, description), 0};
    announce(result.edit);
    return result;
}

// Membership is tested before room, so a player already in a full squad is reported as
// AlreadyInSquad and not as SquadFull.
GameEditor::Refusal GameEditor::refusalToAdd(int team, int player) const {
    const TeamRecord* record = data_.teams.find(team);
    if (record && holds(record->squad, player))
        return Refusal::AlreadyInSquad;
    if (!record)
        return Refusal::NoSuchTeam;
    if (!isPlayer(data_, player))
        return Refusal::NoSuchPlayer;
    if (squadIsFull(team))
        return Refusal::SquadFull;
    return Refusal::None;
}

GameEditor::Result GameEditor::addMember(int team, int player) {
    if (const Refusal refusal = refusalToAdd(team, player); refusal != Refusal::None)
        return {refusal, {}, 0};
    const QString description =
        tr("Add %1 to %2")
            .arg(playerName(*data_.players.find(player)), data_.teams.find(team)->name);
    Recorder recorder(data_, Edit::Kind::AddMember);
    // The target squad cannot be among those changed here, since the refusal check found that it
    // does not hold the player. Its free slot is therefore still there below.
    const int formerTeam = recorder.takeOutOfEverySquad(player);
    recorder.player(player).club = static_cast<i16>(team);
    putIntoFirstEmptySlot(recorder.team(team).squad, player);
    Result result{Refusal::None, recorder.finish(team, player, description), formerTeam};
    announce(result.edit);
    return result;
}

GameEditor::Refusal GameEditor::refusalToReplace(int team, int outgoing, int incoming) const {
    const TeamRecord* record = data_.teams.find(team);
    // This also covers replacing a member with himself: the squad holds the incoming number, so
    // the answer is AlreadyInSquad.
    if (record && holds(record->squad, incoming))
        return Refusal::AlreadyInSquad;
    if (!record)
        return Refusal::NoSuchTeam;
    if (!isPlayer(data_, incoming) || !isPlayer(data_, outgoing))
        return Refusal::NoSuchPlayer;
    // The outgoing member is found by number, so a squad with gaps never loses another member.
    if (!holds(record->squad, outgoing))
        return Refusal::NotInSquad;
    return Refusal::None;
}

GameEditor::Result GameEditor::replaceMember(int team, int outgoing, int incoming) {
    if (const Refusal refusal = refusalToReplace(team, outgoing, incoming);
        refusal != Refusal::None)
        return {refusal, {}, 0};
    const QString description =
        tr("Replace %1 with %2 in %3")
            .arg(playerName(*data_.players.find(outgoing)),
                 playerName(*data_.players.find(incoming)), data_.teams.find(team)->name);
    Recorder recorder(data_, Edit::Kind::ReplaceMember);
    const int formerTeam = recorder.takeOutOfEverySquad(incoming);
    recorder.player(outgoing).club = 0;
    recorder.player(incoming).club = static_cast<i16>(team);
    Squad& squad = recorder.team(team).squad;
    // The newcomer takes the very slot of the outgoing member. The order of the squad stays as it
    // was, and a full squad needs no free slot.
    squad[static_cast<std::size_t>(slotOf(squad, outgoing))] = static_cast<i16>(incoming);
    Result result{Refusal::None, recorder.finish(team, incoming, description), formerTeam};
    // finish() does not know this number, so it is filled in here, before announce() passes the
    // edit to the listeners.
    result.edit.replacedPlayer = outgoing;
    announce(result.edit);
    return result;
}

// Gives 0 when no number is left: a highest number of 41 gives 42, but 2000 gives 2001, which the
// table does not have. A negative highest number gives 0 too.
int GameEditor::nextPlayerNumber() const {
    const int number = data_.highestPlayerNumber + 1;
    return number >= 1 && number <= PlayerTable::kHighestNumber ? number : 0;
}

GameEditor::Result GameEditor::createPlayer(int team, const PlayerRecord& values) {
    const int number = nextPlayerNumber();
    if (number == 0)
        return {Refusal::PlayerTableFull, {}, 0};
    // A squad from a file may hold numbers that its list does not show: the new player must not
    // be given a club whose squad has no room.
    if (squadIsFull(team))
        return {Refusal::SquadFull, {}, 0};
    // A team number without a record, such as 0, creates a player with club 0 in no squad.
    const bool joinsSquad = data_.teams.find(team) != nullptr;
    Recorder recorder(data_, Edit::Kind::NewPlayer);
    PlayerRecord& player = recorder.player(number);
    // Copies all values first and then sets number and club, so whatever the caller left in those
    // two has no effect.
    player = values;
    player.number = static_cast<i16>(number);
    player.club = joinsSquad ? static_cast<i16>(team) : i16{0};
    // Raised after the recorder was built and before finish(), so that the edit holds both the old
    // and the new highest number and undo frees the number again.
    data_.highestPlayerNumber = static_cast<i16>(number);
    if (joinsSquad)
        putIntoFirstEmptySlot(recorder.team(team).squad, number);
    Result result{
        Refusal::None,
        recorder.finish(joinsSquad ? team : 0, number, tr("New player %1").arg(playerName(player))),
        0};
    announce(result.edit);
    return result;
}

// Each record goes to the entry its own number names, and records with a number outside the table
// are skipped. If a number comes twice, the later record wins while the edit still keeps the state
// before the first. A counter that is not given stays as it is.
Edit GameEditor::changeRecords(const RecordChanges& changes, const QString& description) {
    Recorder recorder(data_, Edit::Kind::Records);
    for (const PlayerRecord& player : changes.players) {
        if (player.number >= 1 && data_.players.find(player.number))
            recorder.player(player.number) = player;
    }
    for (const TeamRecord& team : changes.teams) {
        if (data_.teams.find(team.number))
            recorder.team(team.number) = team;
    }
    if (changes.highestPlayerNumber)
        data_.highestPlayerNumber = *changes.highestPlayerNumber;
    if (changes.teamCounter)
        data_.teamCounter = *changes.teamCounter;
    Edit edit = recorder.finish(0, 0, description);
    announce(edit);
    return edit;
}

// Takes over the state of a changed copy of the game as a single edit. Only records that differ
// are passed on; the counters are always passed, and equal ones do not make the edit count as a
// change.
Edit GameEditor::adoptChanges(const GameData& changed, const QString& description) {
    RecordChanges changes;
    for (int number = 1; number <= PlayerTable::kHighestNumber; ++number) {
        if (*changed.players.find(number) != *data_.players.find(number))
            changes.players.push_back(*changed.players.find(number));
    }
    for (int number = 1; number <= TeamTable::kSize; ++number) {
        if (*changed.teams.find(number) != *data_.teams.find(number))
            changes.teams.push_back(*changed.teams.find(number));
    }
    changes.highestPlayerNumber = changed.highestPlayerNumber;
    changes.teamCounter = changed.teamCounter;
    return changeRecords(changes, description);
}

// Writes whole records back, so it expects the records as this edit left them. Undoing an older
// edit first would also wipe out later changes to the same records.
void GameEditor::undo(const Edit& edit) {
    for (const auto& change : edit.players)
        *data_.players.find(change.number) = change.before;
    for (const auto& change : edit.teams)
        *data_.teams.find(change.number) = change.before;
    data_.highestPlayerNumber = edit.highestPlayerNumberBefore;
    data_.teamCounter = edit.teamCounterBefore;
    Q_EMIT recordsChanged(edit);
}

void GameEditor::redo(const Edit& edit) {
    for (const auto& change : edit.players)
        *data_.players.find(change.number) = change.after;
    for (const auto& change : edit.teams)
        *data_.teams.find(change.number) = change.after;
    data_.highestPlayerNumber = edit.highestPlayerNumberAfter;
    data_.teamCounter = edit.teamCounterAfter;
    Q_EMIT recordsChanged(edit);
}

// Assigns into the existing object, so references to it stay valid. No Edit is made, so this
// cannot be undone, and edits recorded earlier describe the former game and must not be applied to
// the new one.
void GameEditor::replaceGame(GameData&& game) {
    data_ = std::move(game);
    Q_EMIT gameReplaced();
}

} // namespace quilbo
