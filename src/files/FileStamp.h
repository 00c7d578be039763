#pragma once

#include "FileSystem.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace quilbo {

// What a game file was when the program last read or wrote it: which file, its size and time,
// and its bytes, which the program holds already (a full game is about 250 KB) and so need no
// hashing at start-up. A file whose bytes are the same has not changed, whatever its time.
struct FileStamp {
    filesystem::FileIdentity identity; // identity.exists false: there was no file
    QByteArray bytes;

    bool sameBytes(const FileStamp& other) const {
        return identity.exists == other.identity.exists && bytes == other.bytes;
    }
    QDateTime modified() const;
};

// The hash by which the journal of a save names the bytes of a file: 64 bits of MurmurHash64A,
// fast and the same on every machine; it tells the file a save wrote from another one, it guards
// against no one.
QByteArray hashOf(QByteArrayView bytes);
inline constexpr qsizetype kHashSize = 8;

} // namespace quilbo
