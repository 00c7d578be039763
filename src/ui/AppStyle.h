#pragma once

#include <QColor>

class QApplication;

namespace quilbo::ui {

// The style and font every window is laid out for: the controls' places are fixed in twips, so
// the font must be small enough for every caption to fit its control.
void applyApplicationStyle(QApplication& app);

// The mark of a statistic outside the game's range: the sheet's frame, the tables' cells.
QColor outOfRangeColour();

} // namespace quilbo::ui
