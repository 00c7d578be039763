// help.txt, installed beside the documentation, states the statistic ranges that the new-player
// window checks and the help window lists.
#include "model/StatisticRanges.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

class HelpText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void statesEveryRangeOfTheTable() {
        QFile file(QStringLiteral(QUILBO_HELP_TEXT));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString text = QString::fromUtf8(file.readAll());
        for (const quilbo::StatisticRange& range : quilbo::kStatisticRanges) {
            const QString label = QString::fromLatin1(range.label);
            // Every line that gives this statistic a range, in the form the help window shows.
            const QRegularExpression rangeLine(
                QStringLiteral("^ *%1 +(\\d+ - \\d+)\\b").arg(QRegularExpression::escape(label)),
                QRegularExpression::MultilineOption);
            QStringList stated;
            for (const QRegularExpressionMatch& match : rangeLine.globalMatch(text))
                stated << match.captured(1);
            QCOMPARE(stated, QStringList{range.text()});
        }
    }
};

QTEST_APPLESS_MAIN(HelpText)
#include "tst_help_text.moc"
