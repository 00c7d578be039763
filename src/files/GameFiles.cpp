/*
 * Turns the bytes of players.dat and teams.dat into the tables of a GameData and back, and words
 * the messages about what a load did not take. LoadGameFiles fetches both files whole, then
 * loadGameFromBytes walks each with a LineReader, storing records and noting in one LoadReport
 * what was left out. That report is returned, not stored in the GameData, while whatSavingDrops
 * looks for it in data.loadReport, so the caller has to put it there. playersFileBytes and
 * teamsFileBytes go the other way through a LineWriter, whose storage they must size first.
 * Readers and writers share one layout, line for line, so a change to one needs the same change in
 * the other.
 */
#include "GameFiles.h"

#include "Windows1252.h"
#include "model/Fields.h"
#include "model/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace quilbo {
namespace {

// ---------------------------------------------------------------------------------------------
// Reading

bool isBlank(QByteArrayView line) {
    // A carriage return counts as blank because LineReader leaves it on a last line that has no
    // line feed after it. An empty line is blank too.
    for (char c : line) {
        if (c != ' ' && c != '\t' && c != '\r')
            return false;
    }
    return true;
}

// Lines of a file held in memory; accepts CR LF and a bare LF.
class LineReader {
public:
    // Holds only pointers into the bytes, and the lines it hands out are views of them, so the
    // array must outlive the reader and all its lines.
    explicit LineReader(const QByteArray& bytes)
        : at_(bytes.constData()), end_(bytes.constData() + bytes.size()) {}

