#include "FileStamp.h"

#include <QCryptographicHash>

namespace quilbo {

QDateTime FileStamp::modified() const {
    return QDateTime::fromMSecsSinceEpoch(identity.modifiedNs / 1000000);
}

QByteArray hashOf(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

} // namespace quilbo
