#include "Artwork.h"

#include <QResource>

// The pictures are compiled into this static library; nothing else refers to them, so they are
// registered by hand.
static void registerArtwork() {
    Q_INIT_RESOURCE(artwork);
}

namespace quilbo::mainwindow {
namespace {

// The pictures are stored as their raw pixels, which need no image decoder at start-up.
QImage loadPicture(const QString& name, QSize size, QImage (*paint)()) {
    static const bool registered = (registerArtwork(), true);
    Q_UNUSED(registered);
    const QByteArray pixels = QResource(QStringLiteral(":/quilbo/main/") + name).uncompressedData();
    if (pixels.size() != qsizetype(size.width()) * size.height() * kBytesPerPixel)
        return paint(); // painted afresh should the resource ever be missing
    return QImage(reinterpret_cast<const uchar*>(pixels.constData()), size.width(), size.height(),
                  size.width() * kBytesPerPixel, kStoredFormat)
        .copy();
}

} // namespace

QPixmap firstBannerPicture() {
    return QPixmap::fromImage(
        loadPicture(QStringLiteral("banner1.rgba"), kFirstBannerSize, paintFirstBanner));
}
QPixmap secondBannerPicture() {
    return QPixmap::fromImage(
        loadPicture(QStringLiteral("banner2.rgba"), kSecondBannerSize, paintSecondBanner));
}
QCursor bannerPointer() {
    return QCursor(
        QPixmap::fromImage(loadPicture(QStringLiteral("pointer.rgba"), kPointerSize, paintPointer)),
        kPointerHotSpot.x(), kPointerHotSpot.y());
}
QIcon editorWindowIcon() {
    return QIcon(
        QPixmap::fromImage(loadPicture(QStringLiteral("icon.rgba"), kIconSize, paintWindowIcon)));
}

} // namespace quilbo::mainwindow
