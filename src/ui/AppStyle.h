#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>
#include <QString>
#include <QStringList>
#include <utility>

class QApplication;

namespace quilbo::ui {

// Whether the user named a style for this run, as Qt takes one: -style NAME or -style=NAME on the
// command line (also with two dashes), or the environment's QT_STYLE_OVERRIDE. `arguments` is the
// command line before QApplication takes its own options out of it.
bool styleChosenByUser(const QStringList& arguments, const QString& styleOverride);

// The style and font every window is laid out for: the controls' places are fixed in twips, so
// the font must be small enough for every caption to fit its control. Fusion unless
// `keepChosenStyle`, when the style the user named, which Qt has set, stays; the font is always
// the layout's. Either style is drawn through AppStyle.
void applyApplicationStyle(QApplication& app, bool keepChosenStyle = false);

// The name of the style the windows are drawn in, under the AppStyle around it: "fusion", or the
// style the user named.
QString drawnStyleName();

// A style (Fusion, or the one the user named) with the standard icons that a window makes before
// it shows them looked up only when one is first drawn: a menu bar makes the icon of its overflow
// button at once, a box the icon of its clear button, and finding a standard icon reads the
// desktop's icon theme and loads every image format plugin.
class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit AppStyle(QStyle* base);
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

// The mark of a statistic outside the game's range: the sheet's frame, the tables' cells.
QColor outOfRangeColour();

} // namespace quilbo::ui
