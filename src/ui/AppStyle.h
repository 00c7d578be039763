#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>
#include <utility>

class QApplication;

namespace quilbo::ui {

// The style and font every window is laid out for: the controls' places are fixed in twips, so
// the font must be small enough for every caption to fit its control.
void applyApplicationStyle(QApplication& app);

// Fusion, with the standard icons that a window makes before it shows them looked up only when one
// is first drawn: a menu bar makes the icon of its overflow button at once, a box the icon of its
// clear button, and finding a standard icon reads the desktop's icon theme and loads every image
// format plugin.
class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    AppStyle();
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void fetchIconsShownSoon();

private:
    QHash<std::pair<StandardPixmap, Qt::LayoutDirection>, QIcon> fetched_;
};

// Looks up the standard icons that windows show at their first opening (the folders of Options,
// message boxes), so that no first opening waits for the icon theme: for a moment after the main
// window is on the screen, before the user can ask for a window.
void fetchIconsShownSoon();

} // namespace quilbo::ui
