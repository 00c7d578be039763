#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QMenu;
class QObject;

namespace quilbo::ui {

// Fills the menu with the paths, newest first, as "&1 /games/quilbo", each item named
// `itemName` and its number ("recentGame1") and opening its path through `open`; with no path,
// one item `noneText` that does nothing.
void fillRecentMenu(QMenu& menu, const QStringList& paths, const QString& noneText,
                    const QString& itemName, QObject* context,
                    const std::function<void(const QString& path)>& open);

} // namespace quilbo::ui
