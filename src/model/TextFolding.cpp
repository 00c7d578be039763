/*
 * Folds text for name searches: it is decomposed, so that accents become separate marks, the marks
 * are left out, and case is folded last.
 */
#include "TextFolding.h"

#include <algorithm>

namespace quilbo {

QString searchFolded(const QString& text) {
    // Plain ASCII has nothing to decompose: case folding alone gives the same, much faster.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toCaseFolded();
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString kept;
    kept.reserve(decomposed.size());
    const QChar* units = decomposed.constData();
    const qsizetype size = decomposed.size();
    for (qsizetype i = 0; i < size;) {
        char32_t code = units[i].unicode();
        qsizetype length = 1;
        // A character above U+FFFF takes two units, which are tested as one code and kept or
        // dropped together.
        if (units[i].isHighSurrogate() && i + 1 < size && units[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(units[i], units[i + 1]);
            length = 2;
        }
        if (!QChar::isMark(code))
            kept.append(units + i, length);
        i += length;
    }
    return kept.toCaseFolded();
}

} // namespace quilbo
