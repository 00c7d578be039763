#pragma once

#include "exchange/FieldValues.h"
#include "exchange/GamePatch.h"
#include "exchange/RecordLabels.h"
#include "model/GameData.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace quilbo::datatool {

// Batch scripts: rules that change every player or team they match, e.g.
//   players where nationality = England and batSkill >= 40
//       batSkill += 3 within range
// The editor's Batch Edit window and quilbo-data batch both parse and run them here.

// The file name suffix of a script, without its dot.
inline constexpr char kBatchScriptSuffix[] = "quilbo-batch";

// What is wrong with a script, and where.
struct BatchError {
    int line = 0;   // counted from 1
    int column = 0; // counted from 1, in characters
    QString message;

    bool operator==(const BatchError&) const = default;
};

// "FILE:LINE:COLUMN: reason"
QString batchErrorLine(const QString& file, const BatchError& error);

// The text of a script file: UTF-8, with or without a byte-order mark; the error names the first
// line that is not UTF-8.
struct BatchScriptText {
    QString text;
    std::optional<BatchError> error;
};
BatchScriptText decodeBatchScript(QByteArrayView bytes);

struct BatchRun;

// A parsed script. Parsing needs no game: what depends on the records (team names, results that
// do not fit 16 bits) is found when the script runs.
class BatchProgram {
public:
    struct Block {
        RecordKind record = RecordKind::Player;
        int line = 0;   // of its first line
        QString header; // that line as written, without its comment: "players where ..."
    };

    BatchProgram();
    ~BatchProgram();
    BatchProgram(const BatchProgram&);
    BatchProgram& operator=(const BatchProgram&);

    // Not empty: the script cannot run.
    const QList<BatchError>& errors() const;
    const std::vector<Block>& blocks() const;
    bool drawsRandomNumbers() const;

    struct Parsed;

private:
    friend BatchProgram parseBatchScript(const QString& text);
    friend BatchRun runBatchScript(const BatchProgram& program, const GameData& game, quint64 seed);
    std::shared_ptr<const Parsed> parsed_;
};

BatchProgram parseBatchScript(const QString& text);

// How many records a block's condition matched, as the blocks before it left them.
struct BatchBlockResult {
    BatchProgram::Block block;
    int matched = 0;
};

// What running a script on a game gives: the game as the script leaves it, and what changed.
struct BatchRun {
    QList<BatchError> errors; // of parsing or running; when any, there is no result
    std::vector<BatchBlockResult> blocks;
    std::shared_ptr<const GameData> result; // a changed copy; the game itself is left alone
    GamePatch changes;                      // every change, as diff tells it
    quint64 seed = 0;

    bool ok() const { return errors.isEmpty(); }
    // The players and teams that changed.
    int changedRecordCount() const;
};

// Runs the blocks in order, each on the records as the blocks before it left them. The random
// numbers come from one generator seeded by `seed`, drawn in record-number order, then line
// order: the same seed and script on the same game give the same result.
BatchRun runBatchScript(const BatchProgram& program, const GameData& game, quint64 seed);

// A seed for a run that is given none: short, to be read and typed again.
quint64 newBatchSeed();

// The language in brief, with examples.
QString batchLanguageHelp();

} // namespace quilbo::datatool
