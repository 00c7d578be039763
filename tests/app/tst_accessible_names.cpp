// Every control of every window has a name that a screen reader can say, found by walking each
// window's accessibility tree as a screen reader does: a labelled control its label's text, any
// other its own short description, buttons and menus their captions; never only its current
// value, which is what Qt reports as the name of a drop-down on Linux.
#include "SampleGame.h"
#include "batch/BatchEditWindow.h"
#include "check/CheckGameWindow.h"
#include "exchange/GameDiff.h"
#include "files/GameSave.h"
#include "files/Settings.h"
#include "finder/FindPlayerWindow.h"
#include "finder/PlayerFinderWindow.h"
#include "info/AboutWindow.h"
#include "info/HelpContentsWindow.h"
#include "info/HelpWindow.h"
#include "main/MainWindow.h"
#include "mods/ApplyPatchWindow.h"
#include "mods/CompareWindow.h"
#include "mods/MergeModWindow.h"
#include "mods/SavePatchWindow.h"
#include "newplayer/NewPlayerWindow.h"
#include "settings/OptionsWindow.h"
#include "settings/RestoreBackupWindow.h"
#include "support/GameFixture.h"
#include "support/TestSupport.h"
#include "tables/RecordTableWindow.h"
#include "ui/AppStyle.h"

#include <QAccessible>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using namespace quilbo;
using mainwindow::MainWindow;
using settings::OptionsWindow;

namespace {

// The controls a screen reader stops at and names: those that take input, show a value, or act.
bool needsName(QAccessible::Role role) {
    // A role missing from this list is neither checked nor counted: walk() passes over the control
    // without a word and goes on into its children, since holdsParts() builds on the same list. A
    // new kind of control may need its role added here.
    switch (role) {
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::MenuBar:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::Graphic:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

// A control's children are its parts or its entries, named by their content: the walk stops there.
bool holdsParts(QAccessible::Role role) {
    // The menu bar is the exception because it needs a name of its own and its children are menu
    // items that need theirs.
    return needsName(role) && role != QAccessible::MenuBar;
}

// What the control shows as its value, for the controls whose value is what they show (a list or
// a table reports its name as its value).
QString shownValue(QAccessibleInterface* face) {
    // An empty result means either that the control shows nothing or that its role is not one of
    // these three. Callers need not tell the two apart: in both cases there is no value that could
    // pass for a name.
    switch (face->role()) {
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
        // Trimmed like the name in spokenName(), so that stray spaces cannot make a value look
        // different from the name that repeats it.
        return face->text(QAccessible::Value).trimmed();
    default:
        return {};
    }
}

// The name a screen reader says: the control's name unless that is only its value, else the label
// that the labelled-by relation names.
QString spokenName(QAccessibleInterface* face) {
    // A drop-down that reports "Australia" as both name and value does not count as named by
    // itself: with a label "Nationality" the result is "Nationality", without one it is empty. A
    // control whose real name happens to equal its current value is treated the same way and needs
    // a label too.
    const QString name = face->text(QAccessible::Name).trimmed();
    if (!name.isEmpty() && name != shownValue(face))
        return name;
    // The first label with a text that is not blank wins; later ones are not read. labelsOf() is
    // the one that shows them all.
    for (const auto& [label, relation] : face->relations(QAccessible::Label)) {
        if (const QString text = label->text(QAccessible::Name).trimmed(); !text.isEmpty())
            return text;
    }
    return {};
}

// Identifies a control in a failure message. An interface need not have a QObject behind it, hence
// the fallback text. The role is written in hexadecimal, as Qt's own list of roles has it: a push
// button reads "role 0x2b".
QString describe(QAccessibleInterface* face) {
    const QObject* object = face->object();
    return (object ? object->objectName() + QStringLiteral(" (") +
                         QString::fromLatin1(object->metaObject()->className()) + u')'
                   : QStringLiteral("(no object)")) +
           QStringLiteral(", role 0x%1").arg(int(face->role()), 0, 16);
}

// Walks the visible part of the tree below `face`: each control that needs a name and has none
// is a problem; `named` counts those that have one.
void walk(QAccessibleInterface* face, QStringList& problems, int& named) {
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        // Skipping an invisible child skips its whole subtree, so what sits on a hidden page is
        // not checked. Only the state in which the row leaves the window counts.
        if (!child || child->state().invisible)
            continue;
        const QAccessible::Role role = child->role();
        if (needsName(role)) {
            // The value tells the two failures apart. A drop-down showing "England" with no label
            // is reported as named only by its value "England"; an empty text box with no label is
            // reported as having no name.
            const QString value = shownValue(child);
            if (!spokenName(child).isEmpty())
                ++named;
            else if (value.isEmpty())
                problems << describe(child) + QStringLiteral(": no name");
            else
                problems << describe(child) +
                                QStringLiteral(": named only by its value \"%1\"").arg(value);
        }
        // Containers that need no name, such as frames and group boxes, are passed through without
        // complaint, so a control is found however deeply it is nested.
        if (!holdsParts(role))
            walk(child, problems, named);
    }
}

// A widget without an accessibility interface and one without a name both give an empty string, so
// either fails a comparison with an expected name. Qt owns the interface that the query returns;
// it must not be deleted here.
QString spokenNameOf(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? spokenName(face) : QString();
}

// The texts of the labels that the accessibility layer reports as labelling the control.
QStringList labelsOf(QWidget* control) {
    // Unlike spokenName(), this keeps the texts untrimmed and takes every label, so that a second
    // label on the same control comes to light in labelsNameTheirControls().
    QStringList texts;
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control)) {
        for (const auto& [label, relation] : face->relations(QAccessible::Label))
            texts.append(label->text(QAccessible::Name));
    }
    return texts;
}

} // namespace

