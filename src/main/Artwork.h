#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace quilbo::mainwindow {

// The main window's own pictures, painted when the window is built (nothing is read from disk).
inline constexpr QSize kFirstBannerSize{400, 100};
inline constexpr QSize kSecondBannerSize{270, 135};
inline constexpr QSize kPointerSize{32, 32};

QPixmap firstBannerPicture();
QPixmap secondBannerPicture();
// A 32 x 32 pointer shown over the banners: an arrow with a cricket ball; the hot spot is the tip.
QCursor bannerPointer();
QIcon editorWindowIcon();

} // namespace quilbo::mainwindow
