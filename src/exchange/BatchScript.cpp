/*
 * Reads a small text language for bulk edits of players and teams, and runs it on a copy of a
 * game. Bytes become text in decodeBatchScript; parseBatchScript has lexLine cut each line into
 * tokens and a LineParser turn them into condition trees and edits, collecting errors from many
 * lines in one pass. runBatchScript refuses a program with errors; otherwise a BlockRunner per
 * block works on one shared copy with one random generator, so later blocks see what earlier ones
 * wrote. The copy is then compared with the original, which is only read; a block that fails ends
 * the run without a result.
 */
#include "exchange/BatchScript.h"

#include "exchange/GameDiff.h"
#include "exchange/RecordLabels.h"
#include "model/Fields.h"
#include "model/NumberText.h"
#include "model/TextFolding.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <random>
#include <set>

namespace quilbo::datatool {

// The parsed form of a script; its types are this file's own.
namespace batch {

// A number as written, exactly: numerator / denominator, the denominator a power of ten.
struct Rational {
    // Carries the sign; the denominator stays positive. 12.5 is held as 125/10 and is not reduced
    // to lowest terms.
    long long numerator = 0;
    long long denominator = 1;

    // Relies on numberToken dropping the zeros at the end of a fraction: 3.0 arrives as 3/1 and is
    // whole, 3.5 arrives as 35/10 and is not.
    bool isWhole() const { return denominator == 1; }
};

// How the value in the record, on the left, must stand to the value in the script, on the right.
enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// One value that a condition compares a field with.
struct ConditionValue {
    // The field's kind and the token choose this: a number gives Number, the text of a code gives
    // Codes, a value for a text field gives Text, and a quoted name for a club field gives
    // TeamName.
    enum class Kind { Number, Codes, Text, TeamName };
    Kind kind = Kind::Number;
    Rational number;
    QList<int> codes; // the codes whose entry reads the text given
    QString text;     // a text, or a team's name, found in the game when the block runs
    // Kept for TeamName, whose lookup waits until the block runs; a name that no team bears is
    // then still reported at its place in the line.
    int column = 0;
};

// One node of a condition's binary tree. And, Or and Not are inner nodes that point to other
// nodes; Compare, In and Contains are leaves that test one field.
struct ConditionNode {
    enum class Kind { And, Or, Not, Compare, In, Contains };
    Kind kind = Kind::Compare;
    // Children are positions in Block::nodes, not pointers, because that vector grows while the
    // condition is parsed. Not uses only this one.
    int left = -1; // And, Or, Not
    int right = -1;
    int field = -1; // an index of kPlayerFields or kTeamFields
    Comparison comparison = Comparison::Equal;
    // BlockRunner reads the first value of a Compare without looking at the size, so the parser
    // must not leave it empty.
    std::vector<ConditionValue> values; // Compare: one; In: one or more
    QString foldedText;                 // Contains
};

// Set covers a number, a code given by its text and a plain text; EditLine::byCodeText and the
// field's kind tell these apart when the edit is applied.
enum class Operation { Set, Add, Subtract, Multiply, Divide, Random, Copy };

// One edit, ready to be applied to any number of records. The operation decides which members
// count; the others keep their defaults.
struct EditLine {
    int line = 0;
    // Where a result that does not fit the field is reported, since that is found only while
    // running, when the tokens are gone.
    int operatorColumn = 0;
    int field = -1;
    Operation operation = Operation::Set;
    Rational number; // Set with a number, and the arithmetic
    QString text;    // Set of a text, or of a code by its text
    // Needed because a code set by its number and one set by its text are both a Set: true means
    // look up `text`, false means use `number`.
    bool byCodeText = false;
    // Both bounds fit 16 bits and lowest is not above highest; the parser refuses anything else,
    // and drawBetween depends on it.
    int lowest = 0; // Random
    int highest = 0;
    // An index into the same table as `field`: a copy stays within one record.
    int source = -1; // Copy
    bool withinRange = false;
};

// A block as the runner needs it. `info` is the part that callers of BatchProgram also see; the
// tree and the edits stay internal.
struct Block {
    BatchProgram::Block info;
    int condition = -1; // the root of `nodes`; -1 for every record
    std::vector<ConditionNode> nodes;
    std::vector<EditLine> edits;
};

} // namespace batch

// What a BatchProgram holds behind its pointer. When `errors` is not empty the blocks may be
// incomplete, and runBatchScript does not run them.
struct BatchProgram::Parsed {
    QList<BatchError> errors;
    std::vector<batch::Block> blocks;
    // The `info` of each entry of `blocks`, in the same order, kept apart so that blocks() can
    // return a reference without exposing the internal block type.
    std::vector<BatchProgram::Block> blockInfos;
    bool drawsRandomNumbers = false;
};

namespace {

using namespace batch;

// Digits a number may have, so that every sum and product of the arithmetic fits 64 bits.
constexpr int kMostDigits = 12;
// Parentheses and nots in a row, and comparisons in a condition, so that neither parsing a
// condition nor matching a record with it runs out of stack.
constexpr int kDeepestNesting = 64;
// The nesting limit does not cover long chains. "a or b or c" is parsed in a loop but becomes
// Or(Or(a, b), c), so a chain of n comparisons makes BlockRunner::matches recurse about n deep.
// This limit bounds that depth.
constexpr int kMostComparisons = 1000;

// The numeric fields of the records are i16. Results are worked out in 64 bits and compared with
// these two bounds before they are stored.
constexpr int kLowest16 = std::numeric_limits<i16>::min();
constexpr int kHighest16 = std::numeric_limits<i16>::max();

// ---------------------------------------------------------------------------------------------
// Fields

struct FieldFacts {
    // The position in kPlayerFields or kTeamFields. Nodes and edits store just this number, so it
    // has meaning only together with the block's record kind.
    int index = -1;
    QString key;
    QString label;
    FieldKind kind = FieldKind::Number;
    // Read only when the kind is Code.
    const CodeList* codes = nullptr;
    // Present only for a player field with a range in its table; factsOf gives team fields none.
    // This decides whether an edit may end with "within range".
    std::optional<StatisticRange> range;

