#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace quilbo {

// The game's text encoding. Every byte maps to one character and back: the five bytes that
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of
// the same value, so any name read from a file is written back byte for byte.
QString decodeWindows1252(QByteArrayView bytes);

// Makes `text` the decoded bytes, reusing its storage when it can.
void assignWindows1252(QString& text, QByteArrayView bytes);

// nullopt when the text holds a character that Windows-1252 cannot encode.
std::optional<QByteArray> encodeWindows1252(const QString& text);

// Writes text.size() bytes to `out`; false when a character has no byte (`out` then holds junk).
bool encodeWindows1252To(QStringView text, char* out) noexcept;

bool canEncodeWindows1252(QChar c) noexcept;
bool canEncodeWindows1252(const QString& text) noexcept;

} // namespace quilbo
