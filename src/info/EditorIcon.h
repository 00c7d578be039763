#pragma once

#include <QImage>

namespace quilbo::info {

// The editor's own 32 x 32 picture (a bat and a ball), in the 16 colours of the classic palette.
QImage editorIcon();

} // namespace quilbo::info
