#include "AppStyle.h"

#include <QApplication>
#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <optional>

namespace quilbo::ui {
namespace {

// A standard icon of the base style, fetched the first time anything asks what it looks like.
class DeferredStandardIcon : public QIconEngine {
public:
    DeferredStandardIcon(const QStyle* style, QStyle::StandardPixmap icon)
        : style_(const_cast<QStyle*>(style)), icon_(icon) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return real().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return real().availableSizes(mode, state);
    }
    bool isNull() override { return real().isNull(); }
    QString iconName() override { return real().name(); }
    QIconEngine* clone() const override {
        auto* copy = new DeferredStandardIcon(style_, icon_);
        copy->fetched_ = fetched_;
        return copy;
    }

private:
    const QIcon& real() {
        if (!fetched_)
            fetched_ = style_ ? style_->standardIcon(icon_) : QIcon();
        return *fetched_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap icon_;
    std::optional<QIcon> fetched_;
};

} // namespace

AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QIcon AppStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                             const QWidget* widget) const {
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton:
    case SP_LineEditClearButton: // shown once there is text to clear
        return QIcon(new DeferredStandardIcon(baseStyle(), icon));
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

void applyApplicationStyle(QApplication& app) {
    app.setStyle(new AppStyle);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    app.setFont(font);
    // A drop-down list's arrow takes a fifth of a narrow box: the lists use the narrow cut of the
    // same face so that entries such as "Papau New Guinea" are shown whole.
    QFont listFont(QStringLiteral("Liberation Sans Narrow"));
    listFont.setStyleHint(QFont::SansSerif);
    listFont.setPixelSize(11);
    app.setFont(listFont, "QComboBox");
}

} // namespace quilbo::ui