// One sample game and one main window serve the whole run, made in initTestCase(). Each data row
// then has open() build its window from the table in windows(), checks it, and destroys it when
// the row's OpenedWindow goes out of scope. Rows only read the windows, so they can run in any
// order or alone.
class AccessibleNamesTest : public QObject {
    Q_OBJECT

private:
    // Members are destroyed from last to first, so the order here counts: the main window goes
    // before the game whose editor it was given, and the folder that holds the files goes last.
    QTemporaryDir folder_;
    std::unique_ptr<test::Game> game_;
    std::unique_ptr<SettingsFile> settings_;
    std::unique_ptr<QSettings> userSettings_;
    std::unique_ptr<MainWindow> main_;
    // Kept in the class because the window is given a reference to it: a local in the row's lambda
    // would end before the window is even shown. Each run of the row replaces it, when the window
    // of the run before is already gone.
    std::unique_ptr<GameData> current_; // the game that Save Changes as Patch compares

    // The two pointers can differ: for the first start guide, `owned` holds the options window and
    // `window` is the guide inside it. Since `window` lives no longer than `owned`, the struct has
    // to be kept until the checks are done.
    struct OpenedWindow {
        std::unique_ptr<QWidget> owned; // empty for the main window
        QWidget* window = nullptr;
    };

