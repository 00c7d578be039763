/*
 * Checks, row by row, how text, doubles and quotients become whole numbers. A row from a _data
 * slot names an input and its expected result, and the slot of the same name without _data runs
 * once per row. The rounding cases share one rule: an exact half goes to the even neighbour. File
 * text and typed text differ in failure: unreadable file text counts as 0, while unreadable typed
 * text gives no value. In both, a number outside the 16-bit range gives no value.
 */
#include "model/NumberText.h"

#include <QTest>
#include <limits>
#include <optional>

using namespace quilbo;

namespace {
// Must stay outside -32768 to 32767, or a real result could pass for a missing one.
constexpr int kOutOfRange = 99999; // stands for nullopt in the rows: the field keeps its value

// Folds the optional into one int, so a single column of expected values covers both outcomes.
int orOutOfRange(std::optional<i16> value) {
    return value ? *value : kOutOfRange;
}
} // namespace

// Declared in a .cpp file, so the moc output has to be included at the end of it for the
// meta-object code to be built.
class NumberText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fileNumberLine_data();
    void fileNumberLine();
    void roundingDoubles_data();
    void roundingQuotients_data();
    void roundingQuotients();
    void roundingDoubles();
    void typedNumber_data();
    void typedNumber();
    void typedDecimalKeepsFraction();
};

void NumberText::fileNumberLine_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << QByteArray("17") << 17;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("negative") << QByteArray("-3") << -3;
    QTest::newRow("minus zero") << QByteArray("-0") << 0;
    QTest::newRow("plus sign") << QByteArray("+5") << 5;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    // Leading zeros must not count towards overflow, however many there are.
    QTest::newRow("many leading zeros") << QByteArray("000000000000000000000000012") << 12;
    QTest::newRow("blanks around") << QByteArray("   42  ") << 42;
    QTest::newRow("tabs around") << QByteArray("\t42\t") << 42;
    QTest::newRow("blanks around negative") << QByteArray("  -42 ") << -42;
    QTest::newRow("fraction down") << QByteArray("2.4") << 2;
    QTest::newRow("fraction up") << QByteArray("2.6") << 3;
    // 2.5 lies midway between 2 and 3 and goes to the even 2; 3.5 in the next row goes to the even
    // 4.
    QTest::newRow("half to even down") << QByteArray("2.5") << 2;
    QTest::newRow("half to even up") << QByteArray("3.5") << 4;
    QTest::newRow("half of zero") << QByteArray("0.5") << 0;
    QTest::newRow("negative half to even") << QByteArray("-2.5") << -2;
    QTest::newRow("negative half up") << QByteArray("-3.5") << -4;
    QTest::newRow("half with trailing zeros") << QByteArray("2.5000") << 2;
    // One nonzero digit behind the half, however far out, breaks the tie, so the reader may not
    // stop looking after the first decimal.
    QTest::newRow("just above a half") << QByteArray("2.5000001") << 3;
    QTest::newRow("just below a half") << QByteArray("2.4999999") << 2;
    QTest::newRow("bare fraction") << QByteArray(".7") << 1;
    QTest::newRow("bare half") << QByteArray(".5") << 0;
    QTest::newRow("trailing point") << QByteArray("5.") << 5;
    QTest::newRow("highest") << QByteArray("32767") << 32767;
    QTest::newRow("lowest") << QByteArray("-32768") << -32768;
    // The range applies to the rounded number: 32767.4 becomes 32767 and fits, while 32767.5 would
    // become 32768 and does not.
    QTest::newRow("highest with fraction down") << QByteArray("32767.4") << 32767;
    QTest::newRow("highest half rounds out") << QByteArray("32767.5") << kOutOfRange;
    // The tie between -32768 and -32769 goes to the even -32768, which still fits, so the text may
    // not be refused for lying below the lowest value.
    QTest::newRow("lowest half to even stays") << QByteArray("-32768.5") << -32768;
    QTest::newRow("odd half rounds to lowest") << QByteArray("-32767.5") << -32768;
    QTest::newRow("one above") << QByteArray("32768") << kOutOfRange;
    QTest::newRow("one below") << QByteArray("-32769") << kOutOfRange;
    QTest::newRow("40000") << QByteArray("40000") << kOutOfRange;
    QTest::newRow("70000") << QByteArray("70000") << kOutOfRange;
    // More digits than 64 bits can hold: the result has to be no value, not a wrapped number.
    QTest::newRow("very long") << QByteArray("99999999999999999999999999") << kOutOfRange;
    // From here on the text is no number, and the result is the value 0, not a missing one.
    QTest::newRow("empty") << QByteArray("") << 0;
    QTest::newRow("blanks only") << QByteArray("   ") << 0;
    QTest::newRow("letters") << QByteArray("abc") << 0;
    QTest::newRow("digits then letters") << QByteArray("12abc") << 0;
    QTest::newRow("inner blank") << QByteArray("1 2") << 0;
    QTest::newRow("sign only") << QByteArray("-") << 0;
    QTest::newRow("point only") << QByteArray(".") << 0;
    QTest::newRow("sign and point") << QByteArray("+.") << 0;
    QTest::newRow("two signs") << QByteArray("--1") << 0;
    QTest::newRow("two points") << QByteArray("1.2.3") << 0;
    QTest::newRow("exponent") << QByteArray("1e3") << 0;
    QTest::newRow("hex") << QByteArray("0x10") << 0;
    QTest::newRow("comma decimal") << QByteArray("1,5") << 0;
    QTest::newRow("text marker") << QByteArray("12#") << 0;
    // The literal is split because "\02" would be one octal escape. The explicit length 3 keeps
    // the bytes behind the NUL in the array.
    QTest::newRow("nul byte") << QByteArray("1\0"
                                            "2",
                                            3)
                              << 0;
    // Junk outranks range: the whole line has to be looked at before 40000 may be reported as out
    // of range.
    QTest::newRow("out of range junk") << QByteArray("40000x") << 0;
}

