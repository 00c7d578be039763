#pragma once

// What every fuzz target of this folder shares: the starting corpus is written by the program's
// own code, when the target is run with --write-seeds=DIR.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quilbo::fuzz {

inline void writeSeed(const QString& directory, const char* name, const QByteArray& bytes) {
    QFile file(QDir(directory).filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write seed %s\n", name);
        std::exit(1);
    }
}

// For LLVMFuzzerInitialize: with --write-seeds=DIR among the arguments, writes the seeds into
// DIR and ends the program.
template <class WriteSeeds> void writeSeedsWhenAsked(int argc, char** argv, WriteSeeds write) {
    constexpr const char kWriteSeeds[] = "--write-seeds=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kWriteSeeds, sizeof kWriteSeeds - 1) == 0) {
            write(QString::fromLocal8Bit(argv[i] + sizeof kWriteSeeds - 1));
            std::exit(0);
        }
    }
}

// The fuzzer's bytes, not copied.
inline QByteArray inputOf(const std::uint8_t* data, std::size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                   static_cast<qsizetype>(size));
}

// Ends the run when a property failed, with what went wrong: the fuzzer keeps the input.
inline void abortOnFault(const char* property, const QString& fault) {
    if (fault.isEmpty())
        return;
    std::fprintf(stderr, "%s fault: %s\n", property, qPrintable(fault));
    std::abort();
}

} // namespace quilbo::fuzz