    // Every window of the editor, by name, made as the program makes it; a new window gets a row.
    using WindowMaker = std::function<OpenedWindow(AccessibleNamesTest&)>;
    // The pointer is taken before the move, which leaves the parameter null. These windows also
    // have the main window as their Qt parent; deleting one takes it off the parent's list of
    // children, so it is not deleted a second time.
    static OpenedWindow owning(std::unique_ptr<QWidget> window) {
        QWidget* shown = window.get();
        return {std::move(window), shown};
    }
    // The name is the tag of the row as well as the key that open() looks up, and the first match
    // wins, so names must be unique. The table is static and outlives the test object, which is
    // why the makers capture nothing and get the test as an argument.
    static const QList<std::pair<const char*, WindowMaker>>& windows() {
        using Test = AccessibleNamesTest;
        static const QList<std::pair<const char*, WindowMaker>> table{
            {"main",
             [](Test& t) {
                 // Nothing is owned here, so the end of the row leaves the main window alive for
                 // the rows after it, which use it as their parent.
                 return OpenedWindow{nullptr, t.main_.get()};
             }},
            {"playeradd, add",
             [](Test& t) {
                 return owning(std::make_unique<finder::PlayerFinderWindow>(
                     *t.game_->editor, *t.main_, finder::FinderMode::Add, t.main_.get()));
             }},
            {"playeradd, replace",
             [](Test& t) {
                 return owning(std::make_unique<finder::PlayerFinderWindow>(
                     *t.game_->editor, *t.main_, finder::FinderMode::Replace, t.main_.get()));
             }},
            {"nplayer",
             [](Test& t) {
                 return owning(std::make_unique<newplayer::NewPlayerWindow>(
                     t.main_.get(), *t.game_->editor, *t.main_));
             }},
            {"opt1, start-up",
             [](Test& t) {
                 // At start-up there is no game yet: the two null pointers stand where the menu
                 // row below passes the editor and the main window.
                 return owning(std::make_unique<OptionsWindow>(
                     OptionsWindow::Mode::StartUp, nullptr, *t.settings_, nullptr, t.main_.get()));
             }},
            {"opt1, menu",
             [](Test& t) {
                 return owning(std::make_unique<OptionsWindow>(OptionsWindow::Mode::Menu,
                                                               t.game_->editor.get(), *t.settings_,
                                                               t.main_.get(), t.main_.get()));
             }},
            {"first start guide",
             [](Test& t) {
                 auto options = std::make_unique<OptionsWindow>(
                     OptionsWindow::Mode::StartUp, nullptr, *t.settings_, nullptr, t.main_.get());
                 options->offerSampleGame({QStringLiteral(QUILBO_SAMPLE_DIR),
                                           t.folder_.filePath(QStringLiteral("copy"))});
                 // open() shows only `window`, here the guide, so the options window around it has
                 // to be shown first. If no child has the guide's name, `window` is null and the
                 // test's QVERIFY fails.
                 options->show();
                 QWidget* guide = options->findChild<QWidget*>(QStringLiteral("firstStartGuide"));
                 return OpenedWindow{std::move(options), guide};
             }},
            {"abt1",
             [](Test& t) { return owning(std::make_unique<info::AboutWindow>(t.main_.get())); }},
            {"Help1",
             [](Test& t) { return owning(std::make_unique<info::HelpWindow>(t.main_.get())); }},
            {"Help Contents",
             [](Test& t) {
                 return owning(std::make_unique<info::HelpContentsWindow>(
                     QStringLiteral("QUILBO editor: help\n"), t.main_.get()));
             }},
            {"Find Player",
             [](Test& t) {
                 return owning(std::make_unique<finder::FindPlayerWindow>(
                     *t.game_->data, [](int) {}, t.main_.get()));
             }},
            {"Check Game",
             [](Test& t) {
                 return owning(std::make_unique<check::CheckGameWindow>(
                     *t.game_->editor, check::CheckGameWindow::Jumps{}, t.main_.get()));
             }},
            {"Batch Edit",
             [](Test& t) {
                 // The jumps are empty functions, as the tests only look at the window. A test
                 // that went on to show a record from here would have to supply them.
                 return owning(std::make_unique<batch::BatchEditWindow>(
                     *t.game_->editor, *t.userSettings_, ui::RecordJumps{}, t.main_.get()));
             }},
            {"Restore Backup",
             [](Test& t) {
                 return owning(std::make_unique<settings::RestoreBackupWindow>(
                     *t.game_->editor, *t.main_, t.main_.get()));
             }},
            {"Compare",
             [](Test& t) {
                 auto compare = std::make_unique<mods::CompareWindow>(
                     *t.game_->editor, ui::RecordJumps{}, t.main_.get());
                 // The comparison is made before open() shows the window, against a game that
                 // differs in one player and one team, so there is a result to show.
                 compare->compareWith(t.folder_.path(), t.otherGame());
                 return owning(std::move(compare));
             }},
            {"Apply Patch",
             [](Test& t) {
                 // Nothing here writes a file of this name: the differences are worked out in
                 // memory and handed over. The other game is a temporary that lasts until the end
                 // of this statement, long enough for diffGames().
                 return owning(std::make_unique<mods::ApplyPatchWindow>(
                     *t.game_->editor, t.folder_.filePath(QStringLiteral("other.quilbo-patch")),
                     datatool::diffGames(*t.game_->data, *t.otherGame()), t.main_.get()));
             }},
            {"Merge Mod",
             [](Test& t) {
                 return owning(std::make_unique<mods::MergeModWindow>(
                     *t.game_->editor, *t.game_->data, t.folder_.path(), t.otherGame(),
                     t.main_.get()));
             }},
            {"Save Changes as Patch",
             [](Test& t) {
                 t.current_ = t.otherGame();
                 return owning(std::make_unique<mods::SavePatchWindow>(*t.current_, *t.game_->data,
                                                                       t.main_.get()));
             }},
            {"All Players",
             [](Test& t) {
                 return owning(std::make_unique<tables::AllPlayersWindow>(
                     *t.game_->editor, *t.userSettings_, [](int) {}, t.main_.get()));
             }},
            {"All Teams",
             [](Test& t) {
                 return owning(std::make_unique<tables::AllTeamsWindow>(
                     *t.game_->editor, *t.userSettings_, [](int) {}, t.main_.get()));
             }},
        };
        return table;
    }

