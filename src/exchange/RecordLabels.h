#pragma once

// How the game services name a record in their messages, files and patches: its kind, its name
// and its label ("player 12 (Marlow Pencroft)").
#include "model/GameData.h"

#include <QString>

namespace quilbo::datatool {

enum class RecordKind { Player, Team };

// "player" or "team": how files, patches and messages name the kind.
QString recordKindName(RecordKind kind);

// "player 12 (Marlow Pencroft)", or "player 12" when the name is empty.
QString recordLabel(RecordKind kind, int number, const QString& name = {});
// The same without the kind, as a squad's members are listed: "12 (Marlow Pencroft)", or "12".
QString numberedName(int number, const QString& name);

// The name of the player numbered `player`; empty when the number holds no player.
QString playerNameOf(const GameData& data, int player);
// The name of the team numbered `team`; empty when the game holds no such team (club 0 among
// them), as export writes a club that is no team.
QString teamName(const GameData& data, int team);

// "team 3 (Lions)", or "team 3" when the team has no name.
QString teamLabel(const GameData& data, int team);
// "player 5 (Ann Lee)", or "player 5" when the number holds no player.
QString playerLabel(const GameData& data, int player);
QString recordLabel(const GameData& data, RecordKind kind, int number);
// "5 (Ann Lee)", or "5".
QString memberLabel(const GameData& data, int player);

} // namespace quilbo::datatool
