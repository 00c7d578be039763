#include "GameFiles.h"

#include "Windows1252.h"
#include "model/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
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

// Lines of a file held in memory; accepts CR LF and a bare LF.
class LineReader {
public:
    explicit LineReader(const QByteArray& bytes) : bytes_(bytes) {}

    bool next(QByteArrayView& line) {
        if (pos_ >= bytes_.size())
            return false;
        const char* begin = bytes_.constData() + pos_;
        const auto* lineFeed =
            static_cast<const char*>(std::memchr(begin, '\n', std::size_t(bytes_.size() - pos_)));
        qsizetype length = lineFeed ? lineFeed - begin : bytes_.size() - pos_;
        pos_ += length + (lineFeed ? 1 : 0);
        if (lineFeed && length > 0 && begin[length - 1] == '\r')
            --length;
        line = QByteArrayView(begin, length);
        ++lineNumber_;
        return true;
    }
    qsizetype lineNumber() const { return lineNumber_; }

private:
    const QByteArray& bytes_;
    qsizetype pos_ = 0;
    qsizetype lineNumber_ = 0;
};

void readNumber(QByteArrayView line, i16& field) {
    if (const std::optional<i16> value = readFileNumber(line))
        field = *value;
}

// A text line ends with the "#" marker (whatever its last character, it is dropped); an empty
// line leaves the field as it was.
void readText(QByteArrayView line, QString& field) {
    if (!line.isEmpty())
        field = decodeWindows1252(line.chopped(1));
}

QString trimSpaces(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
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
                player.forename = trimSpaces(decodeWindows1252(line.chopped(1)));
            if (reader.next(line)) {
                readText(line, player.surname);
                for (i16 PlayerRecord::*field : kPlayerNumberFields) {
                    if (!reader.next(line))
                        break;
                    readNumber(line, player.*field);
                }
            }
        }
        if (repeatsPrevious) {
            report.players.stoppedAtRepeat = true;
            break;
        }
    }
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
        if (headLines < 10)
            break; // a record without its first ten lines is ignored
        if (head[9].isEmpty()) {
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
        for (int slot = 0; slot < kSquadSlots && reader.next(line); ++slot)
            readNumber(line, team.squad[slot]);
    }
    data.teamCounter = static_cast<i16>(teamsRead + 2);
}

// ---------------------------------------------------------------------------------------------
// Writing

void appendNumberLine(QByteArray& out, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
    out.append("\r\n", 2);
}

// false when the text cannot be written as one line of the file. A carriage return inside a
// name is kept: the "#" marker always stands between it and the line end, so it reads back.
bool appendTextLine(QByteArray& out, const QString& text) {
    const std::optional<QByteArray> bytes = encodeWindows1252(text);
    if (!bytes || bytes->contains('\n'))
        return false;
    out.append(*bytes);
    out.append("#\r\n", 3);
    return true;
}

void appendEmptyLines(QByteArray& out, int count) {
    for (int i = 0; i < count; ++i)
        out.append("\r\n", 2);
}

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
    FileBytes result;
    QByteArray& out = result.bytes;
    out.reserve(qsizetype(data.highestPlayerNumber + 1) * 80);
    for (int i = 1; i <= data.highestPlayerNumber; ++i) {
        const PlayerRecord* player = data.players.find(i);
        if (!player)
            break;
        appendNumberLine(out, i);
        out.append("#\r\n", 3);
        if (!appendTextLine(out, player->forename) || !appendTextLine(out, player->surname)) {
            result.error = unwritableText("player", i);
            return result;
        }
        for (i16 PlayerRecord::*field : kPlayerNumberFields)
            appendNumberLine(out, player->*field);
    }
    appendEmptyLines(out, kPlayerRecordLines);
    return result;
}

FileBytes teamsFileBytes(const GameData& data) {
    FileBytes result;
    QByteArray& out = result.bytes;
    const int teams = data.loadedTeamCount();
    out.reserve(qsizetype(teams + 1) * 110);
    for (int t = 1; t <= teams; ++t) {
        const TeamRecord& team = *data.teams.find(t);
        out.append("0\r\n", 3);
        if (!appendTextLine(out, team.name) || !appendTextLine(out, team.abbreviation)) {
            result.error = unwritableText("team", t);
            return result;
        }
        appendNumberLine(out, team.homeCountry);
        appendNumberLine(out, team.reputation);
        appendNumberLine(out, team.wealth);
        appendNumberLine(out, team.support);
        appendNumberLine(out, t);
        out.append("0\r\n0\r\n", 6);
        for (i16 slot : team.squad)
            appendNumberLine(out, slot);
    }
    appendEmptyLines(out, kTeamsEndMarkerLines);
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
