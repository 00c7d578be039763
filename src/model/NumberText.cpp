/*
 * Reads numbers from file lines and from typed text, and divides whole numbers, with a half going
 * to the even neighbour each way. A file line is worked out digit by digit in whole numbers, while
 * typed text goes through the locale to a double and then through roundToInt16. They differ on
 * text that is not a number: a file line gives 0, typed text gives nullopt.
 */
#include "NumberText.h"

#include <cmath>
#include <limits>

namespace quilbo {
namespace {

bool isBlank(char c) noexcept {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

constexpr long kMagnitudeLimit = 32769; // beyond every 16-bit value, keeps the sum from overflowing

} // namespace

std::optional<i16> roundToInt16(double value) noexcept {
    // A NaN would pass both range comparisons below, as each is false for it, and reach the cast.
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value); // the default rounding mode sends halves to even
    // The range is tested after rounding: 32767.4 fits as 32767, 32767.5 becomes 32768 and is
    // refused.
    if (rounded < std::numeric_limits<i16>::min() || rounded > std::numeric_limits<i16>::max())
        return std::nullopt;
    return static_cast<i16>(rounded);
}

long long roundedQuotient(long long numerator, long long denominator) noexcept {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    long long quotient = numerator / denominator; // towards zero
    long long remainder = numerator % denominator;
    // For -7 / 2 the division gives -3 remainder -1, which becomes -4 remainder 1. Twice the
    // remainder then equals the denominator and -4 is even, so -4 stays.
    if (remainder < 0) { // make it the floor
        --quotient;
        remainder += denominator;
    }
    const long long twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

int detail::readAnyFileNumber(QByteArrayView line) noexcept {
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && isBlank(line[begin]))
        ++begin;
    while (end > begin && isBlank(line[end - 1]))
        --end;

    qsizetype i = begin;
    bool negative = false;
    if (i < end && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    long magnitude = 0;
    qsizetype digits = 0;
    for (; i < end && isDigit(line[i]); ++i, ++digits) {
        // Later digits are passed over once the limit is reached, so the magnitude is at most
        // 32768 * 10 + 9 = 327689.
        if (magnitude < kMagnitudeLimit)
            magnitude = magnitude * 10 + (line[i] - '0');
    }
    // The fraction decides the rounding: above a half rounds away from zero, exactly a half to
    // the even neighbour.
    int firstFractionDigit = -1;
    bool laterFractionNonZero = false;
    qsizetype fractionDigits = 0;
    if (i < end && line[i] == '.') {
        for (++i; i < end && isDigit(line[i]); ++i, ++fractionDigits) {
            if (fractionDigits == 0)
                firstFractionDigit = line[i] - '0';
            else if (line[i] != '0')
                laterFractionNonZero = true;
        }
    }
    // Text after the number, as in "12a", or no digit at all, as in "-" or ".", ends here; "5."
    // and ".5" go on.
    if (i != end || digits + fractionDigits == 0)
        return 0; // not a number
    // So 2.5 and 2.50 give 2, 2.51 gives 3 and 3.5 gives 4.
    if (firstFractionDigit > 5 ||
        (firstFractionDigit == 5 && (laterFractionNonZero || magnitude % 2 == 1)))
        ++magnitude;
    const long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<i16>::min() || value > std::numeric_limits<i16>::max())
        return kFileNumberOutOfRange;
    return static_cast<int>(value);
}

std::optional<double> readTypedDecimal(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = locale.toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<i16> readTypedNumber(const QString& text, const QLocale& locale) {
    const std::optional<double> value = readTypedDecimal(text, locale);
    return value ? roundToInt16(*value) : std::nullopt;
}

} // namespace quilbo
