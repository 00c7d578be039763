// help.txt, installed beside the documentation, states the statistic ranges that the new-player
// window checks and the help window lists, under the help window's names.
#include "info/HelpControls.h"
#include "model/Fields.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

QString helpWindowCaption(const QString& controlName) {
    for (const quilbo::ui::ControlEntry& entry : quilbo::info::kHelpWindowControls) {
        if (controlName == QLatin1String(entry.name))
            return QString::fromLatin1(entry.caption);
    }
    return {};
}

} // namespace

class HelpText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void statesEveryRangeOfTheTable() {
        QFile file(QStringLiteral(QUILBO_HELP_TEXT));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString text = QString::fromUtf8(file.readAll());
        for (std::size_t row = 0; row < quilbo::kStatistics.size(); ++row) {
            const QString label = helpWindowCaption(QStringLiteral("Label2(%1)").arg(row));
            QVERIFY(!label.isEmpty());
            // Every line that gives this statistic a range, in the form the help window shows.
            const QRegularExpression rangeLine(
                QStringLiteral("^ *%1 +(\\d+ - \\d+)\\b").arg(QRegularExpression::escape(label)),
                QRegularExpression::MultilineOption);
            QStringList stated;
            for (const QRegularExpressionMatch& match : rangeLine.globalMatch(text))
                stated << match.captured(1);
            QCOMPARE(stated, QStringList{quilbo::kStatistics[row]->range->text()});
        }
    }
};

QTEST_APPLESS_MAIN(HelpText)
#include "tst_help_text.moc"
