#pragma once

#include <QString>

namespace quilbo {

// Text as name searches compare it: compatibility decomposition, combining marks dropped, case
// folded; so "jorg" matches "Jörg", "RENE" matches "René" and "zoe" matches "Zoë".
QString searchFolded(const QString& text);

} // namespace quilbo
