/*
 * Sets the application's style and fonts and puts off the costly lookup of standard icons.
 * applyApplicationStyle wraps a base style in an AppStyle, whose standardIcon answers first from
 * the icons already fetched, then with a deferred icon for three kinds, and otherwise from the
 * base style. fetchIconsShownSoon fills the fetched icons, so it has to run after the style is
 * set: with no AppStyle in place it does nothing.
 */
#include "AppStyle.h"

#include <QApplication>
#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <optional>

namespace quilbo::ui {
namespace {

// A standard icon of the base style, fetched the first time anything asks what it looks like.
class DeferredStandardIcon : public QIconEngine {
public:
    // QPointer needs a non-const QStyle; only the const standardIcon is called through it.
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
    // The copy takes along an icon already fetched, so a detached QIcon does not repeat the
    // lookup.
    QIconEngine* clone() const override {
        auto* copy = new DeferredStandardIcon(style_, icon_);
        copy->fetched_ = fetched_;
        return copy;
    }

private:
    // Every query goes through here. An empty result is kept too, so one engine looks its icon up
    // at most once.
    const QIcon& real() {
        if (!fetched_)
            fetched_ = style_ ? style_->standardIcon(icon_) : QIcon();
        return *fetched_;
    }

    // An icon can outlive the style; the pointer then turns null and real() gives an empty icon.
    QPointer<QStyle> style_;
    QStyle::StandardPixmap icon_;
    std::optional<QIcon> fetched_;
};

// The standard icons the windows show at their first opening: the folders of Options, the clear
// button of Find Player, the message boxes' icons.
constexpr QStyle::StandardPixmap kIconsShownSoon[] = {
    QStyle::SP_DirOpenIcon,           QStyle::SP_DirClosedIcon,     QStyle::SP_LineEditClearButton,
    QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
    QStyle::SP_MessageBoxQuestion,
};

} // namespace

AppStyle::AppStyle(QStyle* base) : QProxyStyle(base) {}

QIcon AppStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                             const QWidget* widget) const {
    const Qt::LayoutDirection direction = option   ? option->direction
                                          : widget ? widget->layoutDirection()
                                                   : QGuiApplication::layoutDirection();
    const auto key = std::make_pair(icon, direction);
    // This comes before the switch, so a clear button fetched early is returned as it is and not
    // deferred.
    if (const auto found = fetched_.constFind(key); found != fetched_.constEnd())
        return *found;
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton:
    case SP_LineEditClearButton: // shown once there is text to clear
        // The option and widget are not kept, since they may be gone by the time the icon is
        // drawn.
        return QIcon(new DeferredStandardIcon(baseStyle(), icon));
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

void AppStyle::fetchIconsShownSoon() {
    const Qt::LayoutDirection direction = QGuiApplication::layoutDirection();
    for (const StandardPixmap icon : kIconsShownSoon) {
        // Asks the base style directly: this class's own standardIcon would return a deferred icon
        // for the clear button.
        QIcon fetched = baseStyle()->standardIcon(icon);
        fetched.pixmap(16); // reads the picture, not only its name
        fetched_.insert(std::make_pair(icon, direction), fetched);
    }
}

void fetchIconsShownSoon() {
    if (auto* style = qobject_cast<AppStyle*>(QApplication::style()))
        style->fetchIconsShownSoon();
}

bool styleChosenByUser(const QStringList& arguments, const QString& styleOverride) {
    if (!styleOverride.isEmpty())
        return true;
    const QString option = QStringLiteral("-style");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Qt reads "--style" as "-style".
        const QStringView named = argument.startsWith(QLatin1String("--"))
                                      ? QStringView(argument).mid(1)
                                      : QStringView(argument);
        // A style counts only with a name: "-style" as the last argument does not, nor does
        // "-style=", whose 7 characters do not exceed 6 + 1.
        if ((named == option && i + 1 < arguments.size()) ||
            (named.startsWith(option + u'=') && named.size() > option.size() + 1))
            return true;
    }
    return false;
}

QString drawnStyleName() {
    const QStyle* style = QApplication::style();
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
        style = proxy->baseStyle();
    return style->name();
}

void applyApplicationStyle(QApplication& app, bool keepChosenStyle) {
    // The name is read before setStyle replaces the current style; a new instance is then created
    // from it for the AppStyle to own.
    const QString base = keepChosenStyle ? drawnStyleName() : QStringLiteral("Fusion");
    // When the factory knows no such style, the current one stays and the fonts below are still
    // set.
    if (QStyle* style = QStyleFactory::create(base))
        app.setStyle(new AppStyle(style));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    app.setFont(font);
    // A drop-down list's arrow takes a fifth of a narrow box: the lists use the narrow cut of the
    // same face so that entries such as "Papau New Guinea" are shown whole.
    QFont listFont(QStringLiteral("Liberation Sans Narrow"));
    listFont.setStyleHint(QFont::SansSerif);
    listFont.setPixelSize(11);
    // Set after the general font, because setting a font without a class name clears those set for
    // single classes.
    app.setFont(listFont, "QComboBox");
}

QColor outOfRangeColour() {
    return QColor(0xc8, 0x10, 0x2e);
}

} // namespace quilbo::ui
