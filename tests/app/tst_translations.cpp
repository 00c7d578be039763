/*
 * Checks which texts the windows show with and without a translation installed, and that the
 * player export stays free of translated texts. An EditorTranslations object takes a locale and a
 * list of folders, and the tests expect the translation to hold for that object's lifetime. It
 * must therefore stand while the windows are built and read. The comparing tests build fresh
 * windows, collect their texts in one struct and compare it with an expected set. Two further
 * tests look at the folders searched for translations.
 */
#include "app/Translations.h"
#include "exchange/CsvExport.h"
#include "info/AboutWindow.h"
#include "main/MainWindow.h"
#include "main/SmallGame.h"
#include "model/Fields.h"
#include "support/GameFixture.h"
#include "support/TestSupport.h"
#include "ui/ControlTable.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace quilbo;

namespace {

// quilbo-editor_eo.ts of the test's data, compiled by the build.
const QString kFixtureFolder = QStringLiteral(QUILBO_TEST_TRANSLATIONS);

// The texts that the fixture translates, as the windows show them.
struct ShownTexts {
    QString aboutTitle;
    QString aboutButton;
    QString aboutPicture;
    QString newPlayerButton;
    QString fileMenu;
    QString batSkillBox;
    QString firstNationality;
    QString undoStep;
};

// Builds its own windows and game on each call, so the texts are those of the translation in place
// at that moment. The caller has to keep its translations object alive until this returns.
ShownTexts shownTexts() {
    ShownTexts shown;
    info::AboutWindow about(nullptr);
    shown.aboutTitle = about.windowTitle();
    shown.aboutButton = ui::control<QPushButton>(&about, "cmdOK")->text();
    shown.aboutPicture = ui::control<QWidget>(&about, "Image1")->accessibleName();

    // Declared before the window, so the game is destroyed after the window that works on its
    // editor.
    test::Game game;
    test::fillSmallGame(*game.data);
    mainwindow::MainWindow window(*game.editor);
    const QWidget* client = window.findChild<QWidget*>(QStringLiteral("client"));
    shown.newPlayerButton = ui::control<QPushButton>(client, "Command3")->text();
    shown.fileMenu = window.menus().file->title();
    // The accessible name is read because text() of a line edit is its content, here a number, and
    // not its name.
    shown.batSkillBox = ui::control<QLineEdit>(client, "Text1(1)")->accessibleName();
    shown.firstNationality = ui::control<QComboBox>(client, "Combo3")->itemText(0);
    // The step's description is made when the edit is made, from the field's name and the
    // player's. Only the field's part is translated: "Bat skill of Fore4 Sur4" becomes "Batkapablo
    // de Fore4 Sur4".
    const Edit edit =
        game.editor->setPlayerNumber(4, playerField(&PlayerRecord::batSkill), i16{44});
    shown.undoStep = edit.description;
    return shown;
}

// QCOMPARE returns from this function at the first difference, so later fields go unreported and
// the caller still runs on. Call it as a test's last step.
void compareTexts(const ShownTexts& shown, const ShownTexts& expected) {
    QCOMPARE(shown.aboutTitle, expected.aboutTitle);
    QCOMPARE(shown.aboutButton, expected.aboutButton);
    QCOMPARE(shown.aboutPicture, expected.aboutPicture);
    QCOMPARE(shown.newPlayerButton, expected.newPlayerButton);
    QCOMPARE(shown.fileMenu, expected.fileMenu);
    QCOMPARE(shown.batSkillBox, expected.batSkillBox);
    QCOMPARE(shown.firstNationality, expected.firstNationality);
    QCOMPARE(shown.undoStep, expected.undoStep);
}

// The values stand in the order in which ShownTexts declares its fields; a field added there needs
// its text at the same place here and in the Esperanto list.
const ShownTexts kSourceTexts{"About", "OK",        "Editor icon", "Add New Player",
                              "&File", "Bat skill", "Australia",   "Bat skill of Fore4 Sur4"};

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matchingTranslationChangesTheTexts() {
        // The missing folder comes first to show that the search goes on to the next one.
        const app::EditorTranslations translations(
            QLocale(QStringLiteral("eo")), {QStringLiteral("/no/such/folder"), kFixtureFolder});
        QCOMPARE(QFileInfo(translations.editorFile()).absoluteFilePath(),
                 QDir(kFixtureFolder).absoluteFilePath(QStringLiteral("quilbo-editor_eo.qm")));
        compareTexts(shownTexts(), {"Pri", "Bone", "Bildsimbolo de la redaktilo", "Nova ludanto",
                                    "&Dosiero", "Batkapablo", QString::fromUtf8("A\u016dstralio"),
                                    "Batkapablo de Fore4 Sur4"});
    }

    // quilbo-data loads no translation, but its exports keep the game's texts even beside one.
    void exportsKeepTheGamesTexts() {
        const app::EditorTranslations translations(QLocale(QStringLiteral("eo")), {kFixtureFolder});
        QVERIFY(!translations.editorFile().isEmpty());
        test::Game game;
        test::fillSmallGame(*game.data);
        const QByteArray csv = datatool::playersCsv(*game.data);
        QVERIFY(csv.contains(",Australia,"));
        // "stralio" is the plain ASCII tail of the translated country name, so the check does not
        // depend on how the export encodes the letter before it. "Australia" does not contain it.
        QVERIFY(!csv.contains("stralio"));
    }

    void sourceTextsWithoutMatchingTranslation_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("removedFirst");
        QTest::newRow("no file for the language") << "fr_FR" << false;
        QTest::newRow("a translation that has been removed") << "eo" << true;
    }
    void sourceTextsWithoutMatchingTranslation() {
        QFETCH(QString, locale);
        QFETCH(bool, removedFirst);
        // The inner object is destroyed at the end of this block, so the comparison below runs
        // after a translation was in place and has gone.
        if (removedFirst) {
            const app::EditorTranslations translations(QLocale(locale), {kFixtureFolder});
            QVERIFY(!translations.editorFile().isEmpty());
        }
        const auto translations = removedFirst ? nullptr
                                               : std::make_unique<app::EditorTranslations>(
                                                     QLocale(locale), QStringList{kFixtureFolder});
        // With no file for the language, the object exists but names no file.
        if (translations)
            QCOMPARE(translations->editorFile(), QString());
        compareTexts(shownTexts(), kSourceTexts);
    }

    // The program run from the build finds the build's own translations.
    void programInTheBuildFindsItsTranslations() {
        const QStringList folders = app::translationFolders(QStringLiteral(QUILBO_PROGRAM_FOLDER));
        // The locale is en_GB while the file found is the one for plain "en": the country part is
        // dropped when no closer file exists.
        const app::EditorTranslations translations(QLocale(QStringLiteral("en_GB")), folders);
        QCOMPARE(QFileInfo(translations.editorFile()).absoluteFilePath(),
                 QDir(QStringLiteral(QUILBO_BUILD_TRANSLATIONS_FOLDER))
                     .absoluteFilePath(QStringLiteral("quilbo-editor_en.qm")));
    }

    // Installed, the program in <prefix>/bin looks in <prefix>/share/quilbo-editor/translations.
    void installedProgramLooksInItsShareFolder() {
        // The comparison is by text, so the folder must come out without a "bin/.." in it, and it
        // must be the first one searched.
        QCOMPARE(app::translationFolders(QStringLiteral("/opt/quilbo/bin")).first(),
                 QStringLiteral("/opt/quilbo/share/quilbo-editor/translations"));
    }
};

QUILBO_GUI_TEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
