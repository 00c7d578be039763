#include "exchange/RecordLabels.h"

#include "model/GameEditor.h"

namespace quilbo::datatool {

QString recordKindName(RecordKind kind) {
    return kind == RecordKind::Player ? QStringLiteral("player") : QStringLiteral("team");
}

QString recordLabel(RecordKind kind, int number, const QString& name) {
    QString label = recordKindName(kind);
    label.reserve(label.size() + name.size() + 12);
    return label.append(u' ').append(numberedName(number, name));
}

QString numberedName(int number, const QString& name) {
    QString text = QString::number(number);
    if (name.isEmpty())
        return text;
    // Joined piece by piece: a name holding "%1" stays as it is, and a diff makes thousands.
    text.reserve(text.size() + name.size() + 3);
    return text.append(QLatin1String(" (")).append(name).append(u')');
}

QString playerNameOf(const GameData& data, int player) {
    return holdsNoPlayer(data, player) ? QString() : playerName(*data.players.find(player));
}

QString teamName(const GameData& data, int team) {
    return team >= 1 && team <= data.loadedTeamCount() ? data.teams.find(team)->name : QString();
}

QString teamLabel(const GameData& data, int team) {
    // Any team of the table, also past the teams loaded, is labelled by the name it holds.
    const TeamRecord* record = data.teams.find(team);
    return recordLabel(RecordKind::Team, team, record ? record->name : QString());
}

QString playerLabel(const GameData& data, int player) {
    return recordLabel(RecordKind::Player, player, playerNameOf(data, player));
}

QString recordLabel(const GameData& data, RecordKind kind, int number) {
    return kind == RecordKind::Player ? playerLabel(data, number) : teamLabel(data, number);
}

QString memberLabel(const GameData& data, int player) {
    return numberedName(player, playerNameOf(data, player));
}

} // namespace quilbo::datatool