    bool next(QByteArrayView& line) {
        // A line feed at the very end of the file does not start another, empty line: "a\nb\n"
        // gives two lines, the same as "a\nb".
        if (at_ >= end_)
            return false;
        const char* begin = at_;
        const auto* lineFeed = static_cast<const char*>(std::memchr(begin, '\n', end_ - begin));
        qsizetype length = (lineFeed ? lineFeed : end_) - begin;
        at_ = lineFeed ? lineFeed + 1 : end_;
        // The carriage return is dropped only as part of CR LF. One that ends the file without a
        // line feed stays in the line.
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
        // The short cut counts only when a line end or the end of the file follows the digits
        // directly. With "12\r\n" the cursor moves four bytes on; with "12 x" there is no valid
        // next position, so nothing has been consumed and the general path below reads the line
        // from its start.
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
        // Cannot fail here, since at_ was found to be before end_ above.
        next(line);
        value = readFileNumberAsInt(line);
        return true;
    }
    // The number of lines read so far, which is also the 1-based number of the line last returned.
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

// A number marked out of range leaves the field with the value it had before the load, instead of
// a value cut down to 16 bits.
void storeNumber(int value, i16& field) {
    if (value != kFileNumberOutOfRange)
        field = static_cast<i16>(value);
}

void readNumber(QByteArrayView line, i16& field) {
    storeNumber(readFileNumberAsInt(line), field);
}

// false at the end of the file.
bool readNextNumber(LineReader& reader, i16& field) {
    // The return value tells only whether there was a line. A line whose number is out of range
    // still gives true, so the fields after it stay in step with their lines.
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
    // For a line of spaces only, the first loop brings begin up to end, and the result is an empty
    // view.
    return bytes.sliced(begin, end - begin);
}

// The C locale keeps the digits and the decimal point the same whatever the user's locale. The
// traditional format counts in steps of 1024, so 20000000 bytes are shown as 19.1 MB.
QString tooLargeReason(qint64 size) {
    const QLocale c = QLocale::c();
    return QStringLiteral("it is %1 bytes (%2), more than a game file can be (at most %3; a full "
                          "game is about 250 KB)")
        .arg(size)
        .arg(c.formattedDataSize(size, 1, QLocale::DataSizeTraditionalFormat),
             c.formattedDataSize(kGameFileSizeLimit, 0, QLocale::DataSizeTraditionalFormat));
}

// The whole file, never more than kGameFileSizeLimit bytes of it; nullopt with the reason in the
// report when it cannot be read or is larger.
std::optional<QByteArray> readGameFile(const QString& path, LoadReport::File& report) {
    const QFileInfo info(path);
    // exists() follows links, so a link whose target is gone is let through here, and the failing
    // open below gives the reason.
    if (!info.exists() && !info.isSymLink()) {
        report.missing = true;
        report.openError =
            QStringLiteral("there is no file %1").arg(QDir::toNativeSeparators(path));
        return std::nullopt;
    }
    if (info.isDir()) {
        report.openError =
            QStringLiteral("%1 is a folder, not a file").arg(QDir::toNativeSeparators(path));
        return std::nullopt;
    }
    // Refuses a large file before anything is read. The check is repeated after reading because
    // the file can grow in between.
    if (info.size() > kGameFileSizeLimit) {
        report.openError = tooLargeReason(info.size());
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Catches a file that went away between the check above and the open: it is reported as
        // missing, not as unreadable.
        report.missing = file.error() == QFileDevice::OpenError && !QFileInfo::exists(path);
        report.openError = file.errorString();
        return std::nullopt;
    }
    // The size taken above, and one byte more to tell a file that grew since; a grown file is read
    // on up to one byte past the limit, never further. Reading for the limit at once would set
    // aside 16 MB for every file.
    QByteArray bytes = file.read(info.size() + 1);
    // With a size of 100, 101 bytes were asked for. Getting 100 means the file is complete;
    // getting 101 means it grew, and the rest is read up to the limit plus one byte. That extra
    // byte is what makes the size test below fail for a file that is too large.
    if (bytes.size() > info.size() && file.error() == QFileDevice::NoError)
        bytes += file.read(kGameFileSizeLimit + 1 - bytes.size());
    if (file.error() != QFileDevice::NoError) {
        report.openError = file.errorString();
        return std::nullopt;
    }
    if (bytes.size() > kGameFileSizeLimit) {
        // Takes the larger of the two sizes, so the message does not name a size below what was in
        // fact read.
        report.openError = tooLargeReason(std::max(file.size(), qint64(bytes.size())));
        return std::nullopt;
    }
    return bytes;
}

// The bytes after a UTF-8 byte-order mark, which some text editors put at the start of a file.
QByteArray withoutByteOrderMark(const QByteArray& bytes) {
    // Left in place, the mark would stand before the first line's own text and become part of what
    // is parsed there.
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

// Reads record after record into the slot named by the record's own number, so the order in the
// file does not matter. Fields that a record lacks or gives out of range keep what the table held,
// which is why the table should be fresh. Reading stops at a number that reads as 0, after a
// record that repeats the one before it, or at the end of the bytes.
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
            // A marker line that is not blank, such as "0", holds text itself, so the unread text
            // is reported from this very line and not from the first text after it.
            if (!isBlank(line))
                report.players.unreadTextLine = recordLine;
            break;
        }
        // Compares with the record directly before only: 7, 7 is a repeat, while 7, 8, 7 is not
        // and is merely noted as read twice. previous is set before the range check, so a record
        // that is left out still separates its neighbours.
        const bool repeatsPrevious = number && previous == number;
        previous = number;

        if (!number || *number < 1 || *number > PlayerTable::kHighestNumber) {
            // The number is kept as the file spells it, since it may not fit an i16. The rest of
            // the record is then skipped, so that the next line read is again a record number.
            report.playersNotStored.append({recordLine, QString::fromLatin1(line.trimmed())});
            for (int i = 1; i < kPlayerRecordLines && reader.next(line); ++i) {
            }
            continue;
        }
        const int n = *number;
        // Only noted here. The record is then stored over the earlier one, so the later one wins.
        if (seen[n])
            report.playersReadTwice.append({recordLine, QString::number(n)});
        seen[n] = true;
        highestRead = std::max(highestRead, n);

