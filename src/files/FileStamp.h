#pragma once

#include "FileSystem.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace quilbo {

// What a game file was when the program last read or wrote it: which file, its size and time,
// and a hash of its bytes. A file whose bytes are the same has not changed, whatever its time.
struct FileStamp {
    filesystem::FileIdentity identity; // identity.exists false: there was no file
    QByteArray hash;

    bool sameBytes(const FileStamp& other) const {
        return identity.exists == other.identity.exists && hash == other.hash;
    }
    QDateTime modified() const;
};

QByteArray hashOf(QByteArrayView bytes);
FileStamp stampOf(QByteArrayView bytes, const filesystem::FileIdentity& identity);

} // namespace quilbo
