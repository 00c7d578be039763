#include "GameBytes.h"

#include "GameFiles.h"
#include "Windows1252.h"
#include "model/Fields.h"

#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

namespace quilbo {
namespace {

// Builds a file's bytes through a raw cursor into storage sized beforehand: a QByteArray append
// costs more per call than the few bytes that most lines hold.
class LineWriter {
public:
    static constexpr qsizetype kNumberLine = 8;    // "-32768" and the line end
    static constexpr qsizetype kTextLineExtra = 3; // "#" and the line end

    explicit LineWriter(qsizetype capacity)
        : bytes_(capacity, Qt::Uninitialized), at_(bytes_.data()) {}

    // Each write works on a local cursor: stores through a char pointer could change a member,
    // so a member cursor would be reloaded after every byte.
    // Most numbers of a game are below 100: their lines are stored whole, four bytes at once
    // (each number has room for kNumberLine bytes), without the general conversion.
    void number(int value) {
        char* at = at_;
        if (value >= 0 && value < 100) {
            const ShortLine& line = kShortLines[std::size_t(value)];
            std::memcpy(at, line.bytes, sizeof line.bytes);
            at_ = at + line.size;
            return;
        }
        at_ = lineEnd(std::to_chars(at, at + kNumberLine, value).ptr);
    }
    void constant(std::string_view text) {
        std::memcpy(at_, text.data(), text.size());
        at_ = lineEnd(at_ + text.size());
    }
    // false when the text cannot be written as one line of the file. A carriage return inside a
    // name is kept: the "#" marker always stands between it and the line end, so it reads back.
    bool text(const QString& text) {
        char* at = at_;
        const char16_t* from = reinterpret_cast<const char16_t*>(text.constData());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = from[i];
            if (c < 0x80 && c != u'\n')
                at[i] = char(c);
            else if (c == u'\n' || !encodeWindows1252To(QStringView(from + i, 1), at + i))
                return false;
        }
        at += text.size();
        *at = '#';
        at_ = lineEnd(at + 1);
        return true;
    }
    void emptyLines(int count) {
        char* at = at_;
        for (int i = 0; i < count; ++i)
            at = lineEnd(at);
        at_ = at;
    }
    QByteArray take() {
        bytes_.truncate(at_ - bytes_.constData());
        return std::move(bytes_);
    }

private:
    // The line of a number below 100 with its line end, in four bytes.
    struct ShortLine {
        char bytes[4];
        qsizetype size;
    };
    static constexpr std::array<ShortLine, 100> kShortLines = [] {
        std::array<ShortLine, 100> lines{};
        for (int value = 0; value < 100; ++value) {
            ShortLine& line = lines[std::size_t(value)];
            int at = 0;
            if (value >= 10)
                line.bytes[at++] = char('0' + value / 10);
            line.bytes[at++] = char('0' + value % 10);
            line.bytes[at++] = '\r';
            line.bytes[at++] = '\n';
            line.size = at;
        }
        return lines;
    }();

    static char* lineEnd(char* at) {
        std::memcpy(at, "\r\n", 2);
        return at + 2;
    }

    QByteArray bytes_;
    char* at_;
};

QString unwritableText(const char* what, int number) {
    return QStringLiteral("the name of %1 %2 holds a line break or a character that the game's "
                          "files cannot hold")
        .arg(QLatin1String(what))
        .arg(number);
}

} // namespace

FileBytes playersFileBytes(const GameData& data) {
    const int last = std::min<int>(data.highestPlayerNumber, PlayerTable::kHighestNumber);
    qsizetype capacity = 2 * kPlayerRecordLines;
    for (int i = 1; i <= last; ++i) {
        const PlayerRecord& player = *data.players.find(i);
        capacity += (kPlayerNumberFields.size() + 2) * LineWriter::kNumberLine +
                    player.forename.size() + player.surname.size() + 2 * LineWriter::kTextLineExtra;
    }
    LineWriter out(capacity);
    FileBytes result;
    for (int i = 1; i <= last; ++i) {
        const PlayerRecord& player = *data.players.find(i);
        out.number(i);
        out.constant("#");
        if (!out.text(player.forename) || !out.text(player.surname)) {
            result.error = unwritableText("player", i);
            return result;
        }
        for (i16 PlayerRecord::*field : kPlayerNumberFields)
            out.number(player.*field);
    }
    out.emptyLines(kPlayerRecordLines);
    result.bytes = out.take();
    return result;
}

FileBytes teamsFileBytes(const GameData& data) {
    const int teams = data.loadedTeamCount();
    qsizetype capacity = 2 * kTeamsEndMarkerLines;
    for (int t = 1; t <= teams; ++t) {
        const TeamRecord& team = *data.teams.find(t);
        capacity += (kTeamRecordLines - 2) * LineWriter::kNumberLine + team.name.size() +
                    team.abbreviation.size() + 2 * LineWriter::kTextLineExtra;
    }
    LineWriter out(capacity);
    FileBytes result;
    for (int t = 1; t <= teams; ++t) {
        const TeamRecord& team = *data.teams.find(t);
        out.constant("0");
        if (!out.text(team.name) || !out.text(team.abbreviation)) {
            result.error = unwritableText("team", t);
            return result;
        }
        out.number(team.homeCountry);
        out.number(team.reputation);
        out.number(team.wealth);
        out.number(team.support);
        out.number(t);
        out.constant("0");
        out.constant("0");
        for (i16 slot : team.squad)
            out.number(slot);
    }
    out.emptyLines(kTeamsEndMarkerLines);
    result.bytes = out.take();
    return result;
}

} // namespace quilbo
