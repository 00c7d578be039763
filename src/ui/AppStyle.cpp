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
    // A drop-down list's arrow takes a fifth of a narrow box: the lists use the narrow cut of the
    // same face so that entries such as "Papau New Guinea" are shown whole.
    QFont listFont(QStringLiteral("Liberation Sans Narrow"));
    listFont.setStyleHint(QFont::SansSerif);
    listFont.setPixelSize(11);
    app.setFont(listFont, "QComboBox");
}

QColor outOfRangeColour() {
    return QColor(0xc8, 0x10, 0x2e);
}

} // namespace quilbo::ui
