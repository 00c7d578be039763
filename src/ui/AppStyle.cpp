#include "AppStyle.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace quilbo::ui {

void applyApplicationStyle(QApplication& app) {
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(style);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    app.setFont(font);
}

} // namespace quilbo::ui
