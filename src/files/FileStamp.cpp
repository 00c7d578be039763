/*
 * Derives two values from a file's recorded state: a millisecond date from its nanosecond time,
 * and an eight-byte hash from its bytes, folded in word by word, then the tail, then a final mix.
 */
#include "FileStamp.h"

#include <QtEndian>
#include <cstring>

namespace quilbo {

QDateTime FileStamp::modified() const {
    return QDateTime::fromMSecsSinceEpoch(identity.modifiedNs / 1000000);
}

// MurmurHash64A, its words read as little-endian so that every machine gives the same hash.
QByteArray hashOf(QByteArrayView bytes) {
    constexpr quint64 kMultiplier = 0xc6a4a7935bd1e995ULL;
    constexpr int kShift = 47;
    const auto* at = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype length = bytes.size();
    // The length is part of the start value, so inputs that differ only in trailing zero bytes
    // start from different states.
    quint64 hash = 0x5eed5eed5eed5eedULL ^ (quint64(length) * kMultiplier);
    const qsizetype words = length / 8;
    for (qsizetype i = 0; i < words; ++i) {
        quint64 word = qFromLittleEndian<quint64>(at + 8 * i);
        word *= kMultiplier;
        word ^= word >> kShift;
        word *= kMultiplier;
        hash ^= word;
        hash *= kMultiplier;
    }
    const uchar* tail = at + 8 * words;
    const int rest = int(length % 8);
    if (rest > 0) {
        // For 10 bytes, one word is mixed above and two remain: tail[1] lands in bits 8 to 15,
        // tail[0] in bits 0 to 7.
        for (int i = rest - 1; i >= 0; --i)
            hash ^= quint64(tail[i]) << (8 * i);
        hash *= kMultiplier;
    }
    hash ^= hash >> kShift;
    hash *= kMultiplier;
    hash ^= hash >> kShift;
    QByteArray out(sizeof hash, Qt::Uninitialized);
    qToLittleEndian(hash, out.data());
    return out;
}

} // namespace quilbo
