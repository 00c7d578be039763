// Every control of every window has a name that a screen reader can say: a labelled control its
// label's text, any other its own short description, buttons their captions.
#include "SampleGame.h"
#include "check/CheckGameWindow.h"
#include "files/GameFiles.h"
#include "files/Settings.h"
#include "finder/FindPlayerWindow.h"
#include "finder/PlayerFinderWindow.h"
#include "info/AboutWindow.h"
#include "info/HelpWindow.h"
#include "main/MainWindow.h"
#include "newplayer/NewPlayerWindow.h"
#include "settings/OptionsWindow.h"
#include "settings/RestoreBackupWindow.h"
#include "support/GameFixture.h"
#include "support/TestSupport.h"
#include "tables/RecordTableWindow.h"
#include "ui/AppStyle.h"
#include "ui/ClickablePicture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace quilbo;
using mainwindow::MainWindow;
using settings::OptionsWindow;

namespace {

// The controls a screen reader stops at: those that take the focus or show a value or a picture.
bool isNamedControl(const QWidget* widget) {
    return widget->focusPolicy() != Qt::NoFocus || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const ui::ClickablePicture*>(widget);
}

// The name a screen reader gives the control. A drop-down is the exception: Qt reports its entry
// as its name on Linux and macOS, where its label comes through the labelled-by relation (checked
// on its own), and its accessible name elsewhere.
QString spokenName(QWidget* control) {
    if (qobject_cast<QComboBox*>(control))
        return control->accessibleName();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(QAccessible::Name) : QString();
}

// The texts of the labels that the accessibility layer reports as labelling the control.
QStringList labelsOf(QWidget* control) {
    QStringList texts;
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control)) {
        for (const auto& [label, relation] : face->relations(QAccessible::Label))
            texts.append(label->text(QAccessible::Name));
    }
    return texts;
}

QString describe(const QWidget* window, const QWidget* control) {
    return window->objectName() + QLatin1Char(' ') + control->objectName() + QStringLiteral(" (") +
           QString::fromLatin1(control->metaObject()->className()) + QLatin1Char(')');
}

} // namespace

class AccessibleNamesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<test::Game> game_;
    std::unique_ptr<SettingsFile> settings_;
    std::unique_ptr<QSettings> userSettings_;
    std::unique_ptr<MainWindow> main_;

    struct OpenedWindow {
        std::unique_ptr<QWidget> owned; // empty for the main window
        QWidget* window = nullptr;
        QWidget* controls = nullptr; // the parent of the window's controls
    };

    // The window named in the test row, shown.
    OpenedWindow open(const QString& which) {
        OpenedWindow opened;
        GameEditor& editor = *game_->editor;
        if (which == QLatin1String("main")) {
            opened.window = main_.get();
            opened.controls = main_->clientArea();
        } else {
            if (which == QLatin1String("playeradd, add"))
                opened.owned = std::make_unique<finder::PlayerFinderWindow>(
                    editor, *main_, finder::FinderMode::Add, main_.get());
            else if (which == QLatin1String("playeradd, replace"))
                opened.owned = std::make_unique<finder::PlayerFinderWindow>(
                    editor, *main_, finder::FinderMode::Replace, main_.get());
            else if (which == QLatin1String("nplayer"))
                opened.owned =
                    std::make_unique<newplayer::NewPlayerWindow>(main_.get(), editor, *main_);
            else if (which == QLatin1String("opt1, start-up"))
                opened.owned = std::make_unique<OptionsWindow>(
                    OptionsWindow::Mode::StartUp, nullptr, *settings_, nullptr, main_.get());
            else if (which == QLatin1String("opt1, menu"))
                opened.owned = std::make_unique<OptionsWindow>(
                    OptionsWindow::Mode::Menu, &editor, *settings_, main_.get(), main_.get());
            else if (which == QLatin1String("abt1"))
                opened.owned = std::make_unique<info::AboutWindow>(main_.get());
            else if (which == QLatin1String("Help1"))
                opened.owned = std::make_unique<info::HelpWindow>(main_.get());
            else if (which == QLatin1String("Find Player"))
                opened.owned = std::make_unique<finder::FindPlayerWindow>(
                    *game_->data, [](int) {}, main_.get());
            else if (which == QLatin1String("Check Game"))
                opened.owned = std::make_unique<check::CheckGameWindow>(
                    *game_->data, check::CheckGameWindow::Jumps{}, main_.get());
            else if (which == QLatin1String("Restore Backup"))
                opened.owned =
                    std::make_unique<settings::RestoreBackupWindow>(editor, *main_, main_.get());
            else if (which == QLatin1String("All Players"))
                opened.owned = std::make_unique<tables::AllPlayersWindow>(
                    editor, *userSettings_, [](int) {}, main_.get());
            else if (which == QLatin1String("All Teams"))
                opened.owned = std::make_unique<tables::AllTeamsWindow>(
                    editor, *userSettings_, [](int) {}, main_.get());
            opened.window = opened.controls = opened.owned.get();
        }
        if (opened.window) {
            opened.window->show();
            if (!QTest::qWaitForWindowExposed(opened.window))
                qWarning("%s was not shown", qPrintable(which));
        }
        return opened;
    }

    static void addWindowColumn() {
        QTest::addColumn<QString>("window");
        for (const char* window : {"main", "playeradd, add", "playeradd, replace", "nplayer",
                                   "opt1, start-up", "opt1, menu", "abt1", "Help1", "Find Player",
                                   "Check Game", "Restore Backup", "All Players", "All Teams"})
            QTest::newRow(window) << QString::fromLatin1(window);
    }

