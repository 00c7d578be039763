/*
 * Splits CSV bytes into rows and cells in one pass, copying cell text only where a doubled
 * quotation mark has to be undone. read() keeps its own hold of the bytes, picks the separator
 * from the header, then walks the text once. A cell is a view into those bytes or into a joined
 * copy, so it is valid only while the document lives. The first fault ends the pass and is stored
 * with its line and column. Cells stay UTF-8 bytes until cellText() turns one into a QString.
 */
#include "exchange/CsvReader.h"

#include <QStringDecoder>
#include <cstring>

namespace quilbo::datatool {
namespace {

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// CR LF, LF and a lone CR each end one line, as text editors count them.
qsizetype lineBreaksIn(const char* begin, const char* end) {
    qsizetype breaks = 0;
    for (const char* at = begin; at < end; ++at) {
        // A CR counts only when no LF follows it, so CR LF adds one, at its LF.
        if (*at == '\n' || (*at == '\r' && (at + 1 == end || at[1] != '\n')))
            ++breaks;
    }
    return breaks;
}

// The first comma or semicolon of the header row outside quotation marks; a comma when the header
// holds neither (a single column).
char separatorOfHeader(const char* at, const char* end) {
    bool quoted = false;
    for (; at < end; ++at) {
        // A doubled mark flips the state twice and so changes nothing. In the header "a;b",c the
        // semicolon is passed over and the comma returned.
        if (*at == '"')
            quoted = !quoted;
        else if (!quoted && (*at == ',' || *at == ';'))
            return *at;
        else if (!quoted && isLineBreak(*at))
            break;
    }
    return ',';
}

} // namespace

CsvDocument CsvDocument::read(const QByteArray& bytes) {
    CsvDocument document;
    document.source_ = bytes;
    const char* at = document.source_.constData();
    const char* const end = at + document.source_.size();
    const auto fail = [&document](qsizetype line, int column, const QString& message) {
        document.error_ = {line, column, message};
        // The move hands over the buffers that the cells point into, so the views in the rows read
        // so far stay valid.
        return std::move(document);
    };

    if (bytes.startsWith("\xEF\xBB\xBF")) {
        at += 3;
        document.hadByteOrderMark_ = true;
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        return fail(1, 0,
                    QStringLiteral("the file is UTF-16 text; save it as CSV in UTF-8 instead"));
    }
    // The whole text is checked once here, but the fault is raised only when the loop reaches the
    // cell with that byte, so the rows before it are kept and an earlier fault is told first.
    const qsizetype invalidOffset = firstInvalidUtf8(QByteArrayView(at, end - at));
    const char* const invalidByte = invalidOffset < 0 ? nullptr : at + invalidOffset;
    const char separator = separatorOfHeader(at, end);
    document.separator_ = separator;

    qsizetype line = 1;
    while (at < end) {
        const qsizetype rowLine = line;
        const std::size_t first = document.cells_.size();
        bool allEmpty = true;
        // After a separator another turn follows even at the end of the text, so a last row of
        // "a," has two cells, the second empty.
        for (;;) {
            const int column = int(document.cells_.size() - first) + 1;
            const qsizetype cellLine = line;
            const char* const cellBegin = at;
            QByteArrayView text;
            if (at < end && *at == '"') {
                const char* segment = ++at;
                QByteArray* joined = nullptr; // only when a doubled quotation mark is undone
                for (;;) {
                    const auto* quote =
                        static_cast<const char*>(std::memchr(at, '"', std::size_t(end - at)));
                    if (!quote)
                        return fail(cellLine, column,
                                    QStringLiteral("the quoted field that starts here has no "
                                                   "closing quotation mark"));
                    line += lineBreaksIn(at, quote);
                    at = quote + 1;
                    if (at < end && *at == '"') {
                        // For "a""b" the first append takes a and one of the two marks, and
                        // segment moves past the other mark to b; the closing mark then adds b,
                        // which gives a"b.
                        if (!joined)
                            joined = &document.unescaped_.emplace_back();
                        joined->append(segment, at - segment);
                        segment = ++at;
                        continue;
                    }
                    if (joined) {
                        joined->append(segment, quote - segment);
                        text = *joined;
                    } else {
                        text = QByteArrayView(segment, quote - segment);
                    }
                    break;
                }
                if (at < end && *at != separator && !isLineBreak(*at))
                    return fail(line, column,
                                QStringLiteral("text follows the closing quotation mark of a "
                                               "quoted field; a quotation mark inside a quoted "
                                               "field is written twice"));
            } else {
                const char* const from = at;
                while (at < end && *at != separator && !isLineBreak(*at))
                    ++at;
                text = QByteArrayView(from, at - from);
            }
            if (invalidByte && invalidByte >= cellBegin && invalidByte < at)
                return fail(cellLine, column,
                            QStringLiteral("the text is not UTF-8; save the file as CSV in UTF-8"));
            document.cells_.push_back({text, cellLine});
            allEmpty = allEmpty && text.isEmpty();
            if (at < end && *at == separator) {
                ++at;
                continue;
            }
            break;
        }
        if (at < end) {
            if (*at == '\r' && at + 1 < end && at[1] == '\n')
                ++at;
            ++at;
            ++line;
        }
        // The cells of a row such as ",," are taken out again, yet its line has been counted, so
        // later rows keep their true line numbers.
        if (allEmpty)
            document.cells_.resize(first);
        else
            document.rows_.push_back({rowLine, first, document.cells_.size() - first});
    }
    return document;
}

CsvDocument::Row CsvDocument::row(qsizetype index) const {
    // A span holds an index and not a pointer, because cells_ may move in memory while read() lets
    // it grow. at() throws for an index outside the rows.
    const RowSpan& span = rows_.at(std::size_t(index));
    return {span.line, std::span<const Cell>(cells_.data() + span.first, span.count)};
}

QString cellText(QByteArrayView cell) {
    if (!cell.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(cell); // it drops a mark only at the very start
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    return decoder(cell);
}

qsizetype firstInvalidUtf8(QByteArrayView bytes) noexcept {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype at = 0;
    while (at < size) {
        const unsigned lead = data[at];
        if (lead < 0x80) {
            ++at;
            continue;
        }
        int following = 0;
        char32_t lowest = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            following = 1;
            lowest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2;
            lowest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3;
            lowest = 0x10000;
        } else {
            return at;
        }
        if (at + following >= size)
            return at;
        // The mask leaves 5, 4 or 3 bits of the lead byte for 1, 2 or 3 following bytes. E2 82 AC
        // gives 2, then 0x82, then 0x20AC.
        char32_t codePoint = lead & (0x3Fu >> following);
        for (int i = 1; i <= following; ++i) {
            const unsigned next = data[at + i];
            if ((next & 0xC0) != 0x80)
                return at;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // The lead byte alone lets through overlong forms (E0 80 80), surrogates (ED A0 80) and
        // values past the last code point (F4 90 80 80), so the decoded value is tested too.
        if (codePoint < lowest || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return at;
        at += following + 1;
    }
    return -1;
}

QString spreadsheetColumnName(int column) {
    QString name;
    // The letters are digits from 1 to 26 with no zero, hence the minus 1. For 28, 27 % 26 is 1,
    // "B", and 27 / 26 leaves 1, "A", which makes "AB". Zero or less gives an empty name.
    for (int rest = column; rest > 0; rest = (rest - 1) / 26)
        name.prepend(QChar(u'A' + (rest - 1) % 26));
    return name;
}

} // namespace quilbo::datatool
