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
    QTest::newRow("NUL") << 0x00 << 0x0000;
    QTest::newRow("CR") << 0x0D << 0x000D;
    QTest::newRow("A") << 0x41 << 0x0041;
    QTest::newRow("DEL") << 0x7F << 0x007F;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    QTest::newRow("undefined 81") << 0x81 << 0x0081;
    QTest::newRow("quote 82") << 0x82 << 0x201A;
    QTest::newRow("undefined 8D") << 0x8D << 0x008D;
    QTest::newRow("Z caron") << 0x8E << 0x017D;
    QTest::newRow("undefined 8F") << 0x8F << 0x008F;
    QTest::newRow("undefined 90") << 0x90 << 0x0090;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("undefined 9D") << 0x9D << 0x009D;
    QTest::newRow("Y diaeresis 9F") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("o diaeresis") << 0xF6 << 0x00F6;
    QTest::newRow("y diaeresis FF") << 0xFF << 0x00FF;
}

void Windows1252::characters() {
    QFETCH(int, byte);
    QFETCH(int, character);
    const QByteArray bytes(1, char(byte));
    const QString text{QChar(char16_t(character))};
    QCOMPARE(decodeWindows1252(bytes), text);
    QCOMPARE(encodeWindows1252(text), std::optional<QByteArray>(bytes));
    QVERIFY(canEncodeWindows1252(text.at(0)));
}

void Windows1252::everyByteDecodesAndEncodesBack() {
    QByteArray every;
    for (int byte = 0; byte < 256; ++byte)
        every.append(char(byte));
    const QString text = decodeWindows1252(every);
    QCOMPARE(text.size(), 256);
    QVERIFY(canEncodeWindows1252(text));
    QCOMPARE(encodeWindows1252(text), std::optional<QByteArray>(every));
    QString reused = QStringLiteral("a longer text than the bytes");
    assignWindows1252(reused, every.first(3));
    QCOMPARE(reused, text.first(3));
}

void Windows1252::unencodableText() {
    // Characters of the 0x80-0x9F range that Windows-1252 puts elsewhere, and beyond it.
    for (const char16_t c : {u'\u0080', u'\u0099', u'\u0100', u'\u03A9', u'\u2028', u'\uFFFD'}) {
        QVERIFY2(!canEncodeWindows1252(QChar(c)), qPrintable(QString::number(c, 16)));
        QCOMPARE(encodeWindows1252(QStringLiteral("ab") + QChar(c)), std::nullopt);
    }
    const QString surrogatePair = QString::fromUtf8("\xF0\x9F\x8F\x8F"); // a cricket bat
    QVERIFY(!canEncodeWindows1252(surrogatePair));
    QCOMPARE(encodeWindows1252(surrogatePair), std::nullopt);
    QCOMPARE(encodeWindows1252(QString()), std::optional<QByteArray>(QByteArray()));
}

QTEST_APPLESS_MAIN(Windows1252)
#include "tst_windows1252.moc"
