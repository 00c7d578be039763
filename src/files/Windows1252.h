#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace quilbo {

// The game's text encoding. Every byte maps to one character and back: the five bytes that
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of
// the same value, so any name read from a file is written back byte for byte.
QString decodeWindows1252(QByteArrayView bytes);

// nullopt when the text holds a character that Windows-1252 cannot encode.
std::optional<QByteArray> encodeWindows1252(const QString& text);

bool canEncodeWindows1252(QChar c) noexcept;
bool canEncodeWindows1252(const QString& text) noexcept;

} // namespace quilbo
