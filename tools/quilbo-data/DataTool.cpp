/*
 * Takes a command line from its raw arguments to an exit code, driven by the command table. One
 * parser learns the options of all commands, then help and version are answered, and only after
 * that are the command's name, the number of its operands and its options checked against its
 * table entry. The first mistake found ends the run through badArguments, so a runner starts only
 * with arguments that passed these checks. The help's list of commands is built from the same
 * table.
 */
#include "DataTool.h"

#include "Commands.h"

#include <QCommandLineParser>
#include <algorithm>
#include <array>

namespace quilbo::datatool {
namespace {

// The command names in this text are written out by hand, unlike the list that follows it, so a
// new command has to be added here as well.
const QString kUsageStart = QStringLiteral(
    "Usage: quilbo-data COMMAND DIR [OPTIONS]\n"
    "Works on players.dat and teams.dat of the QUILBO game directory DIR, reading them\n"
    "as the editor does: check, export, import, resave, diff, apply, merge, batch.\n"
    "\n"
    "Commands:\n");

// The exit statuses told here are those of ExitCode and have to change along with it.
const QString kUsageEnd = QStringLiteral(
    "\n"
    "Every command first finishes or clears a save of DIR that was interrupted, and says so.\n"
    "Commands that write hold the folder's save lock from their load to their write.\n"
    "\n"
    "Options:\n"
    "  -h, --help      Show this help.\n"
    "  -v, --version   Show the version.\n"
    "\n"
    "Exit status: 0 done and clean, 1 done with findings, 2 nothing done (bad arguments, or a\n"
    "file that could not be read or written).\n");

// "'quilbo-data import --help' (diff, apply) tells more of these three."
QString ownHelpsLine() {
    QStringList named;
    for (const Command& command : commands()) {
        if (command.help)
            named.append(QLatin1String(command.name));
    }
    if (named.isEmpty())
        return {};
    static constexpr std::array<const char*, 9> kCounts = {"two",   "three", "four", "five", "six",
                                                           "seven", "eight", "nine", "ten"};
    // Counted before takeFirst shortens the list, so the number includes the command named in the
    // example.
    const qsizetype count = named.size();
    QString line = QStringLiteral("  'quilbo-data %1 --help' ").arg(named.takeFirst());
    if (named.isEmpty())
        return line + QStringLiteral("tells more of it.\n");
    // The words start at two, since a single command has returned above: a count of 3 reads
    // kCounts[1], "three", and a count of 11 is past the end and is written in digits.
    const QString countText = count - 2 < qsizetype(kCounts.size())
                                  ? QLatin1String(kCounts[std::size_t(count - 2)])
                                  : QString::number(count);
    return line + QStringLiteral("(%1) tells more of these %2.\n")
                      .arg(named.join(QStringLiteral(", ")), countText);
}

QString generalHelp() {
    QString text = kUsageStart;
    for (const Command& command : commands()) {
        text += QStringLiteral("  ") + command.synopsis() + u'\n';
        // Each line of the summary is indented by itself, so the table's text needs no indent, and
        // a line break at its end would add a line of blanks.
        for (const QString& line : QString::fromUtf8(command.summary).split(u'\n'))
            text += QStringLiteral("      ") + line + u'\n';
    }
    return text + ownHelpsLine() + kUsageEnd;
}

// An unknown or absent command gets the general help, as does a command without a help text of its
// own.
QString helpOf(const Command* command) {
    if (!command || !command->help)
        return generalHelp();
    return QStringLiteral("Usage: quilbo-data ") + command->synopsis() + u'\n' +
           QString::fromUtf8(command->help);
}

// Every option of every command, each once: the parser reads them all, so that an option of
// another command is told as such.
std::vector<const Option*> allOptions() {
    std::vector<const Option*> options;
    for (const Command& command : commands()) {
        for (const Option* option : command.options) {
            // Compares addresses, not names, so two commands share an option only by pointing to
            // the same Option object.
            if (std::find(options.begin(), options.end(), option) == options.end())
                options.push_back(option);
        }
    }
    return options;
}

// Qt treats an option without a value name as a flag. The descriptions stay empty because the help
// is put together here and not by the parser.
QCommandLineOption parserOption(const Option& option) {
    return option.takesValue() ? QCommandLineOption(QLatin1String(option.name), QString(),
                                                    QLatin1String(option.valueName))
                               : QCommandLineOption(QLatin1String(option.name), QString());
}

} // namespace

int runDataTool(const QStringList& arguments, QIODevice& out, QIODevice& err) {
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOptions({help, version});
    for (const Option* option : allOptions())
        parser.addOption(parserOption(*option));
    // parse only reports a mistake, where process would print it and end the program, so the
    // caller still gets an exit code.
    if (!parser.parse(arguments))
        return badArguments(err, parser.errorText());

    QStringList positional = parser.positionalArguments();
    // Answered before the command is checked, so help works without a command or with operands
    // missing; value(0) gives an empty name when there is none.
    if (parser.isSet(help)) {
        write(out, helpOf(findCommand(positional.value(0))));
        return kExitClean;
    }
    if (parser.isSet(version)) {
        write(out, QStringLiteral("quilbo-data %1\n").arg(QLatin1String(QUILBO_VERSION)));
        return kExitClean;
    }

    if (positional.isEmpty())
        return badArguments(err, QStringLiteral("no command given"));
    const QString name = positional.takeFirst();
    const Command* command = findCommand(name);
    if (!command)
        return badArguments(err, QStringLiteral("unknown command '%1'").arg(name));
    // The command's name has been taken off by now, so only its operands are counted.
    if (positional.size() != command->operands.size())
        return badArguments(
            err, QStringLiteral("%1 takes %2").arg(name, QLatin1String(command->operandsText)));
    // The parser accepts the options of all commands, so one that belongs to another command is
    // caught here.
    for (const QString& optionName : parser.optionNames()) {
        if (!command->takes(optionName))
            return badArguments(err, QStringLiteral("%1 has no option --%2").arg(name, optionName));
    }
    for (const Option* option : command->options) {
        if (!option->takesValue())
            continue;
        const QString optionName = QLatin1String(option->name);
        // The parser's value() would quietly use the last of several values, so a repeated option
        // is refused.
        if (parser.values(optionName).size() > 1)
            return badArguments(err,
                                QStringLiteral("--%1 is given more than once").arg(optionName));
        // An empty value, as in --players=, would look to a runner the same as an option not
        // given.
        if (parser.isSet(optionName) && parser.value(optionName).isEmpty())
            return badArguments(err, QStringLiteral("--%1 needs a value").arg(optionName));
    }
    // The call object holds references to positional and parser, which live until the runner
    // returns.
    return command->run(CommandCall(positional, parser, out, err));
}

} // namespace quilbo::datatool
