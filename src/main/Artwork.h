#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace quilbo::mainwindow {

// The main window's own pictures. The paint functions below (ArtworkPainting.cpp) draw them; the
// program shows the same pictures as stored by quilbo-draw-artwork (artwork/*.rgba: raw RGBA
// pixels, premultiplied, row by row), which take far less time at start-up than painting text or
// decoding PNG files.
inline constexpr QSize kFirstBannerSize{400, 100};
inline constexpr QSize kSecondBannerSize{270, 135};
inline constexpr QSize kPointerSize{32, 32};
inline constexpr QSize kIconSize{32, 32};
inline constexpr QImage::Format kStoredFormat = QImage::Format_RGBA8888_Premultiplied;
inline constexpr int kBytesPerPixel = 4;

QPixmap firstBannerPicture();
QPixmap secondBannerPicture();
// A 32 x 32 pointer shown over the banners: an arrow with a cricket ball; the hot spot is the tip.
QCursor bannerPointer();
QIcon editorWindowIcon();

inline constexpr QPoint kPointerHotSpot{1, 1};
QImage paintFirstBanner();
QImage paintSecondBanner();
QImage paintPointer();
QImage paintWindowIcon();

// The bytes of an artwork file for a picture.
QByteArray storedPixels(const QImage& picture);

} // namespace quilbo::mainwindow
