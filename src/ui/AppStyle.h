#pragma once

#include <QProxyStyle>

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
};

} // namespace quilbo::ui
