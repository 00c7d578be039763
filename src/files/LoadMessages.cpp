/*
 * Turns what a load recorded about itself into English text for the user; it reads no files and
 * changes no game data. A load that read nothing gets one joined message, a load that left
 * something out gets a warning with optional details, and the question before a save gets one line
 * per file. The functions share no state and can be called in any order. Small helpers for counts,
 * lists joined with "and" and shortened lists keep the wording uniform, and each fragment is
 * phrased to fit into the sentence around it.
 */
#include "LoadMessages.h"

#include "GameFiles.h"

#include <QDir>
#include <QLocale>
#include <algorithm>

namespace quilbo {
namespace {

// Only a count of exactly 1 takes the singular, so zero reads "0 players".
QString countOf(qsizetype count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// "a", "a and b", "a, b and c".
QString joinedWithAnd(QStringList items) {
    // takeLast() below needs a non-empty list, so an empty one has to leave here.
    if (items.isEmpty())
        return {};
    const QString last = items.takeLast();
    // The last item is already out of the list: a single item comes back alone, without "and", and
    // with a, b, c the commas join only a and b.
    return items.isEmpty() ? last
                           : items.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// The first kWarningListLength numbers, then "and N more"; `cut` tells whether some were left out.
QString shortList(const QList<LoadReport::Record>& records, bool& cut) {
    QStringList numbers;
    for (qsizetype i = 0; i < std::min<qsizetype>(records.size(), kWarningListLength); ++i)
        numbers << records[i].number;
    // With 23 records the list holds 20 numbers and then "3 more", which joinedWithAnd() turns
    // into "... and 3 more"; exactly 20 records are shown in full. The flag is only ever set here,
    // never cleared, so one variable can gather the answer over several calls.
    if (records.size() > kWarningListLength) {
        cut = true;
        numbers << QStringLiteral("%1 more").arg(records.size() - kWarningListLength);
    }
    return joinedWithAnd(numbers);
}

// `what` must hold a %1 for the record's number. It is filled in before it goes into the line.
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

QString missingGameFilesMessage(const QString& directory) {
    return QStringLiteral("teams.dat and players.dat not found in %1.")
        .arg(QDir::toNativeSeparators(directory));
}

QString gameNotReadMessage(const LoadReport& report, const QString& namedDirectory) {
    // A failed recovery outranks the state of the files: its note is the whole explanation, and
    // the file reports are not looked at.
    if (report.recoveryFailed)
        return report.recoveryNote + QStringLiteral(" Nothing was read.");
    QStringList sentences;
    bool missing = false;
    // The pairs hold pointers, so neither the names nor the reports are copied for the loop.
    for (const auto& [file, fileReport] : {std::pair{&kPlayersFileName, &report.players},
                                           std::pair{&kTeamsFileName, &report.teams}}) {
        if (fileReport->opened)
            continue;
        // A missing file gets no sentence of its own; the shared one is added after the loop, so
        // it appears once even when both are missing.
        if (fileReport->missing)
            missing = true;
        else
            sentences
                << QStringLiteral("%1 could not be read: %2.").arg(*file, fileReport->openError);
    }
    const QString missingFiles = namedDirectory.isEmpty() ? missingGameFilesMessage()
                                                          : missingGameFilesMessage(namedDirectory);
    // No read error to tell of: the plain message is returned by itself, without the closing
    // sentence.
    if (sentences.isEmpty())
        return missingFiles;
    if (missing)
        sentences << missingFiles;
    if (!report.recoveryNote.isEmpty())
        sentences.prepend(report.recoveryNote);
    sentences << QStringLiteral("Nothing was read from either file.");
    return sentences.join(u' ');
}

// The result is a clause without capital or full stop, since loadWarning() puts it after a colon
// and ends the sentence itself. It describes where the reading of each file stops, so it has to
// change together with those rules. Any name other than teams.dat gets the reasons for
// players.dat.
QString whyTextWasNotRead(const QString& fileName) {
    if (fileName == kTeamsFileName)
        return QStringLiteral("reading ends at the end marker (a record whose tenth line is "
                              "empty), and a record cut short within its first ten lines is not "
                              "read");
    return QStringLiteral("reading ends at the end marker, at a record number that is not a "
                          "number, or at a record that repeats the one before it");
}

LoadWarning loadWarning(const LoadReport& report) {
    LoadWarning warning;
    QStringList paragraphs;
    // Shared by all the shortList() calls below: one shortened list is enough to call for the
    // details.
    bool cut = false;
    if (!report.recoveryNote.isEmpty())
        paragraphs << report.recoveryNote;
    QStringList counts;
    if (!report.playersNotStored.isEmpty())
        counts << countOf(report.playersNotStored.size(), "player", "players");
    if (!report.teamsNotStored.isEmpty())
        counts << countOf(report.teamsNotStored.size(), "team", "teams");
    if (!counts.isEmpty()) {
        // Built in the same order as the counts. With player 2001 and teams 501 and 502 left out,
        // the counts read "1 player and 2 teams" and the places "in players.dat the record
        // numbered 2001, in teams.dat teams 501 and 502".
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
        // Zero means that no text was left unread.
        if (fileReport->unreadTextLine > 0)
            paragraphs << QStringLiteral("%1 holds text from line %2 on that was not read: %3.")
                              .arg(*file)
                              .arg(fileReport->unreadTextLine)
                              .arg(whyTextWasNotRead(*file));
    }
    // Comes last because "all of this" points back to the paragraphs above.
    if (report.leftSomethingOut())
        paragraphs << QStringLiteral("Saving would drop all of this; before it writes the files, "
                                     "the save asks whether to go on.");
    warning.text = paragraphs.join(QStringLiteral("\n\n"));
    // Once any list was shortened, the details give all three in full, including those the text
    // already showed whole. They run list by list, so the line numbers of players.dat can start
    // again at the second list.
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

// Each file gathers its fragments first and gets a line only if there are some, so an empty result
// means there is nothing to ask the user about.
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
    // One number gives "1 number read twice lost its earlier record", two give "2 numbers read
    // twice lost their earlier records".
    if (!report.playersReadTwice.isEmpty())
        players << QStringLiteral("%1 read twice lost %2 earlier %3")
                       .arg(countOf(report.playersReadTwice.size(), "number", "numbers"),
                            QLatin1String(report.playersReadTwice.size() == 1 ? "its" : "their"),
                            QLatin1String(report.playersReadTwice.size() == 1 ? "record"
                                                                              : "records"));
    // The figure is the highest player number, not a count of filled records; a negative value is
    // raised to 0 so that the text reads "0 players".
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

// The C locale keeps the figures the same whatever the user's language settings. The traditional
// format counts in steps of 1024, so 3145728 bytes reads "3.0 MB". The exact byte count stands
// beside it because rounding can make a size just over the limit look equal to it.
QString gameFileTooLargeReason(qint64 size) {
    const QLocale c = QLocale::c();
    return QStringLiteral("%1 bytes (%2), more than a game file can be (at most %3; a full game "
                          "is about 250 KB)")
        .arg(size)
        .arg(c.formattedDataSize(size, 1, QLocale::DataSizeTraditionalFormat),
             c.formattedDataSize(kGameFileSizeLimit, 0, QLocale::DataSizeTraditionalFormat));
}

} // namespace quilbo
