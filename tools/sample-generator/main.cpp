// Writes the bundled sample game: quilbo-sample-generator DIR [--teams N] [--players N]
#include "SampleGame.h"
#include "files/GameSave.h"
#include "files/Settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <memory>

// Returns 2 for a wrong number of directories, 1 when the save fails and 0 when the game is
// written.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes an invented QUILBO game directory."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("DIR"),
                                 QStringLiteral("Existing directory to write into."));
    const QCommandLineOption teams(QStringLiteral("teams"), QStringLiteral("Number of teams."),
                                   QStringLiteral("N"), QStringLiteral("120"));
    const QCommandLineOption players(
        QStringLiteral("players"),
        QStringLiteral("Exact number of players (0: squads and 60 more)."), QStringLiteral("N"),
        QStringLiteral("0"));
    parser.addOption(teams);
    parser.addOption(players);
    // Answers --help and mistakes in the options itself and then ends the program, so the code
    // below runs only with options that parsed.
    parser.process(app);
    QTextStream err(stderr);
    if (parser.positionalArguments().size() != 1) {
        err << "usage: quilbo-sample-generator DIR [--teams N] [--players N]\n";
        return 2;
    }
    // On the heap, because the tables are too large for the stack.
    auto data = std::make_unique<quilbo::GameData>();
    quilbo::SampleGameOptions options;
    // toInt gives 0 for text that is not a number, which for players means no fixed total.
    options.teams = parser.value(teams).toInt();
    options.players = parser.value(players).toInt();
    quilbo::fillSampleGame(*data, options);
    // Has to be set before derivePaths, which gets nothing but this data to work from.
    data->dataDirectory = QDir(parser.positionalArguments().first()).absolutePath();
    quilbo::derivePaths(*data);
    const quilbo::SaveResult result = quilbo::saveNewGame(*data);
    if (!result) {
        err << result.message << '\n';
        return 1;
    }
    return 0;
}