    // Another modder's game: the test's game with a player and a team changed.
    std::unique_ptr<GameData> otherGame() {
        // A fresh copy on each call, so the changes never reach the shared game. The sample must
        // hold a player 1 and a team 2, as the results of find() are used directly, and their
        // values must differ from those set here, or the compared games would be alike.
        auto other = std::make_unique<GameData>(*game_->data);
        other->players.find(1)->batSkill = 7;
        other->teams.find(2)->name = QStringLiteral("Renamed");
        return other;
    }

    // The window named in the test row, shown.
    OpenedWindow open(const QString& which) {
        // A name that is not in the table falls through to a null `window`, which the tests'
        // QVERIFY reports. A mistyped window in namesOfSomeControls_data() therefore fails instead
        // of passing unchecked.
        for (const auto& [name, make] : windows()) {
            if (which == QLatin1String(name)) {
                OpenedWindow opened = make(*this);
                if (opened.window) {
                    opened.window->show();
                    // A window that is not exposed in time brings only a warning, and the checks
                    // still run on it; the warning then helps to explain failures that follow.
                    if (!QTest::qWaitForWindowExposed(opened.window))
                        qWarning("%s was not shown", qPrintable(which));
                }
                return opened;
            }
        }
        return {};
    }

    static void addWindowColumn() {
        // Tag and value are the same text, so one window can be run alone, as in
        // everyControlIsNamed:"Check Game".
        QTest::addColumn<QString>("window");
        for (const auto& [name, make] : windows())
            QTest::newRow(name) << QString::fromLatin1(name);
    }

private Q_SLOTS:
    void initTestCase() {
        // Comes before the first window is made, so that the windows are built in the style they
        // are checked in.
        ui::applyApplicationStyle(*qApp);
        QVERIFY(folder_.isValid());
        game_ = std::make_unique<test::Game>();
        fillSampleGame(*game_->data, SampleGameOptions{.teams = 12, .freePlayers = 5});
        // The folder is set before the paths are derived, and both come before the saves below.
        game_->data->dataDirectory = folder_.path();
        derivePaths(*game_->data);
        // Saved twice, the second time as the first save of an opening, so that the game has a
        // backup for Restore Backup to list.
        QVERIFY(saveNewGame(*game_->data));
        OpenedGame opened;
        opened.backupBeforeNextSave = true;
        QVERIFY(SaveGameFiles(*game_->data, opened));
        // The settings file and the user settings are given paths in the temporary folder, which
        // keeps the test away from the settings of whoever runs it.
        settings_ = std::make_unique<SettingsFile>(folder_.filePath(QStringLiteral("program")),
                                                   folder_.filePath(QStringLiteral("config")));
        userSettings_ = std::make_unique<QSettings>(folder_.filePath(QStringLiteral("user.ini")),
                                                    QSettings::IniFormat);
        // Made once the game is filled and saved, then left open: the other windows use it as
        // their parent, and the "main" row checks it as it stands.
        main_ = std::make_unique<MainWindow>(*game_->editor);
        main_->showFirstGroupAfterReload();
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    }
    // Ends the main window while the game and the other members are still whole.
    void cleanupTestCase() { main_.reset(); }