void NumberText::fileNumberLine() {
    QFETCH(QByteArray, line);
    QFETCH(int, value);
    QCOMPARE(orOutOfRange(readFileNumber(line)), value);
}

void NumberText::roundingDoubles_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    QTest::newRow("half to even down") << 0.5 << 0;
    QTest::newRow("half to even up") << 1.5 << 2;
    QTest::newRow("negative half") << -2.5 << -2;
    QTest::newRow("fraction") << 7.49 << 7;
    QTest::newRow("highest") << 32767.4 << 32767;
    QTest::newRow("highest half") << 32767.5 << kOutOfRange;
    // -32768.5 rounds to the even -32768 and fits; -32768.6 in the next row rounds to -32769 and
    // does not.
    QTest::newRow("lowest half") << -32768.5 << -32768;
    QTest::newRow("below lowest") << -32768.6 << kOutOfRange;
    // Converting such a double to an integer type is undefined in C++, so the range has to be
    // settled before the conversion.
    QTest::newRow("huge") << 1e300 << kOutOfRange;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << kOutOfRange;
    // NaN compares false with every bound, so a check that only asks for "too low" or "too high"
    // would let it through.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << kOutOfRange;
}

void NumberText::roundingDoubles() {
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(orOutOfRange(roundToInt16(value)), rounded);
}

