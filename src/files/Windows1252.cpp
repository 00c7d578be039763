/*
 * Converts between bytes and UTF-16 text one unit at a time, so both sides have equal length and
 * an index means the same place in each. One 32-entry table serves both directions: decoding
 * indexes it, encoding searches it. The functions that return a new object wrap the ones that fill
 * storage the caller supplies.
 */
#include "Windows1252.h"

#include <array>

namespace quilbo {
namespace {

// Characters for the bytes 0x80 to 0x9F; the undefined ones keep their own value.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char16_t characterOf(unsigned char byte) noexcept {
    return byte >= 0x80 && byte <= 0x9F ? kHighControlRange[byte - 0x80] : char16_t{byte};
}

// -1 when the character has no byte.
int byteOf(char16_t c) noexcept {
    // Characters 0x80 to 0x9F must go on to the table: U+0081 is found at index 1 and gives byte
    // 0x81, but U+0080 is not there and gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < static_cast<int>(kHighControlRange.size()); ++i) {
        if (kHighControlRange[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString decodeWindows1252(QByteArrayView bytes) {
    QString text;
    assignWindows1252(text, bytes);
    return text;
}

void assignWindows1252(QString& text, QByteArrayView bytes) {
    text.resize(bytes.size());
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(characterOf(static_cast<unsigned char>(bytes[i])));
}

std::optional<QByteArray> encodeWindows1252(const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    // A success has written every byte of the uninitialized array; a failure drops it half filled.
    if (!encodeWindows1252To(text, bytes.data()))
        return std::nullopt;
    return bytes;
}

// The caller provides room for text.size() bytes; no terminator is added.
bool encodeWindows1252To(QStringView text, char* out) noexcept {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) { // the common case, no table needed
            out[i] = static_cast<char>(c);
            continue;
        }
        const int byte = byteOf(c);
        if (byte < 0)
            return false;
        out[i] = static_cast<char>(byte);
    }
    return true;
}

bool canEncodeWindows1252(QChar c) noexcept {
    return byteOf(c.unicode()) >= 0;
}

bool canEncodeWindows1252(const QString& text) noexcept {
    for (QChar c : text) {
        if (!canEncodeWindows1252(c))
            return false;
    }
    return true;
}

} // namespace quilbo
