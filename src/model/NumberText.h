#pragma once

#include "Records.h"

#include <QByteArrayView>
#include <QLocale>
#include <QString>

#include <optional>

namespace quilbo {

// Nearest whole number, a half going to the even neighbour; nullopt unless it fits 16 bits.
std::optional<i16> roundToInt16(double value) noexcept;

// A number line of the game files: blanks around the text are ignored; an optional sign, digits
// and an optional fraction are a number, rounded half to even (decided on the exact digits).
// Anything else reads as 0. A number outside the 16-bit range gives nullopt: the field keeps its
// value.
std::optional<i16> readFileNumber(QByteArrayView line) noexcept;

// Text typed by the user: trimmed and read with the locale's decimal syntax; nullopt when it is
// not a number.
std::optional<double> readTypedDecimal(const QString& text, const QLocale& locale = QLocale());

// readTypedDecimal rounded half to even; nullopt when not a number or outside 16 bits.
std::optional<i16> readTypedNumber(const QString& text, const QLocale& locale = QLocale());

} // namespace quilbo