void NumberText::roundingQuotients_data() {
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<qint64>("rounded");
    // 15 * 1.1 as tenths: exactly a half, where the double 16.500000000000004 would round up.
    QTest::newRow("half to even down") << qint64(165) << qint64(10) << qint64(16);
    QTest::newRow("half to even up") << qint64(175) << qint64(10) << qint64(18);
    QTest::newRow("just above a half") << qint64(16501) << qint64(1000) << qint64(17);
    QTest::newRow("just below a half") << qint64(16499) << qint64(1000) << qint64(16);
    // Ties and signs together: -2.5 goes to -2, -3.5 to -4, and -2.6 is past the half and goes to
    // -3.
    QTest::newRow("negative half to even") << qint64(-25) << qint64(10) << qint64(-2);
    QTest::newRow("negative odd half") << qint64(-35) << qint64(10) << qint64(-4);
    QTest::newRow("negative below a half") << qint64(-26) << qint64(10) << qint64(-3);
    // The sign may sit in the denominator: 45 / -2 is -22.5, a tie that goes to the even -22.
    QTest::newRow("negative denominator") << qint64(45) << qint64(-2) << qint64(-22);
    QTest::newRow("thirds") << qint64(100) << qint64(3) << qint64(33);
    QTest::newRow("whole") << qint64(-48) << qint64(4) << qint64(-12);
}

void NumberText::roundingQuotients() {
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(qint64, rounded);
    // QCOMPARE wants the same type on both sides, hence the cast.
    QCOMPARE(qint64(roundedQuotient(numerator, denominator)), rounded);
}

void NumberText::typedNumber_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    const QLocale c = QLocale::c();
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("C whole") << c << "45" << 45;
    QTest::newRow("C blanks") << c << "  45 " << 45;
    QTest::newRow("C negative") << c << "-7" << -7;
    QTest::newRow("C half down") << c << "2.5" << 2;
    QTest::newRow("C half up") << c << "3.5" << 4;
    QTest::newRow("C fraction") << c << "10.7" << 11;
    QTest::newRow("C lowest") << c << "-32768" << -32768;
    QTest::newRow("C highest half") << c << "32767.5" << kOutOfRange;
    QTest::newRow("C too big") << c << "40000" << kOutOfRange;
    // Unlike a file line, an empty field is no number here and does not become 0.
    QTest::newRow("C empty") << c << "" << kOutOfRange;
    QTest::newRow("C blank") << c << "   " << kOutOfRange;
    QTest::newRow("C letters") << c << "abc" << kOutOfRange;
    QTest::newRow("C digits then letters") << c << "12a" << kOutOfRange;
    QTest::newRow("C German comma") << c << "2,5" << kOutOfRange;
    QTest::newRow("German whole") << german << "45" << 45;
    QTest::newRow("German half down") << german << "2,5" << 2;
    QTest::newRow("German half up") << german << "3,5" << 4;
    QTest::newRow("German fraction") << german << "-10,7" << -11;
    // The point groups thousands in German, so this is 1234 and not 1.234 rounded to 1.
    QTest::newRow("German grouped") << german << "1.234" << 1234;
    // A group needs three digits, so "2.5" is refused rather than read as 25.
    QTest::newRow("German C point fraction") << german << "2.5" << kOutOfRange;
    // Read as forty thousand, which is out of range, and not as 40.
    QTest::newRow("German too big") << german << "40.000" << kOutOfRange;
    QTest::newRow("German letters") << german << "x" << kOutOfRange;
}

void NumberText::typedNumber() {
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(orOutOfRange(readTypedNumber(text, locale)), value);
}

void NumberText::typedDecimalKeepsFraction() {
    // 1.25 is exact in binary, so comparing doubles for equality holds here.
    QCOMPARE(readTypedDecimal(QStringLiteral("1,25"), QLocale(QLocale::German, QLocale::Germany)),
             std::optional<double>(1.25));
    QCOMPARE(readTypedDecimal(QStringLiteral(" 1.25 "), QLocale::c()), std::optional<double>(1.25));
    // Beyond the largest double, about 1.8e308: no value, not infinity.
    QCOMPARE(readTypedDecimal(QStringLiteral("1e400"), QLocale::c()), std::nullopt);
    QCOMPARE(readTypedDecimal(QString(), QLocale::c()), std::nullopt);
}

QTEST_APPLESS_MAIN(NumberText)
#include "tst_number_text.moc"
