#pragma once

#include <QString>
#include <QStringList>

class QApplication;

namespace quilbo::ui {

// Whether the user named a style for this run, as Qt takes one: -style NAME or -style=NAME on the
// command line (also with two dashes), or the environment's QT_STYLE_OVERRIDE. `arguments` is the
// command line before QApplication takes its own options out of it.
bool styleChosenByUser(const QStringList& arguments, const QString& styleOverride);

// The style and font every window is laid out for: the controls' places are fixed in twips, so
// the font must be small enough for every caption to fit its control. Fusion unless
// `keepChosenStyle`, when the style the user named, which Qt has set, stays; the font is always
// the layout's.
void applyApplicationStyle(QApplication& app, bool keepChosenStyle = false);

} // namespace quilbo::ui
