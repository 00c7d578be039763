#pragma once

#include "Edit.h"
#include "Fields.h"
#include "GameData.h"

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

namespace quilbo {

// "Forename Surname", without the blank when either part is empty.
QString playerName(const PlayerRecord& player);

// Many records at once, each replacing the record of its number, and the counters: what a paste,
// a batch, a merge or a patch worked out.
struct RecordChanges {
    std::vector<PlayerRecord> players; // each with its number, 1 to PlayerTable::kHighestNumber
    std::vector<TeamRecord> teams;     // each with its number, 1 to TeamTable::kSize
    std::optional<i16> highestPlayerNumber;
    std::optional<i16> teamCounter;
};

// Every change of the records passes through here: the write-back of the player sheet and the
// team panel, the squad commands, the creation of a player and the changes of many records at
// once. Each returns the edit it made and signals it, so that undo, the modified mark and every
// window that shows records see every change in one place. The windows read the records through
// data().
class GameEditor : public QObject {
    Q_OBJECT
public:
    explicit GameEditor(GameData& data, QObject* parent = nullptr) : QObject(parent), data_(data) {}

    const GameData& data() const { return data_; }

    // The write-back: one field of a player or a team. An empty edit when the record holds the
    // value already, or when there is no such record.
    Edit setPlayerNumber(int player, const PlayerField& field, i16 value);
    Edit setPlayerText(int player, const PlayerField& field, const QString& value);
    Edit setTeamNumber(int team, const TeamField& field, i16 value);
    Edit setTeamText(int team, const TeamField& field, const QString& value);

    // Why a squad command or a new player is refused.
    enum class Refusal {
        None,
        NoSuchTeam,      // no team of that number
        NoSuchPlayer,    // 0, or a number the player table has no entry for
        NotInSquad,      // the member to delete or replace is not in the squad
        AlreadyInSquad,  // the player to add is in the squad already
        SquadFull,       // the squad has no empty slot
        PlayerTableFull, // a new player would need a number above the table
    };
    struct Result {
        Refusal refusal = Refusal::None;
        Edit edit;
        // Add and replace: the highest-numbered team whose squad held the player before; 0 for
        // none.
        int formerTeam = 0;
        explicit operator bool() const { return refusal == Refusal::None; }
    };

    // A squad without an empty slot is full, whatever its list shows.
    bool squadIsFull(int team) const;
    // Takes the member out of the squad, closing the gap; the player stays, in no club.
    Refusal refusalToDelete(int team, int player) const;
    Result deleteMember(int team, int player);
    // Moves the player out of every squad into the first empty slot of the team's squad.
    Refusal refusalToAdd(int team, int player) const;
    Result addMember(int team, int player);
    // Puts the incoming player (taken out of every squad) into the outgoing member's slot; the
    // outgoing member stays, in no club.
    Refusal refusalToReplace(int team, int outgoing, int incoming) const;
    Result replaceMember(int team, int outgoing, int incoming);

    // The number a new player gets, 0 when the table has no room for one.
    int nextPlayerNumber() const;
    // Creates the player from `values` (its number and club are set here) with the next number;
    // it joins the team's squad, or no squad when there is no such team.
    Result createPlayer(int team, const PlayerRecord& values);

    // Many records at once as one edit; records that already hold what is given are left out
    // of it. A number outside its table is ignored.
    Edit changeRecords(const RecordChanges& changes, const QString& description);
    // Every record and counter in which `changed` (a copy of this game that an operation worked
    // on) differs from the game, taken as one edit.
    Edit adoptChanges(const GameData& changed, const QString& description);

    // Puts the records back as they were before, or after, the edit.
    void undo(const Edit& edit);
    void redo(const Edit& edit);

    // Another game in place of this one (the Options window, a restored backup): not an edit.
    void replaceGame(GameData&& game);

Q_SIGNALS:
    // A new edit that changed the records (not one undone or redone).
    void editMade(const quilbo::Edit& edit);
    // The records changed: a new edit, or one undone or redone.
    void recordsChanged(const quilbo::Edit& edit);
    // Another game has replaced the records.
    void gameReplaced();

private:
    // Snapshots the records an edit will touch, then hands the finished edit on.
    class Recorder;
    void announce(const Edit& edit);
    template <class Record, class Value, class Field>
    Edit setField(int number, const Field& field, Value Record::*member, const Value& value);

    GameData& data_;
};

} // namespace quilbo
