#include "GameLoad.h"

#include "LoadMessages.h"
#include "RegularFile.h"
#include "Windows1252.h"
#include "model/Fields.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace quilbo {
namespace {

bool isBlank(QByteArrayView line) {
    for (char c : line) {
        if (c != ' ' && c != '\t' && c != '\r')
            return false;
    }
    return true;
}

// Lines of a file held in memory; accepts CR LF and a bare LF.
class LineReader {
public:
    explicit LineReader(const QByteArray& bytes)
        : at_(bytes.constData()), end_(bytes.constData() + bytes.size()) {}

    bool next(QByteArrayView& line) {
        if (at_ >= end_)
            return false;
        const char* begin = at_;
        const auto* lineFeed = static_cast<const char*>(std::memchr(begin, '\n', end_ - begin));
        qsizetype length = (lineFeed ? lineFeed : end_) - begin;
        at_ = lineFeed ? lineFeed + 1 : end_;
        if (lineFeed && length > 0 && begin[length - 1] == '\r')
            --length;
        line = QByteArrayView(begin, length);
        ++lineNumber_;
        return true;
    }
    // The next line read as a number line; false at the end of the file. A number in the
    // writer's own form is read straight from the bytes, without looking for the line end first.
    bool nextNumber(int& value) {
        if (at_ >= end_)
            return false;
        int plain = 0;
        if (const qsizetype length = readPlainFileNumber(at_, end_, plain)) {
            const char* after = at_ + length;
            const char* next = after == end_                                            ? end_
                               : *after == '\n'                                         ? after + 1
                               : *after == '\r' && after + 1 < end_ && after[1] == '\n' ? after + 2
                                                                                        : nullptr;
            if (next) {
                at_ = next;
                ++lineNumber_;
                value = fileNumberInRange(plain);
                return true;
            }
        }
        QByteArrayView line;
        next(line);
        value = readFileNumberAsInt(line);
        return true;
    }
    qsizetype lineNumber() const { return lineNumber_; }
    // The number of the first line after those read that holds anything but blanks; 0 for none.
    qsizetype firstTextLineAhead() const {
        qsizetype number = lineNumber_;
        for (const char* at = at_; at < end_; ++at) {
            if (*at == '\n')
                ++number;
            else if (*at != ' ' && *at != '\t' && *at != '\r')
                return number + 1;
        }
        return 0;
    }

private:
    const char* at_;
    const char* end_;
    qsizetype lineNumber_ = 0;
};

void storeNumber(int value, i16& field) {
    if (value != kFileNumberOutOfRange)
        field = static_cast<i16>(value);
}

void readNumber(QByteArrayView line, i16& field) {
    storeNumber(readFileNumberAsInt(line), field);
}

// false at the end of the file.
bool readNextNumber(LineReader& reader, i16& field) {
    int value = 0;
    if (!reader.nextNumber(value))
        return false;
    storeNumber(value, field);
    return true;
}

// A text line ends with the "#" marker (whatever its last character, it is dropped); an empty
// line leaves the field as it was.
void readText(QByteArrayView line, QString& field) {
    if (!line.isEmpty())
        assignWindows1252(field, line.chopped(1));
}

// Only the space byte decodes to a space, so trimming the bytes trims the text.
QByteArrayView trimSpaces(QByteArrayView bytes) {
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && bytes[begin] == ' ')
        ++begin;
    while (end > begin && bytes[end - 1] == ' ')
        --end;
    return bytes.sliced(begin, end - begin);
}

