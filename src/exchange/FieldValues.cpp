/*
 * Moves single field values between records and a common number-or-text variant, and words values
 * and texts for messages. The lookups turn a key into a field entry, and valueOf() and setValue()
 * follow the member pointer in that entry to the record, so no field needs code of its own. Texts
 * shown in messages go through quotedText().
 */
#include "exchange/FieldValues.h"

#include "files/Windows1252.h"

#include <QHash>

namespace quilbo::datatool {

namespace {

// Looked up by key for every change that diff and patch tell: one table, made once.
template <class Field, std::size_t size>
QHash<QString, const Field*> fieldsByKey(const std::array<Field, size>& fields) {
    // The hash holds pointers into `fields`, so that array must outlive it.
    QHash<QString, const Field*> byKey;
    for (const Field& field : fields) {
        if (field.kind != FieldKind::RecordNumber && field.kind != FieldKind::SquadSlots)
            byKey.insert(QLatin1String(field.key), &field);
    }
    return byKey;
}

} // namespace

const PlayerField* comparedPlayerField(const QString& key) {
    static const QHash<QString, const PlayerField*> fields = fieldsByKey(kPlayerFields);
    return fields.value(key);
}

const TeamField* comparedTeamField(const QString& key) {
    static const QHash<QString, const TeamField*> fields = fieldsByKey(kTeamFields);
    return fields.value(key);
}

FieldValue valueOf(const PlayerRecord& player, const PlayerField& field) {
    // Every kind but text is read through `number`, so the field passed must have that member
    // pointer set.
    if (field.kind == FieldKind::Text)
        return player.*field.text;
    return player.*field.number;
}

FieldValue valueOf(const TeamRecord& team, const TeamField& field) {
    if (field.kind == FieldKind::Text)
        return team.*field.text;
    return team.*field.number;
}

void setValue(PlayerRecord& player, const PlayerField& field, const FieldValue& value) {
    // std::get throws std::bad_variant_access when the value is of the other kind, before the
    // record is touched.
    if (field.kind == FieldKind::Text)
        player.*field.text = std::get<QString>(value);
    else
        player.*field.number = std::get<i16>(value);
}

void setValue(TeamRecord& team, const TeamField& field, const FieldValue& value) {
    if (field.kind == FieldKind::Text)
        team.*field.text = std::get<QString>(value);
    else
        team.*field.number = std::get<i16>(value);
}

QString valueText(const FieldValue& value, const CodeList* codes) {
    if (const QString* text = std::get_if<QString>(&value))
        return quotedText(*text);
    const int number = std::get<i16>(value);
    if (codes && codes->hasCode(number))
        return QStringLiteral("%1 (%2)").arg(number).arg(codes->textOf(number));
    return QString::number(number);
}

QString unwritableTextReason(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n')
            return QStringLiteral("the text holds a line break, and a name is one line of the "
                                  "game's files");
        if (canEncodeWindows1252(c))
            continue;
        // A character above U+FFFF takes two QChars. They are joined so that the message names
        // U+1F600 and not its first half, D83D; a surrogate without its partner is told by its own
        // value.
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(c, text[i + 1]) : c.unicode();
        return QStringLiteral("the text holds %1 (U+%2), a character the game's files cannot hold")
            .arg(quotedText(text.mid(i, pair ? 2 : 1)),
                 QString::number(uint(codePoint), 16).toUpper().rightJustified(4, u'0'));
    }
    return {};
}

QString quotedText(const QString& text) {
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += u'"';
    for (const QChar c : text) {
        // The backslash is escaped as well, so that a backslash followed by n in the text cannot
        // be taken for a line break. Surrogates are passed through, since half of a pair does not
        // count as printable by itself.
        if (c == u'"' || c == u'\\')
            quoted += u'\\' + QString(c);
        else if (c == u'\r')
            quoted += QStringLiteral("\\r");
        else if (c == u'\n')
            quoted += QStringLiteral("\\n");
        else if (c == u'\t')
            quoted += QStringLiteral("\\t");
        else if (!c.isPrint() && !c.isSurrogate())
            quoted += QStringLiteral("\\u") +
                      QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
        else
            quoted += c;
    }
    quoted += u'"';
    return quoted;
}

QString quotedCell(const QString& text) {
    if (text.size() <= kQuotedCellLength)
        return quotedText(text);
    // The length told is that of the whole text before escaping: 200 characters give the first 80,
    // then "(200 characters)". Escapes can make the shown part longer than 80.
    return QStringLiteral("%1... (%2 characters)")
        .arg(quotedText(text.left(kQuotedCellLength)))
        .arg(text.size());
}

} // namespace quilbo::datatool