    // True for codes, clubs and record numbers too, as all of them are plain numbers in a record.
    // That is what lets one be copied into another.
    bool isNumeric() const { return kind != FieldKind::Text && kind != FieldKind::SquadSlots; }
};

// Together with factsOf this lets the parser treat players and teams alike, though their tables
// hold different types.
int fieldCount(RecordKind record) {
    return record == RecordKind::Player ? int(kPlayerFields.size()) : int(kTeamFields.size());
}

// The index must come from the table of the same record kind; it is not checked here.
FieldFacts factsOf(RecordKind record, int index) {
    if (record == RecordKind::Player) {
        const PlayerField& field = kPlayerFields[std::size_t(index)];
        return {index,
                QLatin1String(field.key),
                QLatin1String(field.label),
                field.kind,
                field.codes,
                field.range};
    }
    const TeamField& field = kTeamFields[std::size_t(index)];
    return {
        index,       QLatin1String(field.key), QLatin1String(field.label), field.kind, field.codes,
        std::nullopt};
}

// The same words open a block in a script, so messages name the records as the user writes them.
QString recordsWord(RecordKind record) {
    return record == RecordKind::Player ? QStringLiteral("players") : QStringLiteral("teams");
}

// The fields a script can name, in table order.
QStringList scriptFieldKeys(RecordKind record) {
    QStringList keys;
    for (int i = 0; i < fieldCount(record); ++i) {
        const FieldFacts facts = factsOf(record, i);
        // Squad slots are left out here and in scriptField. The two must agree, or an error
        // message would offer a field that the parser then refuses.
        if (facts.kind != FieldKind::SquadSlots)
            keys.append(facts.key);
    }
    return keys;
}

// Exact, case-sensitive search by key. Returns nullopt for a squad field just as for an unknown
// one; resolveField gives the squad its own message.
std::optional<FieldFacts> scriptField(RecordKind record, const QString& key) {
    for (int i = 0; i < fieldCount(record); ++i) {
        const FieldFacts facts = factsOf(record, i);
        if (facts.kind != FieldKind::SquadSlots && facts.key == key)
            return facts;
    }
    return std::nullopt;
}

QStringList statisticKeys() {
    QStringList keys;
    for (const PlayerField* field : kStatistics)
        keys.append(QLatin1String(field->key));
    return keys;
}

// Completes sentences such as "surname is a text". The default takes in plain numbers and record
// numbers alike.
QString kindWord(const FieldFacts& field) {
    switch (field.kind) {
    case FieldKind::Text:
        return QStringLiteral("a text");
    case FieldKind::Code:
        return QStringLiteral("a code");
    case FieldKind::Club:
        return QStringLiteral("a team's number");
    default:
        return QStringLiteral("a number");
    }
}

// ---------------------------------------------------------------------------------------------
// Reading a line into tokens

const std::set<QString> kKeywords = {
    QStringLiteral("players"), QStringLiteral("teams"),    QStringLiteral("where"),
    QStringLiteral("and"),     QStringLiteral("or"),       QStringLiteral("not"),
    QStringLiteral("in"),      QStringLiteral("contains"), QStringLiteral("random"),
    QStringLiteral("within"),  QStringLiteral("range"),
};

// One piece of a line. Keywords are ordinary Words here; the parser tells them apart, because
// which words are allowed depends on the place.
struct Token {
    enum class Kind { Word, Number, Text, Symbol, End };
    Kind kind = Kind::End;
    QString text; // as written; a Text without its quotation marks
    Rational number;
    // Set instead of failing in the lexer, so that the parser's readNumber reports it when it
    // comes to use the number. `number` is then left at 0/1 and must not be used.
    bool tooManyDigits = false;
    qsizetype at = 0; // where it starts in the line
};

// QChar::isDigit would also accept the decimal digits of other scripts; numbers here are written
// with 0 to 9 only.
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
// Letters of any script may start a word, so a code's text with an accent can be written without
// quotation marks. A digit cannot start one, which keeps words and numbers apart by their first
// character.
bool isWordStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool isWordPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// The result of lexLine. Without an error the tokens close with End, which LineParser needs; with
// one they stop before the fault, and parseBatchScript must not hand them to a parser.
struct LexedLine {
    std::vector<Token> tokens; // ending with an End token; those before it when there is an error
    qsizetype end = 0;         // where the comment starts, or the line's length
    // The position in the line, still to be turned into a column by columnAt, and the message.
    std::optional<std::pair<qsizetype, QString>> error;
};

// Reads digits, an optional point and more digits from `at`; the token's number is exact.
Token numberToken(const QString& line, qsizetype at) {
    // The caller has made sure that `at` is on a digit, or on a sign with a digit right after it.
    Token token;
    token.kind = Token::Kind::Number;
    token.at = at;
    qsizetype i = at;
    const bool negative = line[i] == u'-';
    if (line[i] == u'-' || line[i] == u'+')
        ++i;
    // The digits of the whole part and the fraction run together; fractionDigits remembers where
    // the point was. "12.50" gives "1250" and 2.
    QString digits;
    while (i < line.size() && isAsciiDigit(line[i]))
        digits += line[i++];
    int fractionDigits = 0;
    // The point is taken only when a digit follows it. In "10..20" the number therefore ends at 10
    // and leaves ".." to be read as a symbol.
    if (i + 1 < line.size() && line[i] == u'.' && isAsciiDigit(line[i + 1])) {
        ++i;
        while (i < line.size() && isAsciiDigit(line[i])) {
            digits += line[i++];
            ++fractionDigits;
        }
    }
    // Exactly the characters read, sign included and zeros not yet dropped: lexLine moves on by
    // the length of this text.
    token.text = line.mid(at, i - at);
    // Zeros that change nothing do not count against the digits allowed.
    while (fractionDigits > 0 && digits.endsWith(u'0')) {
        // "1250" with 2 fraction digits becomes "125" with 1, and "30" from 3.0 becomes "3" with
        // none, which is what Rational::isWhole relies on.
        digits.chop(1);
        --fractionDigits;
    }
    // Leading zeros of the whole part change nothing either; those of the fraction set the
    // denominator, and count.
    const qsizetype wholeDigits = digits.size() - fractionDigits;
    // For 007.05 the digits are 00705, of which three are whole: two zeros go and 705 over 100
    // remains. For 0.05 only the first zero goes, leaving 05 over 100, which counts as two digits.
    qsizetype first = 0;
    while (first < wholeDigits && digits[first] == u'0')
        ++first;
    digits = digits.mid(first);
    // Checked before the conversion, so toLongLong gets at most 12 digits and the denominator
    // below grows to 10^12 at most.
    if (digits.size() > kMostDigits) {
        token.tooManyDigits = true;
        return token;
    }
    // A plain 0 has lost its only digit by now, hence the test for an empty text.
    token.number.numerator = digits.isEmpty() ? 0 : digits.toLongLong() * (negative ? -1 : 1);
    for (int k = 0; k < fractionDigits; ++k)
        token.number.denominator *= 10;
    return token;
}

// Cuts one line into tokens, left to right, and stops at the first fault. It knows nothing of
// grammar, so a line of valid tokens in a senseless order passes here and fails in LineParser.
LexedLine lexLine(const QString& line) {
    // The first match in this order wins, so the symbols of two characters must stand before those
    // of one; otherwise "<=" would be read as "<" and then "=".
    static const QStringList kSymbols = {
        QStringLiteral("!="), QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("+="),
        QStringLiteral("-="), QStringLiteral("*="), QStringLiteral("/="), QStringLiteral(".."),
        QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("("),
        QStringLiteral(")"),  QStringLiteral(",")};
    LexedLine lexed;
    qsizetype i = 0;
    const qsizetype size = line.size();
    while (i < size) {
        const QChar c = line[i];
        if (c == u' ' || c == u'\t' || c == u'\f' || c == u'\v') {
            ++i;
            continue;
        }
        // Reached only between tokens. A # inside quotation marks is consumed by the loop for
        // texts below and belongs to the text.
        if (c == u'#')
            break;
        Token token;
        token.at = i;
        if (isWordStart(c)) {
            qsizetype end = i + 1;
            while (end < size && isWordPart(line[end]))
                ++end;
            // Underscores and digits may follow the first letter, so birthDate3 is one word.
            token.kind = Token::Kind::Word;
            token.text = line.mid(i, end - i);
            i = end;
        } else if (isAsciiDigit(c) ||
                   ((c == u'-' || c == u'+') && i + 1 < size && isAsciiDigit(line[i + 1]))) {
            // A sign belongs to the number only when a digit follows at once: "= -3" gives "=" and
            // -3, while in "-= 3" the minus goes to the symbol.
            token = numberToken(line, i);
            i += token.text.size();
            // A number must not run into a word or another point, so 12abc and 1.2.3 are refused.
            // Two points are let through for ranges such as 10..20.
            if (i < size && (isWordPart(line[i]) || line[i] == u'.') &&
                !line.mid(i).startsWith(QLatin1String(".."))) {
                // Collects the whole run, so that the message quotes 1.2.3 and not just the part
                // that could be read.
                qsizetype end = i;
                while (end < size && (isWordPart(line[end]) || line[end] == u'.'))
                    ++end;
                lexed.error = {token.at, QStringLiteral("%1 is not a number")
                                             .arg(quotedText(line.mid(token.at, end - token.at)))};
                return lexed;
            }
        } else if (c == u'"') {
            // The token's text gets the content only, without the marks.
            token.kind = Token::Kind::Text;
            qsizetype end = i + 1;
            for (;;) {
                if (end >= size) {
                    // Reported at the opening mark, since the end of the line says nothing about
                    // where the text began. A text cannot go on to the next line.
                    lexed.error = {i, QStringLiteral("the text has no closing quotation mark")};
                    return lexed;
                }
                if (line[end] == u'"') {
                    // Two marks in a row stand for one inside the text: "a ""b""" is read as a
                    // "b". A single mark ends it.
                    if (end + 1 < size && line[end + 1] == u'"') {
                        token.text += u'"';
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                token.text += line[end++];
            }
            i = end;
        } else {
            const auto symbol =
                std::find_if(kSymbols.begin(), kSymbols.end(), [&](const QString& candidate) {
                    return QStringView(line).mid(i).startsWith(candidate);
                });
            if (symbol == kSymbols.end()) {
                // Takes both halves of a surrogate pair, so that a character outside the basic
                // plane is quoted whole in the message.
                const bool pair = c.isHighSurrogate() && i + 1 < size;
                lexed.error = {i, QStringLiteral("unexpected character %1")
                                      .arg(quotedText(line.mid(i, pair ? 2 : 1)))};
                return lexed;
            }
            token.kind = Token::Kind::Symbol;
            token.text = *symbol;
            i += symbol->size();
        }
        lexed.tokens.push_back(std::move(token));
    }
    // Here i is at the # or at the line's end. parseBatchScript cuts the block's header off at
    // this place, which leaves the comment out.
    lexed.end = i;
    Token end;
    // The End token has a position too, so "something is missing" errors point just past the last
    // thing read.
    end.at = i;
    lexed.tokens.push_back(end);
    return lexed;
}

// Columns count characters, a pair of surrogates as one.
int columnAt(const QString& line, qsizetype at) {
    // Columns start at 1. A position past the line's end counts as the end.
    int column = 1;
    for (qsizetype i = 0; i < at && i < line.size(); ++i) {
        if (!(line[i].isLowSurrogate() && i > 0 && line[i - 1].isHighSurrogate()))
            ++column;
    }
    return column;
}

// A token as messages show it.
QString shown(const Token& token) {
    return token.kind == Token::Kind::End ? QStringLiteral("the end of the line")
                                          : quotedText(token.text);
}

// ---------------------------------------------------------------------------------------------
// Parsing one line

class LineParser {
public:
    // Keeps a reference to the line, which must outlive the parser, and needs tokens that close
    // with End. One parser serves one line, through one call of parseHeader or parseEdit.
    LineParser(const QString& line, int lineNumber, std::vector<Token> tokens)
        : line_(line), lineNumber_(lineNumber), tokens_(std::move(tokens)) {}

    // Empty after a successful parse. A line yields one error at most, the first met.
    const std::optional<BatchError>& error() const { return error_; }

    // players [where CONDITION]
    bool parseHeader(Block& block) {
        // Steps over players or teams, which the caller has already recognized. With nothing after
        // it the block's condition stays -1, and every record matches.
        const Token& start = take();
        if (atEnd())
            return true;
        if (!isWord(peek(), "where"))
            return fail(peek(), QStringLiteral("expected where or the end of the line after %1, "
                                               "not %2")
                                    .arg(start.text, shown(peek())));
        take();
        if (atEnd())
            return fail(peek(), QStringLiteral("where needs a condition after it"));
        record_ = block.info.record;
        // The functions that parse conditions add their nodes here, so this has to be set before
        // parseOr is called.
        nodes_ = &block.nodes;
        int root = -1;
        if (!parseOr(0, root))
            return false;
        // A complete condition may still leave tokens behind, as in "batSkill > 3 wealth" or with
        // a ) too many.
        if (!atEnd())
            return fail(peek(), QStringLiteral("expected and, or or the end of the line, not %1")
                                    .arg(shown(peek())));
        // Set only once the whole line has been read without a fault.
        block.condition = root;
        return true;
    }

    // FIELD = VALUE, FIELD += N, ... [within range]
    bool parseEdit(RecordKind record, EditLine& edit) {
        // Chooses the table in which resolveField and parseSetValue look names up; it must be set
        // before either is called.
        record_ = record;
        edit.line = lineNumber_;
        const Token& name = take();
        std::optional<FieldFacts> field = resolveField(name);
        if (!field)
            return false;
        // The record number and the club can be read in conditions and copied from, but not
        // written, so they are refused here and not in resolveField, which conditions share.
        if (field->kind == FieldKind::RecordNumber)
            return fail(name, QStringLiteral("number cannot be set: a record keeps its number"));
        if (field->kind == FieldKind::Club)
            return fail(name, QStringLiteral("club cannot be set: a player changes club through "
                                             "the squad commands and the tables"));
        edit.field = field->index;

        const Token& op = take();
        edit.operatorColumn = column(op);
        static const QStringList kEditOperators = {QStringLiteral("="), QStringLiteral("+="),
                                                   QStringLiteral("-="), QStringLiteral("*="),
                                                   QStringLiteral("/=")};
        if (op.kind != Token::Kind::Symbol || !kEditOperators.contains(op.text))
            return fail(op, QStringLiteral("expected =, +=, -=, *= or /= after %1, not %2")
                                .arg(field->key, shown(op)));
        // The order is that of the line: value, optional "within range", then nothing more. Each
        // step starts where the one before stopped, and the first failure skips the rest.
        if (op.text == QLatin1String("="))
            return parseSetValue(*field, edit) && parseWithinRange(*field, edit) && parseEnd();

        // Codes are numbers in the record, but adding to one would only land on some other entry
        // of the list, so the arithmetic is kept to true number fields.
        if (field->kind != FieldKind::Number)
            return fail(op,
                        QStringLiteral("%1 does arithmetic on numbers; %2 is %3%4")
                            .arg(op.text, field->key, kindWord(*field),
                                 field->kind == FieldKind::Code ? QStringLiteral(": set it with =")
                                                                : QString()));
        const Token& amount = take();
        if (!readNumber(amount, edit.number))
            return false;
        const QChar symbol = op.text[0];
        edit.operation = symbol == u'+'   ? Operation::Add
                         : symbol == u'-' ? Operation::Subtract
                         : symbol == u'*' ? Operation::Multiply
                                          : Operation::Divide;
        // Looks at the numerator, so 0.0 is caught as well as 0. The division in
        // BlockRunner::apply depends on this check.
        if (edit.operation == Operation::Divide && edit.number.numerator == 0)
            return fail(amount, QStringLiteral("division by zero"));
        return parseWithinRange(*field, edit) && parseEnd();
    }

private:
    // Stays on the closing End token however often it is asked, so the parsing functions need no
    // check of their own for running out of tokens.
    const Token& peek() const { return tokens_[std::min(next_, tokens_.size() - 1)]; }
    // The reference stays good while the parser lives, as the tokens do not change after
    // construction. Callers use this to keep a token for a later error message.
    const Token& take() {
        const Token& token = peek();
        if (next_ < tokens_.size() - 1)
            ++next_;
        return token;
    }
    bool atEnd() const { return peek().kind == Token::Kind::End; }
    static bool isWord(const Token& token, const char* word) {
        return token.kind == Token::Kind::Word && token.text == QLatin1String(word);
    }
    static bool isSymbol(const Token& token, const char* symbol) {
        return token.kind == Token::Kind::Symbol && token.text == QLatin1String(symbol);
    }
    int column(const Token& token) const { return columnAt(line_, token.at); }
    // Keeps the first error, the one nearest the cause, and returns false so that callers can
    // write "return fail(...)".
    bool fail(const Token& at, const QString& message) {
        if (!error_)
            error_ = BatchError{lineNumber_, column(at), message};
        return false;
    }
    bool parseEnd() {
        return atEnd() || fail(peek(), QStringLiteral("unexpected %1 after the edit; an edit is "
                                                      "one field on a line")
                                           .arg(shown(peek())));
    }

    // Finds the field a word names, or reports why there is none. The real lookup comes before the
    // hints further down, so a field is not refused merely because its name resembles one of those
    // cases.
    std::optional<FieldFacts> resolveField(const Token& name) {
        if (name.kind != Token::Kind::Word) {
            fail(name, QStringLiteral("expected a field, not %1").arg(shown(name)));
            return std::nullopt;
        }
        if (kKeywords.count(name.text)) {
            fail(name, QStringLiteral("expected a field, not the word %1").arg(name.text));
            return std::nullopt;
        }
        if (std::optional<FieldFacts> field = scriptField(record_, name.text))
            return field;
        const QString& key = name.text;
        const QString word = recordsWord(record_);
        if (record_ == RecordKind::Team && key.startsWith(QLatin1String("squad"))) {
            fail(name, QStringLiteral("the squad cannot be used in a batch: squads change through "
                                      "the squad commands and the tables"));
            return std::nullopt;
        }
        if (key.endsWith(QLatin1String("Text"))) {
            // Takes "Text" off the end: for bowlTypeText it tries bowlType. The hint is given only
            // if what remains is a code field; otherwise the search for a reason goes on.
            const std::optional<FieldFacts> code = scriptField(record_, key.chopped(4));
            if (code && code->kind == FieldKind::Code) {
                fail(name, QStringLiteral("%1 is the text of %2: use %2 with the text, as in %2 = "
                                          "\"%3\"")
                               .arg(key, code->key, code->codes->textOf(code->codes->codeAt(1))));
                return std::nullopt;
            }
        }
        if (record_ == RecordKind::Player && key == QLatin1String("clubName")) {
            fail(name, QStringLiteral("clubName is the name of the club's team: use club with the "
                                      "name, as in club = \"Lions\""));
            return std::nullopt;
        }
        // The key may be right but the block wrong, as with a team's field under players. Looking
        // in the other table gives a more useful message than "unknown field".
        const RecordKind other =
            record_ == RecordKind::Player ? RecordKind::Team : RecordKind::Player;
        const QString fields = scriptFieldKeys(record_).join(QStringLiteral(", "));
        if (scriptField(other, key)) {
            fail(name, QStringLiteral("%1 is a field of %2, and this block is of %3, whose fields "
                                      "are %4")
                           .arg(key, recordsWord(other), word, fields));
            return std::nullopt;
        }
        fail(name, QStringLiteral("unknown field %1 of %2; the fields of %2 are %3")
                       .arg(quotedText(key), word, fields));
        return std::nullopt;
    }

    // A number token, whole or with a decimal point.
    bool readNumber(const Token& token, Rational& number) {
        if (token.kind != Token::Kind::Number)
            return fail(token, QStringLiteral("%1 is not a number").arg(shown(token)));
        // Here the lexer's mark for too many digits becomes an error. Past this check a number's
        // numerator and denominator are small enough for the arithmetic of a run.
        if (token.tooManyDigits)
            return fail(
                token,
                QStringLiteral("%1 has more than %2 digits").arg(token.text).arg(kMostDigits));
        number = token.number;
        return true;
    }

    // Reads one bound of random, as its messages show. 10.0 passes, because the lexer has already
    // dropped the zero.
    bool readWholeNumber(const Token& token, int& value) {
        Rational number;
        if (!readNumber(token, number))
            return false;
        if (!number.isWhole())
            return fail(token,
                        QStringLiteral("random takes whole numbers, not %1").arg(token.text));
        // With both bounds inside 16 bits, whatever random draws fits the field, and the
        // conversion to int below loses nothing.
        if (number.numerator < kLowest16 || number.numerator > kHighest16)
            return fail(token, QStringLiteral("%1 does not fit 16 bits (%2 to %3)")
                                   .arg(token.text)
                                   .arg(kLowest16)
                                   .arg(kHighest16));
        value = int(number.numerator);
        return true;
    }

    // Gives all the codes whose text matches, since two entries may share one text. A condition
    // uses the whole list; an edit only needs to know that it is not empty.
    bool codesOfText(const FieldFacts& field, const Token& token, QList<int>& codes) {
        codes = field.codes->codesWithText(token.text);
        if (!codes.isEmpty())
            return true;
        // Shared texts are named once in the message.
        QStringList texts = field.codes->texts();
        texts.removeDuplicates();
        return fail(token, QStringLiteral("%1 is no %2 of the game's list (%3)")
                               .arg(quotedText(token.text), field.label.toLower(),
                                    texts.join(QStringLiteral(", "))));
    }

    // Refuses bare words for text fields, so a forgotten pair of quotation marks is not taken for
    // a value.
    bool textValue(const FieldFacts& field, const Token& token) {
        if (token.kind == Token::Kind::Text)
            return true;
        return fail(token, QStringLiteral("%1 is a text, written in quotation marks, as in %1 = "
                                          "\"Smith\"")
                               .arg(field.key));
    }

    // = VALUE | = random A..B | = OTHERFIELD
    bool parseSetValue(const FieldFacts& field, EditLine& edit) {
        const Token& value = take();
        if (isWord(value, "random")) {
            // Codes are allowed here: they are numbers, and a random one can be drawn.
            if (field.kind == FieldKind::Text)
                return fail(value,
                            QStringLiteral("random gives numbers; %1 is a text").arg(field.key));
            edit.operation = Operation::Random;
            if (!readWholeNumber(take(), edit.lowest))
                return false;
            if (!isSymbol(peek(), ".."))
                return fail(peek(), QStringLiteral("expected .. between the two numbers of "
                                                   "random, as in random 10..20"));
            take();
            const Token& high = take();
            if (!readWholeNumber(high, edit.highest))
                return false;
            // Equal bounds are accepted, and random 10..10 gives 10. Reversed ones must stop here,
            // because drawBetween would compute a wrong span from them.
            if (edit.lowest > edit.highest)
                return fail(high, QStringLiteral("random %1..%2 goes from the lower number to the "
                                                 "higher")
                                      .arg(edit.lowest)
                                      .arg(edit.highest));
            return true;
        }
        // A bare word is tried as a field before it is tried as a code's text. Should a code's
        // text equal a field's name, quotation marks are needed to mean the text.
        if (value.kind == Token::Kind::Word && !kKeywords.count(value.text)) {
            if (std::optional<FieldFacts> source = scriptField(record_, value.text)) {
                // Only text against number is refused. A code, a club or a record number may be
                // copied into a number field.
                if (source->isNumeric() != field.isNumeric())
                    return fail(value, QStringLiteral("%1 is %2 and %3 is %4; a field takes the "
                                                      "value of a field of its kind")
                                           .arg(field.key, kindWord(field), source->key,
                                                kindWord(*source)));
                edit.operation = Operation::Copy;
                edit.source = source->index;
                return true;
            }
        }
        edit.operation = Operation::Set;
        switch (field.kind) {
        case FieldKind::Text: {
            if (!textValue(field, value))
                return false;
            // Tested once while parsing, as the text is the same for each record, so that a run
            // cannot fail on it halfway.
            const QString reason = unwritableTextReason(value.text);
            if (!reason.isEmpty())
                return fail(value, reason);
            edit.text = value.text;
            return true;
        }
        case FieldKind::Code:
            if (value.kind == Token::Kind::Text ||
                (value.kind == Token::Kind::Word && !kKeywords.count(value.text))) {
                // The codes found are not kept, only that there are some. Which one a record gets
                // is settled in apply, where its present code is known.
                QList<int> codes;
                if (!codesOfText(field, value, codes))
                    return false;
                edit.byCodeText = true;
                edit.text = value.text;
                return true;
            }
            return readNumber(value, edit.number);
        default:
            // A word here was no field of this record kind, so the message names both things that
            // would have been accepted.
            if (value.kind == Token::Kind::Word && !kKeywords.count(value.text))
                return fail(value, QStringLiteral("%1 is neither a number nor a field of %2")
                                       .arg(shown(value), recordsWord(record_)));
            return readNumber(value, edit.number);
        }
    }

    bool parseWithinRange(const FieldFacts& field, EditLine& edit) {
        // The phrase is optional, and its absence is no error. It is read after the value, so it
        // works alike for numbers, copies, random and arithmetic.
        if (!isWord(peek(), "within"))
            return true;
        const Token& within = take();
        if (!isWord(peek(), "range"))
            return fail(peek(), QStringLiteral("expected range after within"));
        take();
        if (!field.range)
            return fail(within, QStringLiteral("%1 has no range in the game; within range goes "
                                               "with the statistics (%2)")
                                    .arg(field.key, statisticKeys().join(QStringLiteral(", "))));
        edit.withinRange = true;
        return true;
    }

    // Returns the new node's index. Operands are added before the node that joins them, so
    // children have lower indexes than their parent and the root comes last.
    int addNode(ConditionNode node) {
        nodes_->push_back(std::move(node));
        return int(nodes_->size()) - 1;
    }

    // Asked on entry to parseNot, which each parenthesis and each not passes through with a depth
    // one higher. That stops the recursion of the parser itself.
    bool tooDeep(int depth) {
        if (depth < kDeepestNesting)
            return false;
        fail(peek(), QStringLiteral("the condition nests more than %1 parentheses and nots")
                         .arg(kDeepestNesting));
        return true;
    }

    // Operands joined by `word` ("or", "and"), left to right.
    bool parseJoined(int depth, int& node, const char* word, ConditionNode::Kind kind,
                     bool (LineParser::*operand)(int, int&)) {
        // Shared by or and and, which differ only in the word, the node's kind and the function
        // that reads an operand.
        if (!(this->*operand)(depth, node))
            return false;
        while (isWord(peek(), word)) {
            take();
            int right = -1;
            if (!(this->*operand)(depth, right))
                return false;
            // What has been read so far becomes the left child: "a and b and c" gives And(And(a,
            // b), c). The loop keeps the parser's own stack flat however long the chain is.
            ConditionNode joined;
            joined.kind = kind;
            joined.left = node;
            joined.right = right;
            node = addNode(std::move(joined));
        }
        return true;
    }
    // or binds loosest, then and, then not.
    bool parseOr(int depth, int& node) {
        // The chain parseOr, parseAnd, parseNot sets the precedence: "a or b and not c" becomes
        // Or(a, And(b, Not(c))).
        return parseJoined(depth, node, "or", ConditionNode::Kind::Or, &LineParser::parseAnd);
    }
    bool parseAnd(int depth, int& node) {
        return parseJoined(depth, node, "and", ConditionNode::Kind::And, &LineParser::parseNot);
    }

    bool parseNot(int depth, int& node) {
        if (tooDeep(depth))
            return false;
        if (isWord(peek(), "not")) {
            take();
            int operand = -1;
            // Calls itself and not parseOr, so that not takes just the next comparison or
            // parenthesis: "not a and b" is And(Not(a), b).
            if (!parseNot(depth + 1, operand))
                return false;
            ConditionNode negation;
            negation.kind = ConditionNode::Kind::Not;
            negation.left = operand;
            node = addNode(std::move(negation));
            return true;
        }
        if (isSymbol(peek(), "(")) {
            take();
            // Parentheses start again at the loosest level and leave no node of their own; `node`
            // is simply the root of what they enclose.
            if (!parseOr(depth + 1, node))
                return false;
            if (!isSymbol(peek(), ")"))
                return fail(peek(),
                            QStringLiteral("expected ) or a word that joins comparisons, not %1")
                                .arg(shown(peek())));
            take();
            return true;
        }
        return parseComparison(node);
    }

    // FIELD OP VALUE | FIELD in (V, ...) | FIELD contains "text"
    bool parseComparison(int& node) {
        // A list after in counts as one comparison, whatever its length, because it is a single
        // node and adds no depth to the tree.
        if (++comparisons_ > kMostComparisons)
            return fail(peek(), QStringLiteral("the condition holds more than %1 comparisons; a "
                                               "list of values goes in one: FIELD in (...)")
                                    .arg(kMostComparisons));
        const Token& name = take();
        const std::optional<FieldFacts> field = resolveField(name);
        if (!field)
            return false;
        ConditionNode comparison;
        comparison.field = field->index;
        const Token& op = take();
        if (isWord(op, "contains")) {
            if (field->kind != FieldKind::Text)
                return fail(op, QStringLiteral("contains looks for a text in a text field; %1 is "
                                               "%2")
                                    .arg(field->key, kindWord(*field)));
            const Token& text = take();
            if (text.kind != Token::Kind::Text)
                return fail(text, QStringLiteral("contains takes a text in quotation marks, not "
                                                 "%1")
                                      .arg(shown(text)));
            comparison.kind = ConditionNode::Kind::Contains;
            // Folded once here, so that matching a record has only the record's own text to deal
            // with.
            comparison.foldedText = searchFolded(text.text);
            node = addNode(std::move(comparison));
            return true;
        }
        if (isWord(op, "in")) {
            comparison.kind = ConditionNode::Kind::In;
            if (!isSymbol(peek(), "("))
                return fail(
                    peek(),
                    QStringLiteral("expected ( after in, as in %1 in (1, 2)").arg(field->key));
            take();
            // A value is read before each comma or closing parenthesis, so an empty list and a
            // comma at the end are both errors, and an In node holds at least one value.
            for (;;) {
                ConditionValue value;
                if (!parseConditionValue(*field, false, value))
                    return false;
                comparison.values.push_back(std::move(value));
                const Token& after = take();
                if (isSymbol(after, ")"))
                    break;
                if (!isSymbol(after, ","))
                    return fail(
                        after,
                        QStringLiteral("expected , or ) in the list, not %1").arg(shown(after)));
            }
            node = addNode(std::move(comparison));
            return true;
        }
        static const std::array<std::pair<const char*, Comparison>, 6> kComparisons = {{
            {"=", Comparison::Equal},
            {"!=", Comparison::NotEqual},
            {"<", Comparison::Less},
            {"<=", Comparison::LessOrEqual},
            {">", Comparison::Greater},
            {">=", Comparison::GreaterOrEqual},
        }};
        const auto found =
            std::find_if(kComparisons.begin(), kComparisons.end(),
                         [&op](const auto& entry) { return isSymbol(op, entry.first); });
        if (found == kComparisons.end())
            return fail(op, QStringLiteral("expected =, !=, <, <=, >, >=, in or contains after %1, "
                                           "not %2")
                                .arg(field->key, shown(op)));
        comparison.kind = ConditionNode::Kind::Compare;
        comparison.comparison = found->second;
        // Only these four need an order. Texts have none here, and neither do values given by a
        // name, so the checks below refuse both.
        const bool ordering =
            found->second != Comparison::Equal && found->second != Comparison::NotEqual;
        if (ordering && field->kind == FieldKind::Text)
            return fail(op, QStringLiteral("%1 compares numbers; %2 is a text: compare it with =, "
                                           "!=, in or contains")
                                .arg(op.text, field->key));
        ConditionValue value;
        if (!parseConditionValue(*field, ordering, value))
            return false;
        // Catches a code or a club given by its text, as in "bowlType < OB". BlockRunner::matches
        // relies on it, treating each such value as either equal or not.
        if (ordering && value.kind != ConditionValue::Kind::Number)
            return fail(op, QStringLiteral("%1 compares numbers; give %2 by its number")
                                .arg(op.text, field->key));
        comparison.values.push_back(std::move(value));
        node = addNode(std::move(comparison));
        return true;
    }

    // Reads one value for Compare or In. `ordering` is true for <, <=, > and >=, and matters only
    // for codes given by text.
    bool parseConditionValue(const FieldFacts& field, bool ordering, ConditionValue& value) {
        const Token& token = take();
        value.column = column(token);
        const bool bareWord = token.kind == Token::Kind::Word && !kKeywords.count(token.text);
        switch (field.kind) {
        case FieldKind::Text:
            if (!textValue(field, token))
                return false;
            value.kind = ConditionValue::Kind::Text;
            value.text = token.text;
            return true;
        case FieldKind::Code:
            if (token.kind == Token::Kind::Text || bareWord) {
                if (ordering) {
                    // Told at the operator, by the caller.
                    value.kind = ConditionValue::Kind::Codes;
                    return true;
                }
                value.kind = ConditionValue::Kind::Codes;
                return codesOfText(field, token, value.codes);
            }
            break;
        case FieldKind::Club:
            if (token.kind == Token::Kind::Text) {
                // Not looked up now: parsing has no game at hand, and an earlier block may rename
                // a team.
                value.kind = ConditionValue::Kind::TeamName;
                value.text = token.text;
                return true;
            }
            if (bareWord)
                return fail(token, QStringLiteral("a team's name is written in quotation marks, "
                                                  "as in club = \"%1\"")
                                       .arg(token.text));
            break;
        default:
            break;
        }
        // Reached by number fields, and by codes and clubs whose token was neither a text nor a
        // bare word. readNumber refuses keywords and symbols.
        value.kind = ConditionValue::Kind::Number;
        return readNumber(token, value.number);
    }

    const QString& line_;
    int lineNumber_;
    std::vector<Token> tokens_;
    std::size_t next_ = 0;
    // Replaced by parseHeader or parseEdit before any field is looked up.
    RecordKind record_ = RecordKind::Player;
    std::vector<ConditionNode>* nodes_ = nullptr;
    // Counts over the whole line, across parentheses.
    int comparisons_ = 0;
    std::optional<BatchError> error_;
};

// The lines of a text: a line ends at CR LF, LF or CR.
QStringList linesOf(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each ending closes one line, so two in a row give an empty line and the line numbers
        // agree with those of an editor.
        if (text[i] != u'\n' && text[i] != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise count as a second line.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // The rest after the last ending, even when empty, so the list has at least one entry.
    lines.append(text.mid(start));
    return lines;
}

// ---------------------------------------------------------------------------------------------
// Running

template <class Record> struct Records;
template <> struct Records<PlayerRecord> {
    using Record = PlayerRecord;
    // Records gives BlockRunner one set of names for players and teams: which numbers exist, how
    // to reach a record, and its table of fields.
    static constexpr RecordKind kKind = RecordKind::Player;
    static std::vector<int> numbers(const GameData& data) {
        std::vector<int> numbers;
        // Takes the lower of the game's highest number and the table's limit, so that each number
        // handed out can be found in the table.
        const int highest = std::min<int>(data.highestPlayerNumber, PlayerTable::kHighestNumber);
        numbers.reserve(std::size_t(std::max(highest, 0)));
        for (int number = 1; number <= highest; ++number) {
            // Numbers without a player are skipped. Edits with no condition therefore do not write
            // into empty places, and random draws nothing for them.
            if (!holdsNoPlayer(data, number))
                numbers.push_back(number);
        }
        return numbers;
    }
    // Dereferences the result of find unchecked, so only numbers taken from numbers() may be
    // passed.
    static PlayerRecord& record(GameData& data, int number) { return *data.players.find(number); }
    static QString label(const GameData& data, int number) { return playerLabel(data, number); }
    static const PlayerField& field(int index) { return kPlayerFields[std::size_t(index)]; }
    static std::optional<StatisticRange> range(int index) { return field(index).range; }
};
template <> struct Records<TeamRecord> {
    using Record = TeamRecord;
    static constexpr RecordKind kKind = RecordKind::Team;
    static std::vector<int> numbers(const GameData& data) {
        // Teams are numbered from 1 without gaps: three loaded teams give 1, 2, 3.
        std::vector<int> numbers(std::size_t(std::max(data.loadedTeamCount(), 0)));
        std::iota(numbers.begin(), numbers.end(), 1);
        return numbers;
    }
    static TeamRecord& record(GameData& data, int number) { return *data.teams.find(number); }
    static QString label(const GameData& data, int number) { return teamLabel(data, number); }
    static const TeamField& field(int index) { return kTeamFields[std::size_t(index)]; }
    // Team fields have no ranges, matching factsOf, so the parser refuses "within range" for them.
    static std::optional<StatisticRange> range(int /*index*/) { return std::nullopt; }
};

int compareWith(long long value, const Rational& number) {
    // Multiplying the value avoids fractions and rounding: 40 against 39.5, held as 395/10,
    // compares 400 with 395 and gives 1. A 16-bit value times at most 10^12 stays near 3.3 x
    // 10^16, far inside 64 bits.
    const long long scaled = value * number.denominator;
    return scaled < number.numerator ? -1 : scaled > number.numerator ? 1 : 0;
}

bool holds(Comparison comparison, int order) {
    switch (comparison) {
    case Comparison::Equal:
        return order == 0;
    case Comparison::NotEqual:
        return order != 0;
    case Comparison::Less:
        return order < 0;
    case Comparison::LessOrEqual:
        return order <= 0;
    case Comparison::Greater:
        return order > 0;
    case Comparison::GreaterOrEqual:
        return order >= 0;
    }
    return false;
}

// A whole number from `lowest` to `highest`, both included, mapped from the generator's output
// here rather than by a distribution of the standard library, whose mapping differs between
// libraries. Outputs in the incomplete last span are drawn again, so that each value is as likely.
int drawBetween(std::mt19937_64& generator, int lowest, int highest) {
    // For random 10..20 the span is 11. 2^64 leaves 5 when divided by 11, so the outputs 0 to 4
    // are drawn again and the rest divide evenly. An output of 27 gives 27 mod 11 = 5, hence 15. A
    // change to this mapping would change what existing seeds produce.
    const std::uint64_t span = std::uint64_t(highest - lowest) + 1;
    const std::uint64_t unfit = (0 - span) % span; // 2^64 mod span
    std::uint64_t drawn = generator();
    while (drawn < unfit)
        drawn = generator();
    return lowest + int(drawn % span);
}

// The hot paths of a run read the table of fields directly: no text is made per record.
template <class Record> class BlockRunner {
    using Kind = Records<Record>;
    // The member pointer fits fields of kind Text only, as numberField below fits the kinds kept
    // as numbers. Callers test the kind first.
    static QString Record::*textField(int index) { return Kind::field(index).text; }
    static i16 Record::*numberField(int index) { return Kind::field(index).number; }

public:
    // `numbers`: the records a block visits; no block adds or removes one.
    BlockRunner(const Block& block, GameData& game, const std::vector<int>& numbers,
                std::mt19937_64& generator)
        : block_(block), game_(game), numbers_(numbers), generator_(generator) {}

    // The records the block matched, or nullopt (with the errors) when it cannot run.
    std::optional<int> run(QList<BatchError>& errors) {
        // Before any edit, so a name that no team bears ends the block with no record touched.
        if (!findTeams(errors))
            return std::nullopt;
        // One entry per edit line. An overflow in a thousand records thus becomes one message with
        // a count, not a thousand messages.
        std::vector<EditFault> faults(block_.edits.size());
        int matched = 0;
        for (const int number : numbers_) {
            Record& record = Kind::record(game_, number);
            // The condition is tested once, before the record's edits. An edit that makes it
            // false, such as lowering batSkill under "batSkill >= 40", does not keep the edits
            // below it from running.
            if (block_.condition >= 0 && !matches(block_.condition, record, number))
                continue;
            ++matched;
            // In the order of the lines, each edit working on what the one above it stored.
            for (std::size_t e = 0; e < block_.edits.size(); ++e)
                apply(block_.edits[e], record, number, faults[e]);
        }
        for (std::size_t e = 0; e < block_.edits.size(); ++e) {
            const EditFault& fault = faults[e];
            if (fault.count == 0)
                continue;
            const EditLine& edit = block_.edits[e];
            QString message =
                QStringLiteral("%1 would be %2 for %3, which does not fit 16 bits "
                               "(%4 to %5)")
                    .arg(factsOf(Kind::kKind, edit.field).key, QString::number(fault.firstValue),
                         Kind::label(game_, fault.firstRecord), QString::number(kLowest16),
                         QString::number(kHighest16));
            // The addition fills in its own placeholders before it is appended, so a "%1" in a
            // player's or team's name already in the message is left alone.
            if (fault.count > 1)
                message += QStringLiteral("; so would it for %1 more %2")
                               .arg(fault.count - 1)
                               .arg(fault.count == 2 ? recordKindName(Kind::kKind)
                                                     : recordsWord(Kind::kKind));
            errors.append({edit.line, edit.operatorColumn, message});
        }
        // Tested over this block's own faults, separately from building the messages. The records
        // may be half edited at this point, so the caller has to drop the copy.
        if (std::any_of(faults.begin(), faults.end(),
                        [](const EditFault& fault) { return fault.count > 0; }))
            return std::nullopt;
        return matched;
    }

private:
    // What one edit line did wrong over the whole block: how many records overflowed, and the
    // first of them with its value as the example to show.
    struct EditFault {
        int count = 0;
        int firstRecord = 0;
        long long firstValue = 0;
    };

    // The teams of each name the condition gives, as the records stand when the block starts.
    bool findTeams(QList<BatchError>& errors) {
        // One list per node, which stays empty for nodes without values, so that equals can use a
        // node's own index.
        teams_.assign(block_.nodes.size(), {});
        bool found = true;
        for (std::size_t n = 0; n < block_.nodes.size(); ++n) {
            const ConditionNode& node = block_.nodes[n];
            teams_[n].resize(node.values.size());
            for (std::size_t v = 0; v < node.values.size(); ++v) {
                const ConditionValue& value = node.values[v];
                if (value.kind != ConditionValue::Kind::TeamName)
                    continue;
                for (int team = 1; team <= game_.loadedTeamCount(); ++team) {
                    // The name must match exactly, case included. Teams that share it are all
                    // collected, and a player of any of them matches.
                    if (game_.teams.find(team)->name == value.text)
                        teams_[n][v].insert(team);
                }
                if (teams_[n][v].empty()) {
                    errors.append({block_.info.line, value.column,
                                   QStringLiteral("no team of the game is named %1")
                                       .arg(quotedText(value.text))});
                    // Goes on after a failure, so that each unknown name in the condition is
                    // reported in the same run.
                    found = false;
                }
            }
        }
        return found;
    }

    // Tests one value of a Compare or In node for equality. `text` is null unless the field is a
    // text; `number` is 0 when it is.
    bool equals(int index, std::size_t v, long long number, const QString* text) const {
        const ConditionValue& value = block_.nodes[std::size_t(index)].values[v];
        switch (value.kind) {
        case ConditionValue::Kind::Number:
            return compareWith(number, value.number) == 0;
        case ConditionValue::Kind::Codes:
            // Any code with the given text will do, which is how a text shared by two codes
            // matches either.
            return value.codes.contains(int(number));
        case ConditionValue::Kind::TeamName: {
            return teams_[std::size_t(index)][v].count(int(number)) > 0;
        }
        case ConditionValue::Kind::Text:
            return text && *text == value.text;
        }
        return false;
    }

    // Walks the tree from the given node. It changes nothing, so leaving out the right side of an
    // and or an or has no effect but speed.
    bool matches(int index, const Record& record, int number) const {
        const ConditionNode& node = block_.nodes[std::size_t(index)];
        switch (node.kind) {
        case ConditionNode::Kind::And:
            return matches(node.left, record, number) && matches(node.right, record, number);
        case ConditionNode::Kind::Or:
            return matches(node.left, record, number) || matches(node.right, record, number);
        case ConditionNode::Kind::Not:
            return !matches(node.left, record, number);
        default:
            break;
        }
        // A pointer to the record's own text, to avoid a copy for each record.
        const QString* text = Kind::field(node.field).kind == FieldKind::Text
                                  ? &(record.*textField(node.field))
                                  : nullptr;
        const long long value = numberOf(record, number, node.field);
        switch (node.kind) {
        case ConditionNode::Kind::Contains:
            // ASCII needs no decomposition: a comparison without case is the folded one, and
            // makes no text per record.
            if (std::all_of(text->begin(), text->end(), [](QChar c) { return c.unicode() < 0x80; }))
                return text->contains(node.foldedText, Qt::CaseInsensitive);
            return searchFolded(*text).contains(node.foldedText);
        case ConditionNode::Kind::In:
            for (std::size_t v = 0; v < node.values.size(); ++v) {
                if (equals(index, v, value, text))
                    return true;
            }
            return false;
        default:
            break;
        }
        const ConditionValue& compared = node.values.front();
        // The one case with an order. The values handled after it can only be equal or not, so
        // NotEqual is simply the opposite.
        if (compared.kind == ConditionValue::Kind::Number)
            return holds(node.comparison, compareWith(value, compared.number));
        const bool equal = equals(index, 0, value, text);
        return node.comparison == Comparison::Equal ? equal : !equal;
    }

    static long long numberOf(const Record& record, int number, int index) {
        const FieldKind kind = Kind::field(index).kind;
        // The number is not stored in a numeric member but comes from the visit itself, so it has
        // to be handled before numberField is used.
        if (kind == FieldKind::RecordNumber)
            return number; // the record's place in its table
        if (kind == FieldKind::Text || kind == FieldKind::SquadSlots)
            return 0;
        return record.*numberField(index);
    }

    // Carries out one edit on one record. Numbers are computed exactly in 64 bits, rounded once,
    // then clamped if asked and checked for 16 bits before the field is written.
    void apply(const EditLine& edit, Record& record, int number, EditFault& fault) {
        const auto& field = Kind::field(edit.field);
        // Texts are done first and return, as the only operations the parser lets through for them
        // are Set and Copy.
        if (field.kind == FieldKind::Text) {
            record.*textField(edit.field) =
                edit.operation == Operation::Copy ? record.*textField(edit.source) : edit.text;
            return;
        }
        i16& target = record.*numberField(edit.field);
        const long long current = target;
        const Rational& n = edit.number;
        long long result = 0;
        switch (edit.operation) {
        case Operation::Set:
            // One text can belong to two codes, so the record's present code is passed along with
            // it.
            result = edit.byCodeText ? field.codes->codeForText(edit.text, int(current))
                                     : roundedQuotient(n.numerator, n.denominator);
            break;
        case Operation::Add:
            // Both sides are brought to the same denominator, so only the final quotient is
            // rounded: 40 += 2.5 is (40 * 10 + 25) / 10 = 42.5, which becomes 42, a half going to
            // the even neighbour.
            result = roundedQuotient(current * n.denominator + n.numerator, n.denominator);
            break;
        case Operation::Subtract:
            result = roundedQuotient(current * n.denominator - n.numerator, n.denominator);
            break;
        case Operation::Multiply:
            // 41 *= 1.1 is 41 * 11 / 10 = 45.1, stored as 45. No floating point is involved, so
            // the result does not depend on the platform.
            result = roundedQuotient(current * n.numerator, n.denominator);
            break;
        case Operation::Divide:
            // Dividing by a fraction swaps its parts: 41 /= 1.5 is 41 * 10 / 15, about 27.3,
            // stored as 27.
            result = roundedQuotient(current * n.denominator, n.numerator);
            break;
        case Operation::Random:
            // One call for each matching record and random line. Adding a random edit to a script
            // therefore shifts what the ones after it draw.
            result = drawBetween(generator_, edit.lowest, edit.highest);
            break;
        case Operation::Copy:
            result = numberOf(record, number, edit.source);
            break;
        }
        if (const std::optional<StatisticRange> range = Kind::range(edit.field);
            edit.withinRange && range)
            result = std::clamp<long long>(result, range->lowest, range->highest);
        if (result < kLowest16 || result > kHighest16) {
            // The first overflow is kept for the message, the others are only counted. The field
            // keeps its old value and the block goes on, so that the count is complete.
            if (fault.count++ == 0) {
                fault.firstRecord = number;
                fault.firstValue = result;
            }
            return;
        }
        target = static_cast<i16>(result);
    }

    const Block& block_;
    GameData& game_;
    const std::vector<int>& numbers_;
    std::mt19937_64& generator_;
    std::vector<std::vector<std::set<int>>> teams_; // by node, then value: a name's teams
};

} // namespace

// Gives the form FILE:LINE:COLUMN: reason that the help text promises.
QString batchErrorLine(const QString& file, const BatchError& error) {
    // One call: a file or a message holding "%1" is shown as it is.
    return QStringLiteral("%1:%2:%3: %4")
        .arg(file, QString::number(error.line), QString::number(error.column), error.message);
}

// Gives either the text or an error with its line and column, not both: the text is emptied when
// the bytes are not UTF-8.
BatchScriptText decodeBatchScript(QByteArrayView bytes) {
    const QString notUtf8 = QStringLiteral("the line is not UTF-8 text; save the script as UTF-8");
    BatchScriptText decoded;
    // A byte order mark is dropped before anything is decoded; otherwise it would stand in front
    // of the first word and take up a column.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Stateless, so a sequence cut off at the end of the bytes counts as an error and is not held
    // back for a later call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    decoded.text = decoder.decode(bytes);
    if (!decoder.hasError())
        return decoded;
    // Found again byte by byte, to tell where.
    QStringDecoder finder(QStringDecoder::Utf8);
    int line = 1;
    int column = 1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char byte = bytes[i];
        // This decoder keeps its state between calls. The early bytes of a longer character yield
        // nothing, and the byte that completes it yields the whole character, so an error is
        // placed at the column where the bad character starts.
        const QString part = finder.decode(bytes.sliced(i, 1));
        if (finder.hasError()) {
            decoded.error = BatchError{line, column, notUtf8};
            break;
        }
        // Counts lines as linesOf does: LF ends one, and so does a CR without an LF behind it. In
        // a CR LF pair the CR is passed over and the LF does the counting.
        if (byte == '\n' || (byte == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (byte != '\r') {
            // Low surrogates are left out, so a pair adds one column, in agreement with columnAt.
            column += int(std::count_if(part.begin(), part.end(),
                                        [](QChar c) { return !c.isLowSurrogate(); }));
        }
    }
    if (!decoded.error) // a sequence cut short by the end of the file
        decoded.error = BatchError{line, column, notUtf8};
    decoded.text.clear();
    return decoded;
}

// A program that was not parsed from a script has no errors and no blocks, so running it succeeds
// and changes nothing.
BatchProgram::BatchProgram() : parsed_(std::make_shared<Parsed>()) {}
BatchProgram::~BatchProgram() = default;
// Copies share the same parsed script, which makes them cheap; nothing alters it once
// parseBatchScript has returned.
BatchProgram::BatchProgram(const BatchProgram&) = default;
BatchProgram& BatchProgram::operator=(const BatchProgram&) = default;

const QList<BatchError>& BatchProgram::errors() const {
    return parsed_->errors;
}
const std::vector<BatchProgram::Block>& BatchProgram::blocks() const {
    return parsed_->blockInfos;
}
bool BatchProgram::drawsRandomNumbers() const {
    return parsed_->drawsRandomNumbers;
}

// Goes through the lines once, carrying the open block along. A faulty line is recorded and
// skipped, so the user sees the errors of the whole script together.
BatchProgram parseBatchScript(const QString& text) {
    auto parsed = std::make_shared<BatchProgram::Parsed>();
    const QStringList lines = linesOf(text);
    std::optional<Block> block;
    // Closes the open block, if there is one. Called when the next block starts and once more
    // after the last line.
    const auto endBlock = [&] {
        if (!block)
            return;
        if (block->edits.empty())
            parsed->errors.append({block->info.line, 1,
                                   QStringLiteral("the block has no edits: write them on the "
                                                  "lines after it")});
        // Must come before the next line, which moves the block away.
        parsed->blockInfos.push_back(block->info);
        parsed->blocks.push_back(std::move(*block));
        block.reset();
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const int lineNumber = int(i) + 1;
        LexedLine lexed = lexLine(line);
        const auto tellLexError = [&] {
            parsed->errors.append(
                {lineNumber, columnAt(line, lexed.error->first), lexed.error->second});
        };
        // Blank lines and lines with just a comment end here. So does a line whose very first
        // token is faulty, which has an error but no token to judge it by.
        if (lexed.tokens.empty() || lexed.tokens.front().kind == Token::Kind::End) {
            if (lexed.error)
                tellLexError();
            continue;
        }
        const Token& first = lexed.tokens.front();
        const auto firstIs = [&first](const char* word, Qt::CaseSensitivity sensitivity) {
            return first.kind == Token::Kind::Word &&
                   first.text.compare(QLatin1String(word), sensitivity) == 0;
        };
        const bool startsBlock =
            firstIs("players", Qt::CaseSensitive) || firstIs("teams", Qt::CaseSensitive);
        // Taken as a block all the same, so that the edits after it are read as its own.
        const bool startsBlockInCapitals =
            firstIs("players", Qt::CaseInsensitive) || firstIs("teams", Qt::CaseInsensitive);
        if (startsBlockInCapitals) {
            endBlock();
            block.emplace();
            block->info.line = lineNumber;
            // The header as written, without its comment or the blanks around it.
            block->info.header = line.left(lexed.end).trimmed();
            block->info.record =
                firstIs("players", Qt::CaseInsensitive) ? RecordKind::Player : RecordKind::Team;
        } else if (!block) {
            parsed->errors.append({lineNumber, columnAt(line, first.at),
                                   QStringLiteral("an edit needs a block before it: start the "
                                                  "script with a line players or teams")});
            continue;
        } else {
            // Kept when wrong too, so that the block is not also told to have no edits.
            block->edits.emplace_back();
        }
        // The condition of such a header is not parsed, so the line gives this one error.
        if (!startsBlock && startsBlockInCapitals) {
            parsed->errors.append({lineNumber, columnAt(line, first.at),
                                   QStringLiteral("a block starts with players or teams, in "
                                                  "lower case")});
            continue;
        }
        // Comes after the block handling above, so a header with a bad character still opens its
        // block, and the edits below it are not reported as having none.
        if (lexed.error) {
            tellLexError();
            continue;
        }
        LineParser parser(line, lineNumber, std::move(lexed.tokens));
        if (startsBlock) {
            // The returned value is not needed, as parser.error() below tells of a failure for
            // headers and edits alike.
            parser.parseHeader(*block);
        } else if (parser.parseEdit(block->info.record, block->edits.back())) {
            parsed->drawsRandomNumbers |= block->edits.back().operation == Operation::Random;
        }
        if (parser.error())
            parsed->errors.append(*parser.error());
    }
    endBlock();
    // Only when nothing else was reported, so a script that consists of faulty lines is not also
    // called empty.
    if (parsed->blocks.empty() && parsed->errors.isEmpty())
        parsed->errors.append({1, 1,
                               QStringLiteral("the script has no blocks: start one with a "
                                              "line players or teams")});
    std::stable_sort(parsed->errors.begin(), parsed->errors.end(),
                     [](const BatchError& a, const BatchError& b) { return a.line < b.line; });
    BatchProgram program;
    program.parsed_ = std::move(parsed);
    return program;
}

int BatchRun::changedRecordCount() const {
    // The changes come record by record.
    int records = 0;
    const FieldChange* previous = nullptr;
    for (const FieldChange& change : changes.changes) {
        // Compares each change with the one before it, so three changed fields of one player count
        // once. Player 5 and team 5 count as two, since the record kind is compared too.
        if (!previous || previous->record != change.record || previous->number != change.number)
            ++records;
        previous = &change;
    }
    return records;
}

// Returns either errors, or the changes with the edited copy as `result`. The seed is filled in
// both cases, so a caller can show it and repeat the run.
BatchRun runBatchScript(const BatchProgram& program, const GameData& game, quint64 seed) {
    BatchRun run;
    run.seed = seed;
    const BatchProgram::Parsed& parsed = *program.parsed_;
    if (!parsed.errors.isEmpty()) {
        run.errors = parsed.errors;
        return run;
    }
    // All edits go to this copy. Giving up after an error therefore needs nothing undone.
    auto changed = std::make_shared<GameData>(game);
    // One generator for all the blocks, so each continues the sequence where the one before
    // stopped. The standard fixes the output of mt19937_64, so a seed gives the same numbers
    // everywhere.
    std::mt19937_64 generator(seed);
    // Both lists are taken once from the original game, so each block visits the same records in
    // rising order, whatever earlier blocks wrote.
    const std::vector<int> players = Records<PlayerRecord>::numbers(game);
    const std::vector<int> teams = Records<TeamRecord>::numbers(game);
    for (const Block& block : parsed.blocks) {
        const std::optional<int> matched =
            block.info.record == RecordKind::Player
                ? BlockRunner<PlayerRecord>(block, *changed, players, generator).run(run.errors)
                : BlockRunner<TeamRecord>(block, *changed, teams, generator).run(run.errors);
        if (!matched) {
            // Takes back the counts of the blocks that did succeed, as nothing of the run is kept.
            run.blocks.clear();
            return run;
        }
        run.blocks.push_back({block.info, *matched});
    }
    // Compares the end state with the start, so a field that was changed and then set back does
    // not count as a change.
    run.changes = diffGames(game, *changed);
    run.result = std::move(changed);
    return run;
}

namespace {

// The words joined by ", ", in lines of at most `width` characters after `indent`.
QString wrapped(const QStringList& words, const QString& indent, int width = 78) {
    QString text;
    QString line = indent;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // The comma is attached before measuring, so it cannot end up beyond the width or at the
        // start of the next line.
        const QString word = words[i] + (i + 1 < words.size() ? QStringLiteral(",") : QString());
        if (line.size() > indent.size() && line.size() + 1 + word.size() > width) {
            text += line + u'\n';
            line = indent;
        }
        line += (line.size() > indent.size() ? QStringLiteral(" ") : QString()) + word;
    }
    return text + line + u'\n';
}

} // namespace

// The prose is written by hand and has to be kept in step with LineParser and BlockRunner. The
// lists of fields come from the same function the error messages use, so they follow the tables by
// themselves.
QString batchLanguageHelp() {
    QString help = QStringLiteral(
        "A script is a UTF-8 text of blocks. A block starts with a line\n"
        "  players [where CONDITION]     or     teams [where CONDITION]\n"
        "and its edits follow, one a line, up to the next block (indenting them is\n"
        "optional). # starts a comment to the end of the line; blank lines are ignored;\n"
        "keywords are lower case.\n"
        "\n"
        "Conditions compare fields with values:\n"
        "  FIELD = VALUE   also !=, <, <=, >, >=        batSkill >= 40\n"
        "  FIELD in (VALUE, VALUE, ...)                 number in (3, 17, 230)\n"
        "  FIELD contains \"TEXT\"                        surname contains \"son\"\n"
        "joined with not, and, or and parentheses; not binds tightest, then and, then or.\n"
        "contains ignores case and accents, as Find Player does. A code field takes a\n"
        "code's number or its text (bowlType = LB, nationality = \"South Africa\"; a text\n"
        "that two codes share, such as Namibia, matches either); club takes a team's\n"
        "number (0 for none) or its name in quotation marks. Texts are written in\n"
        "double quotation marks, with \"\" for one inside; a code's text without blanks\n"
        "may go without them.\n"
        "\n"
        "Edits:\n"
        "  FIELD = VALUE                  wealth = 20, surname = \"Smith\", bowlType = OB\n"
        "  FIELD += N  also -=, *=, /=    batSkill += 3, potential *= 1.1\n"
        "  FIELD = random A..B            potential = random 10..20\n"
        "  FIELD = OTHERFIELD             bowlSkill = batSkill\n"
        "  ... within range               batSkill += 3 within range\n"
        "A result is rounded to a whole number, a half to the even neighbour, as the\n"
        "player sheet rounds what is typed; random gives a whole number from A to B, both\n"
        "included. within range keeps the result inside the game's range of a statistic\n"
        "(Bat skill 0 - 60, ...). number and club cannot be set: squads change through\n"
        "the squad commands and the tables. A text the game's files cannot hold is\n"
        "refused, as the player sheet refuses it.\n"
        "\n"
        "Fields, as quilbo-data export names its columns:\n");
    help += QStringLiteral("  players:\n") +
            wrapped(scriptFieldKeys(RecordKind::Player), QStringLiteral("    "));
    help += QStringLiteral("  teams:\n") +
            wrapped(scriptFieldKeys(RecordKind::Team), QStringLiteral("    "));
    help += QStringLiteral(
        "\n"
        "Blocks run in order, each on the records as the blocks before it left them; each\n"
        "edit sees the edits above it. Random numbers are drawn in record-number order,\n"
        "then line order, from one generator seeded by the seed: the same seed and script\n"
        "on the same game give the same result. Any error is told as FILE:LINE:COLUMN:\n"
        "reason before anything changes, and then nothing changes.\n"
        "\n"
        "Example:\n"
        "  # every England batsman of 40 or more gets 3 more, within the game's range\n"
        "  players where nationality = England and batSkill >= 40\n"
        "      batSkill += 3 within range\n"
        "  teams where wealth < 20\n"
        "      wealth = 20\n"
        "  players where birthDate3 >= 2005\n"
        "      potential = random 10..20\n"
        "  players where not (bowlType in (None, OB) or club = 0)\n"
        "      bowlEconomy -= 2 within range\n");
    return help;
}

// The upper bound is excluded, so the seed runs from 1 to 999999999: nine digits at most, short
// enough to type again to repeat a run.
quint64 newBatchSeed() {
    return QRandomGenerator::global()->bounded(1u, 1000000000u);
}

} // namespace quilbo::datatool
