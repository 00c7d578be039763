#include "GameFiles.h"

#include "Windows1252.h"
#include "model/Fields.h"
#include "model/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace quilbo {
namespace {

// ---------------------------------------------------------------------------------------------
// Reading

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

// The whole file, or nullopt with the reason when it cannot be read.
std::optional<QByteArray> readWholeFile(const QString& path, QString& error) {
    if (QFileInfo(path).isDir()) {
        error = QStringLiteral("%1 is a folder, not a file").arg(QDir::toNativeSeparators(path));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

void loadPlayers(const QByteArray& bytes, GameData& data, LoadReport& report) {
    LineReader reader(bytes);
    std::vector<bool> seen(PlayerTable::kSize, false);
    std::optional<i16> previous;
    bool previousKnown = false;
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
        const bool repeatsPrevious = previousKnown && number && previous == number;
        previous = number;
        previousKnown = true;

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

// ---------------------------------------------------------------------------------------------
// Writing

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
    void number(int value) {
        char* at = std::to_chars(at_, at_ + kNumberLine, value).ptr;
        at_ = lineEnd(at);
    }
    void constant(std::string_view text) {
        std::memcpy(at_, text.data(), text.size());
        at_ = lineEnd(at_ + text.size());
    }
    // false when the text cannot be written as one line of the file. A carriage return inside a
    // name is kept: the "#" marker always stands between it and the line end, so it reads back.
    bool text(const QString& text) {
        char* at = at_;
        if (!encodeWindows1252To(text, at) || std::memchr(at, '\n', std::size_t(text.size())))
            return false;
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

// ---------------------------------------------------------------------------------------------
// Saving

struct PendingFile {
    QString path;
    QString fileName;
    std::unique_ptr<QSaveFile> file;
};

QString folderOf(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

bool syncToDisk(QFileDevice& file) {
#ifdef Q_OS_WIN
    return ::_commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// Empty when the file was written and synced; otherwise the reason, for the user.
QString writeBeside(PendingFile& pending, const QByteArray& bytes, const SaveOptions& options) {
    const QFileInfo target(pending.path);
    if (!target.absoluteDir().exists())
        return QStringLiteral("the folder %1 does not exist").arg(folderOf(pending.path));
    if (target.isDir())
        return QStringLiteral("%1 is a folder, not a file")
            .arg(QDir::toNativeSeparators(target.absoluteFilePath()));

    pending.file = std::make_unique<QSaveFile>(pending.path);
    QSaveFile& file = *pending.file;
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("a new file could not be created in the folder %1 (%2)")
            .arg(folderOf(pending.path), file.errorString());

    const qint64 written = options.write ? options.write(file, bytes) : file.write(bytes);
    if (written != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return QStringLiteral("it could not be written completely; the disk may be full");
    }
    if (!syncToDisk(file)) {
        file.cancelWriting();
        return QStringLiteral("it could not be stored safely on the disk");
    }
    return {};
}

SaveResult failure(const QString& fileName, const QString& reason, bool originalsUnchanged) {
    SaveResult result;
    result.failedFile = fileName;
    result.originalsUnchanged = originalsUnchanged;
    result.message = QStringLiteral("%1 could not be saved: %2.").arg(fileName, reason);
    result.message += originalsUnchanged
                          ? QStringLiteral(" The files on disk were left unchanged.")
                          : QStringLiteral(" players.dat was already replaced, so the two files on "
                                           "disk no longer belong together; save again.");
    return result;
}

} // namespace

LoadReport loadGameFromBytes(GameData& data, const QByteArray& playersBytes,
                             const QByteArray& teamsBytes) {
    LoadReport report;
    report.players.opened = true;
    report.teams.opened = true;
    loadPlayers(playersBytes, data, report);
    loadTeams(teamsBytes, data, report);
    return report;
}

QString missingGameFilesMessage() {
    return QStringLiteral("teams.dat and players.dat not found in current directory.");
}

QString loadWarningMessage(const LoadReport& report) {
    const auto countOf = [](qsizetype count, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
    };
    QStringList parts;
    if (!report.playersNotStored.isEmpty())
        parts << countOf(report.playersNotStored.size(), "player", "players");
    if (!report.teamsNotStored.isEmpty())
        parts << countOf(report.teamsNotStored.size(), "team", "teams");
    QStringList paragraphs;
    if (!parts.isEmpty())
        paragraphs << QStringLiteral("The game files hold %1 that the editor cannot keep: players "
                                     "are numbered 1 to 2000 and teams 1 to 500. They were left "
                                     "out and saving will not keep them.")
                          .arg(parts.join(QStringLiteral(" and ")));
    if (!report.playersReadTwice.isEmpty()) {
        QStringList numbers;
        for (const LoadReport::Record& record : report.playersReadTwice)
            numbers << record.number;
        paragraphs << QStringLiteral("players.dat gives the player %1 %2 more than once; the later "
                                     "record replaced the earlier, which saving will not keep.")
                          .arg(QLatin1String(numbers.size() == 1 ? "number" : "numbers"),
                               numbers.join(QStringLiteral(", ")));
    }
    for (const auto& [file, fileReport] :
         {std::pair{"players.dat", &report.players}, std::pair{"teams.dat", &report.teams}}) {
        if (fileReport->unreadTextLine > 0)
            paragraphs << QStringLiteral("%1 holds text from line %2 on that was not read: "
                                         "reading ends at the end marker, at a record number "
                                         "that is not a number, or at a record that repeats the "
                                         "one before it. Saving will not keep that text.")
                              .arg(QLatin1String(file))
                              .arg(fileReport->unreadTextLine);
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

LoadReport LoadGameFiles(GameData& data) {
    LoadReport report;
    const std::optional<QByteArray> players =
        readWholeFile(data.playersFilePath, report.players.openError);
    const std::optional<QByteArray> teams =
        readWholeFile(data.teamsFilePath, report.teams.openError);
    report.players.opened = players.has_value();
    report.teams.opened = teams.has_value();
    // Both or neither: teams of one folder beside players of another would not belong together.
    if (!players || !teams)
        return report;
    return loadGameFromBytes(data, *players, *teams);
}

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

SaveResult SaveGameFiles(const GameData& data, const SaveOptions& options) {
    const FileBytes players = playersFileBytes(data);
    if (!players.error.isEmpty())
        return failure(QStringLiteral("players.dat"), players.error, true);
    const FileBytes teams = teamsFileBytes(data);
    if (!teams.error.isEmpty())
        return failure(QStringLiteral("teams.dat"), teams.error, true);

    PendingFile pending[2] = {{data.playersFilePath, QStringLiteral("players.dat"), {}},
                              {data.teamsFilePath, QStringLiteral("teams.dat"), {}}};
    const QByteArray* contents[2] = {&players.bytes, &teams.bytes};
    for (int i = 0; i < 2; ++i) {
        const QString reason = writeBeside(pending[i], *contents[i], options);
        if (!reason.isEmpty()) {
            for (PendingFile& other : pending) {
                if (other.file)
                    other.file->cancelWriting();
            }
            return failure(pending[i].fileName, reason, true);
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (!pending[i].file->commit()) {
            const QString reason = QStringLiteral("the old file could not be replaced (%1)")
                                       .arg(pending[i].file->errorString());
            if (i == 0)
                pending[1].file->cancelWriting();
            return failure(pending[i].fileName, reason, i == 0);
        }
    }
    SaveResult result;
    result.ok = true;
    return result;
}

} // namespace quilbo
