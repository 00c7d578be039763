/*
 * Rebuilds the whole menu on each call, so the numbers in captions and object names follow the
 * list's current order.
 */
#include "RecentMenu.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace quilbo::ui {

void fillRecentMenu(QMenu& menu, const QStringList& paths, const QString& noneText,
                    const QString& itemName, QObject* context,
                    const std::function<void(const QString& path)>& open) {
    menu.clear();
    if (paths.isEmpty()) {
        menu.addAction(noneText)->setEnabled(false);
        return;
    }
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QString shown = QDir::toNativeSeparators(path);
        shown.replace(u'&', QStringLiteral("&&")); // shown, not taken for an access key
        QAction* item = menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        item->setObjectName(itemName + QString::number(i + 1));
        // The lambda keeps its own copies of `open` and `path`, which both end before a click can
        // come; the connection ends with `context`.
        QObject::connect(item, &QAction::triggered, context, [open, path] { open(path); });
    }
}

} // namespace quilbo::ui
