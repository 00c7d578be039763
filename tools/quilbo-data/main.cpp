// quilbo-data: checks, exports, imports, compares, patches and rewrites a QUILBO game directory
// from the command line.
#include "DataTool.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quilbo-data"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILBO_VERSION));
    QFile out;
    QFile err;
    if (!out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return quilbo::datatool::kExitNothingDone;
    return quilbo::datatool::runDataTool(QCoreApplication::arguments(), out, err);
}
