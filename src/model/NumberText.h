#pragma once

#include "Records.h"

#include <QByteArrayView>
#include <QLocale>
#include <QString>
#include <limits>
#include <optional>

namespace quilbo {

// Nearest whole number, a half going to the even neighbour; nullopt unless it fits 16 bits.
std::optional<i16> roundToInt16(double value) noexcept;

// The same rule for the exact quotient numerator / denominator (denominator not 0), so that
// decimal arithmetic rounds as the typed decimal would: 15 * 1.1 is 16.5, which gives 16.
long long roundedQuotient(long long numerator, long long denominator) noexcept;

// A number line of the game files: blanks around the text are ignored; an optional sign, digits
// and an optional fraction are a number, rounded half to even (decided on the exact digits).
// Anything else reads as 0. A number outside the 16-bit range gives nullopt: the field keeps its
// value.
inline std::optional<i16> readFileNumber(QByteArrayView line) noexcept;

// The same as a plain int, kFileNumberOutOfRange for nullopt: the files' loader reads its many
// short lines with it, inline and without the cost of passing an optional through memory.
inline constexpr int kFileNumberOutOfRange = std::numeric_limits<int>::min();
inline int readFileNumberAsInt(QByteArrayView line) noexcept;

namespace detail {
// Every form of number line; readFileNumberAsInt reads the writer's own form itself.
int readAnyFileNumber(QByteArrayView line) noexcept;
} // namespace detail

// The writer's own form of a number, an optional minus and one to five digits, at the start of
// [text, end): the length read, 0 when the text does not start with that form. Most of what the
// files hold; `value` may still be outside the 16-bit range.
inline qsizetype readPlainFileNumber(const char* text, const char* end, int& value) noexcept {
    const char* at = text;
    const bool minus = at < end && *at == '-';
    at += minus;
    const char* digits = at;
    int magnitude = 0;
    while (at < end && at - digits <= 5 && *at >= '0' && *at <= '9')
        magnitude = magnitude * 10 + (*at++ - '0');
    const qsizetype count = at - digits;
    if (count == 0 || count > 5)
        return 0;
    value = minus ? -magnitude : magnitude;
    return at - text;
}

inline int fileNumberInRange(int value) noexcept {
    return value < std::numeric_limits<i16>::min() || value > std::numeric_limits<i16>::max()
               ? kFileNumberOutOfRange
               : value;
}

inline int readFileNumberAsInt(QByteArrayView line) noexcept {
    int value = 0;
    const qsizetype length = readPlainFileNumber(line.data(), line.data() + line.size(), value);
    if (length > 0 && length == line.size())
        return fileNumberInRange(value);
    return detail::readAnyFileNumber(line);
}

inline std::optional<i16> readFileNumber(QByteArrayView line) noexcept {
    const int value = readFileNumberAsInt(line);
    if (value == kFileNumberOutOfRange)
        return std::nullopt;
    return static_cast<i16>(value);
}

// Text typed by the user: trimmed and read with the locale's decimal syntax; nullopt when it is
// not a number.
std::optional<double> readTypedDecimal(const QString& text, const QLocale& locale = QLocale());

// readTypedDecimal rounded half to even; nullopt when not a number or outside 16 bits.
std::optional<i16> readTypedNumber(const QString& text, const QLocale& locale = QLocale());

} // namespace quilbo
