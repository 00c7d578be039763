#pragma once

// Runs quilbo-data's command line in the test's own process, on game directories that the tests
// write with the program's own save.
#include "DataTool.h"
#include "SampleGame.h"
#include "files/GameBytes.h"
#include "files/GameFileText.h"
#include "files/GameLoad.h"
#include "files/GameSave.h"
#include "files/Settings.h"
#include "support/ProcessRun.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <memory>

namespace quilbo::test {

// What a program's run gives, here in the test's own process.
using ToolRun = ProcessRun;

inline ToolRun runTool(const QStringList& arguments) {
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    ToolRun run;
    run.exitCode =
        datatool::runDataTool(QStringList{QStringLiteral("quilbo-data")} + arguments, out, err);
    run.out = out.data();
    run.err = err.data();
    return run;
}

// Saves the game into the directory as the editor does; false when the save fails.
inline bool saveGameTo(const QString& directory, const GameData& game) {
    auto data = std::make_unique<GameData>(game);
    data->dataDirectory = directory;
    derivePaths(*data);
    return saveNewGame(*data).ok;
}

// The sample generator's game as large as the tables: 2000 players in 500 teams.
inline std::unique_ptr<GameData> fullSizeGame() {
    return makeSampleGame(SampleGameOptions{.teams = 500, .players = 2000});
}

inline std::unique_ptr<GameData> loadGameFrom(const QString& directory) {
    auto data = std::make_unique<GameData>();
    data->dataDirectory = directory;
    derivePaths(*data);
    LoadGameFiles(*data);
    return data;
}

inline bool copyGame(const QString& from, const QString& to) {
    for (const char* name : {"/players.dat", "/teams.dat"}) {
        QFile::remove(to + QLatin1String(name));
        if (!QFile::copy(from + QLatin1String(name), to + QLatin1String(name)))
            return false;
    }
    return true;
}

// Both game files, to tell whether a command wrote anything.
struct GameFiles {
    QByteArray players;
    QByteArray teams;
    QStringList entries; // everything in the directory

    bool operator==(const GameFiles&) const = default;
};

inline GameFiles gameFilesIn(const QString& directory) {
    return {readAll(directory + QStringLiteral("/players.dat")),
            readAll(directory + QStringLiteral("/teams.dat")),
            QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)};
}

} // namespace quilbo::test
