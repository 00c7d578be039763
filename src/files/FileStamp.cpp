#include "FileStamp.h"

#include <QCryptographicHash>

namespace quilbo {

QDateTime FileStamp::modified() const {
    return QDateTime::fromMSecsSinceEpoch(identity.modifiedNs / 1000000);
}

QByteArray hashOf(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

FileStamp stampOf(QByteArrayView bytes, const filesystem::FileIdentity& identity) {
    return FileStamp{identity, hashOf(bytes)};
}

} // namespace quilbo
