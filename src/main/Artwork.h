#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

class QPainter;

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
// The window icon drawn afresh at side x side pixels (the installed icons).
QImage paintWindowIconAt(int side);
// Draws the window icon into the square (0, 0)-(32, 32) of the painter's coordinates, so that a
// scaled painter or an SVG generator gets it at any size.
void drawWindowIcon(QPainter& painter);

// The bytes of an artwork file for a picture.
QByteArray storedPixels(const QImage& picture);

} // namespace quilbo::mainwindow
