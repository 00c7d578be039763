#pragma once

#include <QIODevice>
#include <QStringList>

namespace quilbo::datatool {

enum ExitCode : int {
    kExitClean = 0,       // done, nothing to report
    kExitFindings = 1,    // done, with findings
    kExitNothingDone = 2, // bad arguments, or a file that could not be read or written
};

// Runs one command line (arguments[0] is the program) and returns its exit code. Results go to
// `out`, errors to `err`, both as UTF-8.
int runDataTool(const QStringList& arguments, QIODevice& out, QIODevice& err);

} // namespace quilbo::datatool
