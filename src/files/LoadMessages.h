#pragma once

#include "model/GameData.h"

#include <QString>
#include <QStringList>

namespace quilbo {

// "teams.dat and players.dat not found in current directory.": a directory without both files.
QString missingGameFilesMessage();
// The same for a folder named to the user ("teams.dat and players.dat not found in DIR.").
QString missingGameFilesMessage(const QString& directory);
// Why a load read nothing, naming each file that was not read and the reason; for a directory
// that lacks the files it is missingGameFilesMessage(), or missingGameFilesMessage(directory)
// when `namedDirectory` is given.
QString gameNotReadMessage(const LoadReport& report, const QString& namedDirectory = {});

// The warning after a load that left something out or finished an interrupted save: at most
// kWarningListLength entries of each kind in the text, then "and N more", and then the whole list
// in the details. Empty when there is nothing to tell.
struct LoadWarning {
    QString text;
    QString details; // only when a list was cut short in the text
    bool isEmpty() const { return text.isEmpty(); }
};
inline constexpr int kWarningListLength = 20;
LoadWarning loadWarning(const LoadReport& report);

// Why reading stopped before the text that was not read, for players.dat or teams.dat.
QString whyTextWasNotRead(const QString& fileName);

// What saving `data` now would drop of the files it was loaded from, one line per file (for
// example "players.dat: the text from line 2 on was not read; saving replaces it with 0
// players"), from data.loadReport and the records; empty when the load took everything.
QStringList whatSavingDrops(const GameData& data);

// Why a game file of `size` bytes is not read, nor written, after "it is" or "it would be": it is
// larger than kGameFileSizeLimit.
QString gameFileTooLargeReason(qint64 size);

} // namespace quilbo
