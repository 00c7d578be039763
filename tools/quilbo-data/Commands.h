#pragma once

// quilbo-data's commands as one table: the help, the option parsing, the checks of the
// arguments and the dispatch all read it. A new command is one entry of commands() and its
// runner; an option that several commands take is defined once here and named by each.
#include <QCommandLineParser>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <vector>

namespace quilbo::datatool {

// One option after the command: --name, or --name VALUE when it has a value's name.
struct Option {
    const char* name;
    const char* valueName = nullptr; // nullptr for a flag

    bool takesValue() const { return valueName != nullptr; }
};

inline constexpr Option kJsonOption{"json"};
inline constexpr Option kPlayersOption{"players", "FILE"};
inline constexpr Option kTeamsOption{"teams", "FILE"};
inline constexpr Option kToOption{"to", "DEST"};
inline constexpr Option kForceOption{"force"};
// The commands that write a game.
inline constexpr Option kNoBackupOption{"no-backup"};
inline constexpr Option kInPlaceOption{"in-place"};

// What a runner is given: the operands that follow the command's name, the options as given,
// and where results and errors go.
class CommandCall {
public:
    CommandCall(const QStringList& operands, const QCommandLineParser& parser, QIODevice& results,
                QIODevice& errors)
        : out(results), err(errors), operands_(operands), parser_(parser) {}

    // The operands are counted from 0 and checked against the command's before it runs.
    QString operand(qsizetype index) const { return operands_.at(index); }
    bool isSet(const Option& option) const { return parser_.isSet(QLatin1String(option.name)); }
    // Empty when the option is not given.
    QString value(const Option& option) const { return parser_.value(QLatin1String(option.name)); }

    QIODevice& out;
    QIODevice& err;

private:
    const QStringList& operands_;
    const QCommandLineParser& parser_;
};

struct Command {
    using Runner = int (*)(const CommandCall& call);

    const char* name;
    QStringList operands;     // their names in the help: "DIR", "A" "B"
    const char* operandsText; // "one directory", as "check takes one directory" says
    std::vector<const Option*> options;
    const char* summary;        // the general help's lines about it, without their indent
    const char* help = nullptr; // its own help after the usage line; nullptr when none
    Runner run = nullptr;

    // "export DIR [--players FILE] [--teams FILE] [--raw]"
    QString synopsis() const;
    bool takes(const QString& optionName) const;
};

// In the order that the general help lists them.
const std::vector<Command>& commands();

// nullptr for a name that no command has.
const Command* findCommand(const QString& name);

// Writes the text as UTF-8.
void write(QIODevice& device, const QString& text);
// Tells a mistake of the command line and where help is; returns the exit code for it.
int badArguments(QIODevice& err, const QString& message);
// Tells why nothing was done; returns the exit code for it.
int failed(QIODevice& err, const QString& message);

} // namespace quilbo::datatool
