/*
 * Turns what is typed into a filter box into one test with its operands, and runs that test
 * against the cells of a record. read() chooses the test from the leading characters and fills
 * either text_ or low_ and high_; the matching methods then go by test_ alone. Text that cannot be
 * read gives a filter whose test stays None, so it carries a problem to show and still lets the
 * rows pass. Tests for a part compare folded text with folded text, exact tests the text as shown.
 */
#include "CellFilter.h"

#include "RecordTableModel.h"
#include "model/NumberText.h"
#include "model/TextFolding.h"

#include <array>
#include <utility>

namespace quilbo::tables {
namespace {

// `="text"` and `="text` alike: the marks around an exact text are optional.
QString unquoted(QString text) {
    // Each mark is looked for by itself, so a lone quotation mark goes in the first step and the
    // second finds nothing: =" ends as the empty text.
    if (text.startsWith(u'"'))
        text.remove(0, 1);
    if (text.endsWith(u'"'))
        text.chop(1);
    return text;
}

} // namespace

CellFilter CellFilter::unreadable(QString problem) {
    CellFilter filter;
    filter.problem_ = std::move(problem);
    return filter;
}

CellFilter CellFilter::read(const QString& typed, Kind kind) {
    const QString trimmed = typed.trimmed();
    CellFilter filter;
    if (trimmed.isEmpty())
        return filter;

    if (kind == Kind::Texts) {
        // An operator with nothing after it is a filter too: = alone passes the cells with an
        // empty text and != alone those with some text.
        const auto exact = [&](Test test, qsizetype skip) {
            // Blanks inside the marks count: the text after the operator is taken as typed.
            filter.text_ = unquoted(typed.trimmed().mid(skip));
            filter.test_ = test;
            return filter;
        };
        // The two characters != have to be tried before the single !, or !=Ann would be read as
        // leaving out the part "=Ann".
        if (trimmed.startsWith(QLatin1String("!=")))
            return exact(Test::NotExactly, 2);
        if (trimmed.startsWith(u'='))
            return exact(Test::Exactly, 1);
        if (trimmed.startsWith(u'!')) {
            const QString part = trimmed.mid(1).trimmed();
            // Every text contains the empty part, so without this a ! just typed would hide every
            // row until the next key.
            if (part.isEmpty())
                return unreadable(tr("Type the text to leave out after the !"));
            filter.text_ = searchFolded(part);
            filter.test_ = Test::LacksPart;
            return filter;
        }
        filter.text_ = searchFolded(trimmed);
        filter.test_ = Test::Contains;
        return filter;
    }

    const QString hint = tr("A number filter is a number, or one of >40, >=40, <20, <=20, =5, "
                            "!=0 or a range such as 10-30");
    // Signs of two characters stand before those of one: >=40 tried against > first would leave
    // "=40" as the operand.
    static constexpr std::array<std::pair<const char*, Test>, 6> kOperators = {{
        {">=", Test::GreaterOrEqual},
        {"<=", Test::LessOrEqual},
        {"!=", Test::NotEqual},
        {">", Test::Greater},
        {"<", Test::Less},
        {"=", Test::Equal},
    }};
    for (const auto& [sign, test] : kOperators) {
        if (!trimmed.startsWith(QLatin1String(sign)))
            continue;
        const QString operand = trimmed.mid(qsizetype(qstrlen(sign)));
        const std::optional<double> number = readTypedDecimal(operand);
        if (!number)
            return unreadable(
                tr("\"%1\" after %2 is not a number. %3").arg(operand.trimmed(), sign, hint));
        filter.test_ = test;
        filter.low_ = *number;
        return filter;
    }
    if (const std::optional<double> number = readTypedDecimal(trimmed)) {
        filter.test_ = Test::Equal;
        filter.low_ = *number;
        return filter;
    }
    // A range: a hyphen between two numbers, either of which may have a minus of its own.
    for (qsizetype dash = trimmed.indexOf(u'-', 1); dash > 0;
         dash = trimmed.indexOf(u'-', dash + 1)) {
        // The first hyphen with a number on both sides splits the range. The search starts at 1,
        // so a leading minus is not taken for the separator: -5--2 splits at position 2 into -5
        // and -2.
        const std::optional<double> low = readTypedDecimal(trimmed.left(dash));
        const std::optional<double> high = readTypedDecimal(trimmed.mid(dash + 1));
        if (!low || !high)
            continue;
        filter.test_ = Test::Between;
        // The ends may be typed either way round: 30-10 gives low_ 10 and high_ 30, the order in
        // which matchesNumber() needs them.
        filter.low_ = std::min(*low, *high);
        filter.high_ = std::max(*low, *high);
        return filter;
    }
    return unreadable(tr("\"%1\" is not a number filter. %2").arg(trimmed, hint));
}

bool CellFilter::matchesNumber(int value) const {
    switch (test_) {
    case Test::None:
        return true;
    case Test::Equal:
        // An int widens to double without loss, so these comparisons are exact: with low_ at 2.5
        // no value is equal, and Greater begins at 3.
        return value == low_;
    case Test::NotEqual:
        return value != low_;
    case Test::Less:
        return value < low_;
    case Test::LessOrEqual:
        return value <= low_;
    case Test::Greater:
        return value > low_;
    case Test::GreaterOrEqual:
        return value >= low_;
    case Test::Between:
        return value >= low_ && value <= high_;
    default:
        return true; // a text filter on a number column: not made by read()
    }
}

bool CellFilter::matchesText(const QString& shown, const QString& folded) const {
    switch (test_) {
    case Test::Contains:
        return folded.contains(text_);
    case Test::LacksPart:
        return !folded.contains(text_);
    case Test::Exactly:
        return shown == text_;
    case Test::NotExactly:
        return shown != text_;
    default:
        return true;
    }
}

bool CellFilter::matches(const RecordTableModel& records, int number, int column) const {
    if (test_ == Test::None)
        return true;
    if (!records.column(column).isText())
        return matchesNumber(records.numberOf(number, column));
    // Only an exact text needs the shown one; the folded one is kept by the table.
    const bool needsShown = test_ == Test::Exactly || test_ == Test::NotExactly;
    return matchesText(needsShown ? records.shownText(number, column) : QString(),
                       records.foldedText(number, column));
}

bool CellFilter::matchesAnyText(const RecordTableModel& records, int number) const {
    if (test_ == Test::None)
        return true;
    const int count = records.columnCount();
    for (int column = 0; column < count; ++column) {
        if (!records.column(column).isText())
            continue;
        const bool passes = matches(records, number, column);
        // A negation must hold for every text; a part or an exact text for one.
        if (isNegation() && !passes)
            return false;
        if (!isNegation() && passes)
            return true;
    }
    // Reached when no text column settled it. For a part or an exact text none passed, so the row
    // goes; for a negation none failed, so it stays.
    return isNegation();
}

} // namespace quilbo::tables