QByteArray withoutByteOrderMark(const QByteArray& bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

void loadPlayers(const QByteArray& bytes, GameData& data, LoadReport& report) {
    LineReader reader(bytes);
    std::vector<bool> seen(PlayerTable::kSize, false);
    std::optional<i16> previous; // the record before: its number, if it had one
    int highestRead = 0;
    QByteArrayView line;
    while (reader.next(line)) {
        const qsizetype recordLine = reader.lineNumber();
        const std::optional<i16> number = readFileNumber(line);
        if (number && *number == 0) {
            report.players.endMarkerFound = true;
            if (!isBlank(line))
                report.players.unreadTextLine = recordLine;
            break;
        }
        const bool repeatsPrevious = number && previous == number;
        previous = number;

        if (!number || *number < 1 || *number > PlayerTable::kHighestNumber) {
            report.playersNotStored.append({recordLine, QString::fromLatin1(line.trimmed())});
            for (int i = 1; i < kPlayerRecordLines && reader.next(line); ++i) {
            }
            continue;
        }
        const int n = *number;
        if (seen[n])
            report.playersReadTwice.append({recordLine, QString::number(n)});
        seen[n] = true;
        highestRead = std::max(highestRead, n);

        PlayerRecord& player = *data.players.find(n);
        player.number = static_cast<i16>(n);
        if (reader.next(line) && reader.next(line)) { // line 2 is not stored
            // An empty line keeps the forename as it was, untrimmed.
            if (!line.isEmpty())
                assignWindows1252(player.forename, trimSpaces(line.chopped(1)));
            if (reader.next(line)) {
                readText(line, player.surname);
                for (i16 PlayerRecord::*field : kPlayerNumberFields) {
                    if (!readNextNumber(reader, player.*field))
                        break;
                }
            }
        }
        if (repeatsPrevious) {
            report.players.stoppedAtRepeat = true;
            break;
        }
    }
    if (report.players.unreadTextLine == 0)
        report.players.unreadTextLine = reader.firstTextLineAhead();
    if (highestRead > 0)
        data.highestPlayerNumber = static_cast<i16>(highestRead);
}

void loadTeams(const QByteArray& bytes, GameData& data, LoadReport& report) {
    LineReader reader(bytes);
    int teamsRead = 0;
    std::array<QByteArrayView, 10> head;
    for (;;) {
        const qsizetype recordLine = reader.lineNumber() + 1;
        int headLines = 0;
        while (headLines < 10 && reader.next(head[headLines]))
            ++headLines;
        // A record without its first ten lines is ignored, and the end marker ends the file: any
        // text among those lines is not taken.
        const bool endMarker = headLines == 10 && head[9].isEmpty();
        if (headLines < 10 || endMarker) {
            for (int i = 0; i < std::min(headLines, 9) && report.teams.unreadTextLine == 0; ++i) {
                if (!isBlank(head[i]))
                    report.teams.unreadTextLine = recordLine + i;
            }
        }
        if (headLines < 10)
            break;
        if (endMarker) {
            report.teams.endMarkerFound = true;
            if (TeamRecord* blank = data.teams.find(teamsRead + 1)) {
                *blank = TeamRecord{};
                blank->number = static_cast<i16>(teamsRead + 1);
            }
            break;
        }
        QByteArrayView line;
        if (teamsRead == TeamTable::kSize) {
            report.teamsNotStored.append(
                {recordLine, QString::number(teamsRead + 1 + report.teamsNotStored.size())});
            for (int i = 0; i < kSquadSlots && reader.next(line); ++i) {
            }
            continue;
        }
        ++teamsRead;
        TeamRecord& team = *data.teams.find(teamsRead);
        readText(head[1], team.name);
        readText(head[2], team.abbreviation);
        readNumber(head[3], team.homeCountry);
        readNumber(head[4], team.reputation);
        readNumber(head[5], team.wealth);
        readNumber(head[6], team.support);
        team.number = static_cast<i16>(teamsRead);
        for (int slot = 0; slot < kSquadSlots && readNextNumber(reader, team.squad[slot]); ++slot) {
        }
    }
    if (report.teams.unreadTextLine == 0)
        report.teams.unreadTextLine = reader.firstTextLineAhead();
    data.teamCounter = static_cast<i16>(teamsRead + 2);
}

// The whole file, never more than kGameFileSizeLimit bytes of it; nullopt with the reason in the
// report when it cannot be read or is larger.
std::optional<QByteArray> readGameFile(const QString& path, LoadReport::File& report,
                                       FileStamp& stamp) {
    FileRead read = readRegularFile(path, kGameFileSizeLimit);
    switch (read.problem) {
    case FileRead::Problem::None:
        stamp = FileStamp{read.identity, read.bytes};
        return std::move(read.bytes);
    case FileRead::Problem::Missing:
        report.missing = true;
        break;
    case FileRead::Problem::TooLarge:
        read.error = QStringLiteral("it is ") + gameFileTooLargeReason(read.size);
        break;
    case FileRead::Problem::NotAFile:
    case FileRead::Problem::Unreadable:
        break;
    }
    report.openError = read.error;
    return std::nullopt;
}

} // namespace

LoadReport loadGameFromBytes(GameData& data, const QByteArray& playersBytes,
                             const QByteArray& teamsBytes) {
    LoadReport report;
    report.players.opened = true;
    report.teams.opened = true;
    loadPlayers(withoutByteOrderMark(playersBytes), data, report);
    loadTeams(withoutByteOrderMark(teamsBytes), data, report);
    return report;
}

LoadReport LoadGameFiles(GameData& data, FilesRead* read) {
    LoadReport report;
    FilesRead stamps;
    const std::optional<QByteArray> players =
        readGameFile(data.playersFilePath, report.players, stamps.players);
    const std::optional<QByteArray> teams =
        readGameFile(data.teamsFilePath, report.teams, stamps.teams);
    report.players.opened = players.has_value();
    report.teams.opened = teams.has_value();
    if (read)
        *read = stamps;
    // Both or neither: teams of one folder beside players of another would not belong together.
    if (!players || !teams)
        return report;
    return loadGameFromBytes(data, *players, *teams);
}

} // namespace quilbo
