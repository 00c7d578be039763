// The layout's style and font, and the style the user names for a run, as Qt takes it.
#include "ui/AppStyle.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QTest>
#include <vector>

using namespace quilbo;

class AppStyleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void styleChosenByUser_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("styleOverride");
        QTest::addColumn<bool>("chosen");
        const auto row = [](const char* name, QStringList arguments, const char* styleOverride,
                            bool chosen) {
            arguments.prepend(QStringLiteral("quilbo-editor"));
            QTest::newRow(name) << arguments << QString::fromLatin1(styleOverride) << chosen;
        };
        row("nothing", {}, "", false);
        row("a game folder", {"/games/quilbo"}, "", false);
        row("-style NAME", {"-style", "Windows"}, "", true);
        row("--style NAME", {"/games/quilbo", "--style", "Windows"}, "", true);
        row("-style=NAME", {"-style=Windows"}, "", true);
        row("--style=NAME", {"--style=Windows"}, "", true);
        row("QT_STYLE_OVERRIDE", {}, "Windows", true);
        // What Qt does not take as a style either.
        row("-style at the end", {"-style"}, "", false);
        row("-style= without a name", {"-style="}, "", false);
        row("-stylesheet", {"-stylesheet", "my.qss"}, "", false);
    }
    void styleChosenByUser() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, styleOverride);
        QFETCH(bool, chosen);
        QCOMPARE(ui::styleChosenByUser(arguments, styleOverride), chosen);
    }

    // This program's QApplication was given -style windows, as a user gives it to the editor:
    // kept when chosen, Fusion otherwise; the font is the layout's either way.
    void chosenStyleIsKept() {
        ui::applyApplicationStyle(*qApp, true);
        QCOMPARE(ui::drawnStyleName(), QStringLiteral("windows"));
        QCOMPARE(QApplication::font().pixelSize(), 11);
        ui::applyApplicationStyle(*qApp);
        QCOMPARE(ui::drawnStyleName(), QStringLiteral("fusion"));
        QCOMPARE(QApplication::font().pixelSize(), 11);
        QCOMPARE(QApplication::font().family(), QStringLiteral("Liberation Sans"));
    }
};

int main(int argc, char* argv[]) {
    std::vector<char*> arguments(argv, argv + argc);
    char style[] = "-style";
    char windows[] = "windows";
    arguments.insert(arguments.begin() + 1, {style, windows});
    int count = static_cast<int>(arguments.size());
    QApplication app(count, arguments.data());
    AppStyleTest test;
    return QTest::qExec(&test, count, arguments.data());
}
#include "tst_app_style.moc"
