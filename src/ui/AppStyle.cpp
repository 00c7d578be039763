#include "AppStyle.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace quilbo::ui {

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
        if ((named == option && i + 1 < arguments.size()) ||
            (named.startsWith(option + u'=') && named.size() > option.size() + 1))
            return true;
    }
    return false;
}

void applyApplicationStyle(QApplication& app, bool keepChosenStyle) {
    if (!keepChosenStyle) {
        if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
            app.setStyle(style);
    }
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