private Q_SLOTS:
    void initTestCase() {
        ui::applyApplicationStyle(*qApp);
        QVERIFY(folder_.isValid());
        game_ = std::make_unique<test::Game>();
        fillSampleGame(*game_->data, SampleGameOptions{.teams = 12, .freePlayers = 5});
        game_->data->dataDirectory = folder_.path();
        derivePaths(*game_->data);
        // Saved twice, the second time as the first save of an opening, so that the game has a
        // backup for Restore Backup to list.
        QVERIFY(SaveGameFiles(*game_->data));
        game_->data->backupBeforeNextSave = true;
        QVERIFY(SaveGameFiles(*game_->data));
        settings_ = std::make_unique<SettingsFile>(folder_.filePath(QStringLiteral("program")),
                                                   folder_.filePath(QStringLiteral("config")));
        userSettings_ = std::make_unique<QSettings>(folder_.filePath(QStringLiteral("user.ini")),
                                                    QSettings::IniFormat);
        main_ = std::make_unique<MainWindow>(*game_->editor);
        main_->showFirstGroupAfterReload();
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    }
    void cleanupTestCase() { main_.reset(); }

    // Every visible control has a name; every labelled one is named and labelled by its label.
    void everyControlIsNamed_data() { addWindowColumn(); }
    void everyControlIsNamed() {
        QFETCH(QString, window);
        const OpenedWindow opened = open(window);
        QVERIFY(opened.controls);
        for (QWidget* control :
             opened.controls->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisibleTo(opened.window))
                continue;
            if (isNamedControl(control))
                QVERIFY2(!spokenName(control).trimmed().isEmpty(),
                         qPrintable(describe(opened.window, control) + QStringLiteral(" unnamed")));
            const auto* label = qobject_cast<const QLabel*>(control);
            if (!label || !label->buddy())
                continue;
            QWidget* buddy = label->buddy();
            QVERIFY2(buddy->isVisibleTo(opened.window), qPrintable(describe(opened.window, buddy)));
            QCOMPARE(spokenName(buddy), label->text());
            QCOMPARE(labelsOf(buddy), QStringList({label->text()}));
        }
    }

    void namesOfSomeControls_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        const auto row = [](const char* window, const char* control, const char* name) {
            QTest::addRow("%s %s", window, control)
                << QString::fromLatin1(window) << QString::fromLatin1(control)
                << QString::fromUtf8(name);
        };
        row("main", "Text1(1)", "Bat skill");
        row("main", "Text1(8)", "Team Name");
        row("main", "Combo4(5)", "Home Country");
        row("main", "Combo4(2)", "Bowl Type");
        row("main", "Combo1", "Country group");
        row("main", "Combo2", "Team");
        row("main", "List1", "Squad");
        row("main", "Text1(15)", "Player Name");
        row("main", "Text1(7)", "Surname");
        row("main", "Text1(13)", "Date of birth, month");
        row("main", "Image2", "Second banner, opens a web page");
        row("main", "Command1", "Add Existing Player (s)");
        row("playeradd, add", "Combo3(1)", "Nationality filter");
        row("playeradd, add", "Combo2", "Club filter");
        row("playeradd, add", "Combo4(8)", " Sort by :-");
        row("playeradd, add", "Combo3(0)", "Home Country");
        row("playeradd, add", "Text1(8)", "Present Club");
        row("playeradd, add", "List1", "Players found");
        row("playeradd, replace", "Command4", "Replace with this player");
        row("nplayer", "Text1(14)", "Date of birth, year");
        row("nplayer", "Combo4(4)", "Fields at");
        row("nplayer", "Text1(6)", "Potential");
        row("opt1, start-up", "Drive1", "Drive");
        row("opt1, start-up", "Dir1", "Folders");
        row("opt1, start-up", "File1", "Data files");
        row("opt1, menu", "cmdBrowse", "Browse\u2026");
        row("abt1", "Image1", "Editor icon");
        row("Help1", "Command1", "OK");
        row("Find Player", "searchText", "Player name");
        row("Check Game", "findings", "Findings");
        row("Restore Backup", "backups", "Backups");
        row("All Players", "table", "All Players");
        row("All Players", "search", "Search:");
        row("All Teams", "table", "All Teams");
        row("All Teams", "exportRows", "Export Rows\u2026");
    }
    void namesOfSomeControls() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        const OpenedWindow opened = open(window);
        QVERIFY(opened.controls);
        auto* widget = opened.controls->findChild<QWidget*>(control, Qt::FindDirectChildrenOnly);
        QVERIFY2(widget, qPrintable(control));
        QCOMPARE(spokenName(widget), name);
    }
};

QUILBO_GUI_TEST_MAIN(AccessibleNamesTest)
#include "tst_accessible_names.moc"
