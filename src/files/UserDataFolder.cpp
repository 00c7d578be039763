#include "UserDataFolder.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace quilbo {

QString userDataFolderFor(const QString& gameFolder) {
    // Named for the editor, not for the program asking: quilbo-data and the editor share it.
    const QString ours = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/quilbo-editor");
    const QString path = QDir::cleanPath(QDir(gameFolder).absolutePath());
    return ours + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(path, " "));
}

} // namespace quilbo