    // The walk of the window's accessibility tree finds no control without a name of its own.
    void everyControlIsNamed_data() { addWindowColumn(); }
    void everyControlIsNamed() {
        QFETCH(QString, window);
        const OpenedWindow opened = open(window);
        QVERIFY(opened.window);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(opened.window);
        QVERIFY(face);
        QStringList problems;
        int named = 0;
        walk(face, problems, named);
        // The walk gathers a window's problems before anything fails, so one run lists them all,
        // one to a line.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
        // An empty tree has no problems either: without this check, a window whose controls were
        // not found at all would pass.
        QVERIFY(named > 0);
    }

    // A visible label names the control it stands beside, and labels it.
    void labelsNameTheirControls_data() { addWindowColumn(); }
    // Goes the opposite way from everyControlIsNamed(): it starts at the labels and asks whether
    // the control each one points to is really called by its text.
    void labelsNameTheirControls() {
        QFETCH(QString, window);
        const OpenedWindow opened = open(window);
        QVERIFY(opened.window);
        for (const QLabel* label : opened.window->findChildren<QLabel*>()) {
            // isVisibleTo() asks whether the label shows whenever the window does, so the answer
            // does not depend on the window being on screen. Labels without a buddy are plain text
            // and name nothing.
            if (!label->isVisibleTo(opened.window) || !label->buddy())
                continue;
            QWidget* buddy = label->buddy();
            // The ampersand only marks the access key and is not spoken: "&Search:" is expected as
            // "Search:".
            const QString text = QString(label->text()).remove(u'&');
            QVERIFY2(buddy->isVisibleTo(opened.window), qPrintable(buddy->objectName()));
            QCOMPARE(spokenNameOf(buddy), text.trimmed());
            // Compares the whole list, so a second label with the same buddy fails here even where
            // the spoken name above is right.
            QCOMPARE(labelsOf(buddy), QStringList({text}));
        }
    }

    // The two tests above accept any name, or whatever the label says; these rows pin down the
    // exact words, so a wrong or changed text is noticed.
    void namesOfSomeControls_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        // The tag joins window and control, as in "main Combo2". The name is read as UTF-8 because
        // some captions hold an ellipsis, which Latin-1 does not have; the other two columns are
        // plain ASCII.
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
        row("main", "menuBar", "Main menu");
        row("playeradd, add", "Combo3(1)", "Nationality filter");
        // Control names are unique only within a window: "Combo4(5)" is the home country in the
        // main window and a filter here, so a row needs both columns.
        row("playeradd, add", "Combo4(5)", "Batting position filter");
        row("playeradd, add", "Combo4(6)", "Bowling type filter");
        row("playeradd, add", "Combo4(7)", "Fielding position filter");
        row("playeradd, add", "Combo2", "Club filter");
        row("playeradd, add", "Combo4(8)", "Sort by :-");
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
        row("first start guide", "useSampleGame", "Use Sample Game");
        row("abt1", "Image1", "Editor icon");
        row("Help1", "Command1", "OK");
        row("Help Contents", "searchText", "Search:");
        row("Help Contents", "helpText", "Help text");
        row("Find Player", "searchText", "Player name");
        row("Check Game", "findings", "Findings");
        row("Batch Edit", "script", "Script:");
        row("Batch Edit", "seed", "Seed:");
        row("Restore Backup", "backups", "Backups");
        row("All Players", "table", "All Players");
        row("All Players", "search", "Search:");
        row("All Players", "filter10", "Filter Bat skill");
        row("All Teams", "table", "All Teams");
        row("All Teams", "exportRows", "Export Rows\u2026");
    }
    void namesOfSomeControls() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        const OpenedWindow opened = open(window);
        QVERIFY(opened.window);
        // Finds the control at any depth, shown or hidden, so this test also reaches controls that
        // walk() leaves out.
        auto* widget = opened.window->findChild<QWidget*>(control);
        QVERIFY2(widget, qPrintable(control));
        QCOMPARE(spokenNameOf(widget), name);
    }
};

QUILBO_GUI_TEST_MAIN(AccessibleNamesTest)
#include "tst_accessible_names.moc"
