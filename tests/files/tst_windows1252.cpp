/*
 * Tests the conversion between Windows-1252 bytes and QString in both directions. A table of
 * single characters fixes the mapping, with every byte from 0x80 to 0x9F listed, and a round trip
 * over all 256 byte values shows that none is lost. The remaining cases demand that text without a
 * Windows-1252 form is refused as a whole and not replaced or shortened.
 */
#include "files/Windows1252.h"

#include <QTest>

using namespace quilbo;

class Windows1252 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void characters_data();
    void characters();
    void everyByteDecodesAndEncodesBack();
    void unencodableText();
};

void Windows1252::characters_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");
    QTest::newRow("00 NUL") << 0x00 << 0x0000;
    QTest::newRow("0D carriage return") << 0x0D << 0x000D;
    QTest::newRow("41 A") << 0x41 << 0x0041;
    QTest::newRow("7F DEL") << 0x7F << 0x007F;
    // The range where Windows-1252 differs from Latin-1. The five bytes it leaves undefined stand
    // for the control characters of the same value, so that they are written back unchanged.
    QTest::newRow("80 euro sign") << 0x80 << 0x20AC;
    QTest::newRow("81 undefined") << 0x81 << 0x0081;
    QTest::newRow("82 single low quotation mark") << 0x82 << 0x201A;
    QTest::newRow("83 f with hook") << 0x83 << 0x0192;
    QTest::newRow("84 double low quotation mark") << 0x84 << 0x201E;
    QTest::newRow("85 ellipsis") << 0x85 << 0x2026;
    QTest::newRow("86 dagger") << 0x86 << 0x2020;
    QTest::newRow("87 double dagger") << 0x87 << 0x2021;
    QTest::newRow("88 circumflex accent") << 0x88 << 0x02C6;
    QTest::newRow("89 per mille sign") << 0x89 << 0x2030;
    QTest::newRow("8A S caron") << 0x8A << 0x0160;
    QTest::newRow("8B single left angle quotation mark") << 0x8B << 0x2039;
    QTest::newRow("8C OE ligature") << 0x8C << 0x0152;
    QTest::newRow("8D undefined") << 0x8D << 0x008D;
    QTest::newRow("8E Z caron") << 0x8E << 0x017D;
    QTest::newRow("8F undefined") << 0x8F << 0x008F;
    QTest::newRow("90 undefined") << 0x90 << 0x0090;
    QTest::newRow("91 left single quotation mark") << 0x91 << 0x2018;
    QTest::newRow("92 right single quotation mark") << 0x92 << 0x2019;
    QTest::newRow("93 left double quotation mark") << 0x93 << 0x201C;
    QTest::newRow("94 right double quotation mark") << 0x94 << 0x201D;
    QTest::newRow("95 bullet") << 0x95 << 0x2022;
    QTest::newRow("96 en dash") << 0x96 << 0x2013;
    QTest::newRow("97 em dash") << 0x97 << 0x2014;
    QTest::newRow("98 small tilde") << 0x98 << 0x02DC;
    QTest::newRow("99 trade mark sign") << 0x99 << 0x2122;
    QTest::newRow("9A s caron") << 0x9A << 0x0161;
    QTest::newRow("9B single right angle quotation mark") << 0x9B << 0x203A;
    QTest::newRow("9C oe ligature") << 0x9C << 0x0153;
    QTest::newRow("9D undefined") << 0x9D << 0x009D;
    QTest::newRow("9E z caron") << 0x9E << 0x017E;
    QTest::newRow("9F Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("A0 no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("F6 o diaeresis") << 0xF6 << 0x00F6;
    QTest::newRow("FF y diaeresis") << 0xFF << 0x00FF;
}

void Windows1252::characters() {
    QFETCH(int, byte);
    QFETCH(int, character);
    // The count and fill form yields one byte even for 0x00, where a C string would yield an empty
    // array.
    const QByteArray bytes(1, char(byte));
    // The braces matter: with parentheses this line would declare a function named text.
    const QString text{QChar(char16_t(character))};
    QCOMPARE(decodeWindows1252(bytes), text);
    // The encoder returns an optional, so refusal (nullopt) stays distinct from a successful but
    // empty result.
    QCOMPARE(encodeWindows1252(text), std::optional<QByteArray>(bytes));
    QVERIFY(canEncodeWindows1252(text.at(0)));
    // The control character of the byte's own value has no byte when the byte means another one.
    if (character != byte) {
        // For the row of byte 0x80, which is U+20AC, this tries U+0080. If that were encoded as
        // 0x80 too, it would come back as the euro sign. The row of 0x81 maps to its own value and
        // skips this.
        const QString control{QChar(char16_t(byte))};
        QVERIFY(!canEncodeWindows1252(control.at(0)));
        QCOMPARE(encodeWindows1252(control), std::nullopt);
    }
}

void Windows1252::everyByteDecodesAndEncodesBack() {
    QByteArray every;
    // The counter is an int because a one-byte type could never reach 256 and the loop would not
    // end.
    for (int byte = 0; byte < 256; ++byte)
        every.append(char(byte));
    const QString text = decodeWindows1252(every);
    QCOMPARE(text.size(), 256);
    QVERIFY(canEncodeWindows1252(text));
    // Getting all the bytes back also proves that no two of them decode to the same character.
    QCOMPARE(encodeWindows1252(text), std::optional<QByteArray>(every));
    // The target starts with 28 characters and must end with 3, so leftovers would show. The bytes
    // used are 00, 01 and 02, so a conversion that stopped at a NUL would give an empty text.
    QString reused = QStringLiteral("a longer text than the bytes");
    assignWindows1252(reused, every.first(3));
    QCOMPARE(reused, text.first(3));
}

void Windows1252::unencodableText() {
    // Characters of the 0x80-0x9F range that Windows-1252 puts elsewhere, and beyond it.
    for (const char16_t c : {u'\u0080', u'\u0099', u'\u0100', u'\u03A9', u'\u2028', u'\uFFFD'}) {
        // U+0099, for example, has the value of byte 0x99, but that byte means the trade mark sign
        // U+2122.
        QVERIFY2(!canEncodeWindows1252(QChar(c)), qPrintable(QString::number(c, 16)));
        // The encodable "ab" in front must not come back as a partial result.
        QCOMPARE(encodeWindows1252(QStringLiteral("ab") + QChar(c)), std::nullopt);
    }
    // The character lies beyond U+FFFF, so the QString holds two surrogates, and neither has a
    // byte of its own.
    const QString surrogatePair = QString::fromUtf8("\xF0\x9F\x8F\x8F"); // a cricket bat
    QVERIFY(!canEncodeWindows1252(surrogatePair));
    QCOMPARE(encodeWindows1252(surrogatePair), std::nullopt);
    // Empty text has nothing to refuse, so it gives an empty array and not nullopt.
    QCOMPARE(encodeWindows1252(QString()), std::optional<QByteArray>(QByteArray()));
}

QTEST_APPLESS_MAIN(Windows1252)
#include "tst_windows1252.moc"