        PlayerRecord& player = *data.players.find(n);
        player.number = static_cast<i16>(n);
        // Each step goes on only if its line exists. A record cut short by the end of the file
        // keeps the fields read so far, and the outer loop then ends by itself.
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
        // Tested only after the record was stored, so the repeated record still replaces the first
        // one; it is what follows that goes unread.
        if (repeatsPrevious) {
            report.players.stoppedAtRepeat = true;
            break;
        }
    }
    // Text found at the end marker comes earlier in the file, so it is not overwritten by text
    // further on.
    if (report.players.unreadTextLine == 0)
        report.players.unreadTextLine = reader.firstTextLineAhead();
    // The highest number stored, not the count: records 3, 12 and 5 give 12. With no record stored
    // the value stays as it was.
    if (highestRead > 0)
        data.highestPlayerNumber = static_cast<i16>(highestRead);
}

// Reads teams by position: the first record becomes team 1, and the number written on its eighth
// line is not looked at. Each record is taken as a head of ten lines, which decides whether it is
// a team, followed by its squad lines.
void loadTeams(const QByteArray& bytes, GameData& data, LoadReport& report) {
    LineReader reader(bytes);
    int teamsRead = 0;
    std::array<QByteArrayView, 10> head;
    for (;;) {
        // The line reader counts lines already read, so one more is the line where this record
        // starts.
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
            // Clears the slot after the last team, if the table has one, so that it holds nothing
            // but its number.
            if (TeamRecord* blank = data.teams.find(teamsRead + 1)) {
                *blank = TeamRecord{};
                blank->number = static_cast<i16>(teamsRead + 1);
            }
            break;
        }
        QByteArrayView line;
        if (teamsRead == TeamTable::kSize) {
            // teamsRead stands still once the table is full, so the length of the list gives the
            // number: after 500 teams the first one left out is 501, the next 502. Its squad lines
            // must be skipped too, or they would be taken for the head of the next record.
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
    // Two more than the teams read: 3 teams give 5, and a file without teams gives 2.
    data.teamCounter = static_cast<i16>(teamsRead + 2);
}

// ---------------------------------------------------------------------------------------------
// Writing

// Builds a file's bytes through a raw cursor into storage sized beforehand: a QByteArray append
// costs more per call than the few bytes that most lines hold.
class LineWriter {
public:
    // The six characters of the longest i16 and CR LF. A wider number would overrun this share of
    // the storage.
    static constexpr qsizetype kNumberLine = 8;    // "-32768" and the line end
    static constexpr qsizetype kTextLineExtra = 3; // "#" and the line end

    // The capacity must cover everything that will be written, because no write checks for room.
    // The storage starts uninitialized, and take() cuts off the part that was not used.
    explicit LineWriter(qsizetype capacity)
        : bytes_(capacity, Qt::Uninitialized), at_(bytes_.data()) {}

    // Each write works on a local cursor: stores through a char pointer could change a member,
    // so a member cursor would be reloaded after every byte.
    // Most numbers of a game are below 100: those are written without the general conversion.
    void number(int value) {
        char* at = at_;
        if (value >= 0 && value < 10) {
            *at++ = char('0' + value);
        } else if (value >= 10 && value < 100) {
            at[0] = char('0' + value / 10);
            at[1] = char('0' + value % 10);
            at += 2;
        } else {
            at = std::to_chars(at, at + kNumberLine, value).ptr;
        }
        at_ = lineEnd(at);
    }
    void constant(std::string_view text) {
        // The callers count a constant as a number line in their capacity, so the text may be at
        // most six characters long.
        std::memcpy(at_, text.data(), text.size());
        at_ = lineEnd(at_ + text.size());
    }
    // false when the text cannot be written as one line of the file. A carriage return inside a
    // name is kept: the "#" marker always stands between it and the line end, so it reads back.
    bool text(const QString& text) {
        char* at = at_;
        // The encoded text takes one byte for each QChar, which is what the callers' capacity and
        // the step below rely on. On failure at_ has not moved, and both callers give up the whole
        // file.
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
        // Ends the writer's use: the storage is handed over, and at_ would still point into it.
        bytes_.truncate(at_ - bytes_.constData());
        return std::move(bytes_);
    }

private:
    static char* lineEnd(char* at) {
        std::memcpy(at, "\r\n", 2);
        return at + 2;
    }

    // Must be declared before at_, which is initialized from its data.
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

// Fills data without clearing it first, so it should hold fresh tables. Both files count as
// opened, since their bytes are at hand.
LoadReport loadGameFromBytes(GameData& data, const QByteArray& playersBytes,
                             const QByteArray& teamsBytes) {
    LoadReport report;
    report.players.opened = true;
    report.teams.opened = true;
    loadPlayers(withoutByteOrderMark(playersBytes), data, report);
    loadTeams(withoutByteOrderMark(teamsBytes), data, report);
    return report;
}

namespace {

QString countOf(qsizetype count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// "a", "a and b", "a, b and c".
QString joinedWithAnd(QStringList items) {
    if (items.isEmpty())
        return {};
    const QString last = items.takeLast();
    return items.isEmpty() ? last
                           : items.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// The first kWarningListLength numbers, then "and N more"; `cut` tells whether some were left out.
QString shortList(const QList<LoadReport::Record>& records, bool& cut) {
    QStringList numbers;
    for (qsizetype i = 0; i < std::min<qsizetype>(records.size(), kWarningListLength); ++i)
        numbers << records[i].number;
    if (records.size() > kWarningListLength) {
        // Only ever set to true, so one flag can be passed through several lists and tells whether
        // any of them was shortened. The remainder is joined like a number: "..., 2100 and 3
        // more".
        cut = true;
        numbers << QStringLiteral("%1 more").arg(records.size() - kWarningListLength);
    }
    return joinedWithAnd(numbers);
}

void addDetailLines(QStringList& lines, const QString& file,
                    const QList<LoadReport::Record>& records, const QString& what) {
    for (const LoadReport::Record& record : records)
        lines << QStringLiteral("%1, line %2: %3")
                     .arg(file)
                     .arg(record.line)
                     .arg(what.arg(record.number));
}

} // namespace

QString missingGameFilesMessage() {
    return QStringLiteral("teams.dat and players.dat not found in current directory.");
}

QString gameNotReadMessage(const LoadReport& report) {
    // A failed recovery explains by itself why nothing was read, so the state of the two files is
    // not looked at.
    if (report.recoveryFailed)
        return report.recoveryNote + QStringLiteral(" Nothing was read.");
    QStringList sentences;
    bool missing = false;
    // A missing file adds no sentence of its own, as the shared message names both files. If
    // players.dat cannot be opened and teams.dat is absent, the text gives the reason for the
    // first, then the shared message, then the closing sentence.
    for (const auto& [file, fileReport] : {std::pair{&kPlayersFileName, &report.players},
                                           std::pair{&kTeamsFileName, &report.teams}}) {
        if (fileReport->opened)
            continue;
        if (fileReport->missing)
            missing = true;
        else
            sentences
                << QStringLiteral("%1 could not be read: %2.").arg(*file, fileReport->openError);
    }
    if (sentences.isEmpty())
        return missingGameFilesMessage();
    if (missing)
        sentences << missingGameFilesMessage();
    if (!report.recoveryNote.isEmpty())
        sentences.prepend(report.recoveryNote);
    sentences << QStringLiteral("Nothing was read from either file.");
    return sentences.join(u' ');
}

QString whyTextWasNotRead(const QString& fileName) {
    if (fileName == kTeamsFileName)
        return QStringLiteral("reading ends at the end marker (a record whose tenth line is "
                              "empty), and a record cut short within its first ten lines is not "
                              "read");
    return QStringLiteral("reading ends at the end marker, at a record number that is not a "
                          "number, or at a record that repeats the one before it");
}

// Builds one paragraph for each kind of finding and leaves the text empty when there is none.
// shortList sets `cut` along the way, so the details can be decided only after all the lists were
// worded.
LoadWarning loadWarning(const LoadReport& report) {
    LoadWarning warning;
    QStringList paragraphs;
    bool cut = false;
    if (!report.recoveryNote.isEmpty())
        paragraphs << report.recoveryNote;
    QStringList counts;
    if (!report.playersNotStored.isEmpty())
        counts << countOf(report.playersNotStored.size(), "player", "players");
    if (!report.teamsNotStored.isEmpty())
        counts << countOf(report.teamsNotStored.size(), "team", "teams");
    if (!counts.isEmpty()) {
        QStringList where;
        if (!report.playersNotStored.isEmpty())
            where << QStringLiteral("in players.dat the %1 %2")
                         .arg(QLatin1String(report.playersNotStored.size() == 1
                                                ? "record numbered"
                                                : "records numbered"),
                              shortList(report.playersNotStored, cut));
        if (!report.teamsNotStored.isEmpty())
            where << QStringLiteral("in teams.dat %1 %2")
                         .arg(QLatin1String(report.teamsNotStored.size() == 1 ? "team" : "teams"),
                              shortList(report.teamsNotStored, cut));
        paragraphs << QStringLiteral("The game files hold %1 that the editor cannot keep: players "
                                     "are numbered 1 to 2000 and teams 1 to 500. They were left "
                                     "out: %2.")
                          .arg(counts.join(QStringLiteral(" and ")),
                               where.join(QStringLiteral(", ")));
    }
    if (!report.playersReadTwice.isEmpty())
        paragraphs << QStringLiteral("players.dat gives %1 more than once: %2; the later record "
                                     "replaced the earlier one.")
                          .arg(countOf(report.playersReadTwice.size(), "player number",
                                       "player numbers"),
                               shortList(report.playersReadTwice, cut));
    for (const auto& [file, fileReport] : {std::pair{&kPlayersFileName, &report.players},
                                           std::pair{&kTeamsFileName, &report.teams}}) {
        if (fileReport->unreadTextLine > 0)
            paragraphs << QStringLiteral("%1 holds text from line %2 on that was not read: %3.")
                              .arg(*file)
                              .arg(fileReport->unreadTextLine)
                              .arg(whyTextWasNotRead(*file));
    }
    if (report.leftSomethingOut())
        paragraphs << QStringLiteral("Saving would drop all of this; before it writes the files, "
                                     "the save asks whether to go on.");
    warning.text = paragraphs.join(QStringLiteral("\n\n"));
    // Details are given only when a list in the text was shortened. They then name every record of
    // all three lists with its line, including lists that were short enough.
    if (cut) {
        QStringList lines;
        addDetailLines(lines, kPlayersFileName, report.playersNotStored,
                       QStringLiteral("the record numbered %1 was left out"));
        addDetailLines(
            lines, kPlayersFileName, report.playersReadTwice,
            QStringLiteral("player %1 is read again; this record replaced the earlier one"));
        addDetailLines(lines, kTeamsFileName, report.teamsNotStored,
                       QStringLiteral("team %1 was left out"));
        warning.details = lines.join(u'\n');
    }
    return warning;
}

// Gives at most one line for each file, with its findings separated by semicolons, and an empty
// list when nothing would be lost.
QStringList whatSavingDrops(const GameData& data) {
    const LoadReport& report = data.loadReport;
    QStringList lines;
    const auto unread = [](const LoadReport::File& file) {
        return QStringLiteral("the text from line %1 on was not read").arg(file.unreadTextLine);
    };
    QStringList players;
    if (report.players.unreadTextLine > 0)
        players << unread(report.players);
    if (!report.playersNotStored.isEmpty())
        players << QStringLiteral("%1 numbered outside 1 to 2000 %2 left out")
                       .arg(countOf(report.playersNotStored.size(), "record", "records"),
                            QLatin1String(report.playersNotStored.size() == 1 ? "was" : "were"));
    if (!report.playersReadTwice.isEmpty())
        players << QStringLiteral("%1 read twice lost %2 earlier %3")
                       .arg(countOf(report.playersReadTwice.size(), "number", "numbers"),
                            QLatin1String(report.playersReadTwice.size() == 1 ? "its" : "their"),
                            QLatin1String(report.playersReadTwice.size() == 1 ? "record"
                                                                              : "records"));
    // The count is the highest player number, because playersFileBytes writes a record for each
    // number from 1 up to it, gaps included. A negative value counts as 0.
    if (!players.isEmpty())
        lines << QStringLiteral("%1: %2; saving replaces it with %3")
                     .arg(kPlayersFileName, players.join(QStringLiteral("; ")),
                          countOf(std::max<int>(data.highestPlayerNumber, 0), "player", "players"));
    QStringList teams;
    if (report.teams.unreadTextLine > 0)
        teams << unread(report.teams);
    if (!report.teamsNotStored.isEmpty())
        teams << QStringLiteral("%1 beyond the 500th %2 left out")
                     .arg(countOf(report.teamsNotStored.size(), "team", "teams"),
                          QLatin1String(report.teamsNotStored.size() == 1 ? "was" : "were"));
    if (!teams.isEmpty())
        lines << QStringLiteral("%1: %2; saving replaces it with %3")
                     .arg(kTeamsFileName, teams.join(QStringLiteral("; ")),
                          countOf(data.loadedTeamCount(), "team", "teams"));
    return lines;
}

// Both files are read even if the first one fails, so the report can give a reason for each. data
// is changed only when both were read.
LoadReport LoadGameFiles(GameData& data) {
    LoadReport report;
    const std::optional<QByteArray> players = readGameFile(data.playersFilePath, report.players);
    const std::optional<QByteArray> teams = readGameFile(data.teamsFilePath, report.teams);
    report.players.opened = players.has_value();
    report.teams.opened = teams.has_value();
    // Both or neither: teams of one folder beside players of another would not belong together.
    if (!players || !teams)
        return report;
    return loadGameFromBytes(data, *players, *teams);
}

// Writes every number from 1 to the highest, also those the loaded file did not have: players 1
// and 3 give three records. On a name that cannot be written, only the error is set and the bytes
// stay empty.
FileBytes playersFileBytes(const GameData& data) {
    const int last = std::min<int>(data.highestPlayerNumber, PlayerTable::kHighestNumber);
    // Two bytes for each empty line of the end marker.
    qsizetype capacity = 2 * kPlayerRecordLines;
    for (int i = 1; i <= last; ++i) {
        const PlayerRecord& player = *data.players.find(i);
        // The two lines added to the number fields are the record number and the "#" line. Any
        // line added to the loop below must be counted here as well, since the writer does not
        // check for room.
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
    // loadPlayers takes the first of these lines as a record number and ends there.
    out.emptyLines(kPlayerRecordLines);
    result.bytes = out.take();
    return result;
}

FileBytes teamsFileBytes(const GameData& data) {
    const int teams = data.loadedTeamCount();
    qsizetype capacity = 2 * kTeamsEndMarkerLines;
    for (int t = 1; t <= teams; ++t) {
        const TeamRecord& team = *data.teams.find(t);
        // Two lines of the record are texts and are counted apart; the others are all counted as
        // number lines, the "0" constants among them.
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
        // The position is written, not team.number, which matches loadTeams numbering the teams by
        // their order.
        out.number(t);
        out.constant("0");
        out.constant("0");
        for (i16 slot : team.squad)
            out.number(slot);
    }
    // Read back, these lines form a head whose tenth line is empty, which loadTeams takes as the
    // end marker.
    out.emptyLines(kTeamsEndMarkerLines);
    result.bytes = out.take();
    return result;
}

} // namespace quilbo
