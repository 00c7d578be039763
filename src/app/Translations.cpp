/*
 * Loads one translator for the editor's texts and one for Qt's, and installs in the application
 * those that found a file. The constructor keeps the path of each loaded file, and the destructor
 * reads those paths to know which translators it has to take out again.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace quilbo::app {
namespace {

const QString kEditorTranslation = QStringLiteral("quilbo-editor");
const QString kQtTranslation = QStringLiteral("qtbase");
const QString kNameSeparator = QStringLiteral("_");

// Loads the first file of that name for the locale's languages from the folders and installs it.
QString install(QTranslator& translator, const QLocale& locale, const QString& name,
                const QStringList& folders) {
    // The order of the folders decides: the first one with a match ends the search, so a later
    // folder counts only when the earlier ones have nothing for the locale.
    for (const QString& folder : folders) {
        if (translator.load(locale, name, kNameSeparator, folder)) {
            QCoreApplication::installTranslator(&translator);
            return translator.filePath();
        }
    }
    return {};
}

} // namespace

QStringList translationFolders(const QString& programFolder) {
    const QDir program(programFolder);
    return {QDir::cleanPath(program.filePath(QStringLiteral(QUILBO_INSTALLED_TRANSLATIONS))),
            QDir::cleanPath(program.filePath(QStringLiteral(QUILBO_BUILD_TRANSLATIONS)))};
}

EditorTranslations::EditorTranslations(const QLocale& locale, const QStringList& folders) {
    editorFile_ = install(editor_, locale, kEditorTranslation, folders);
    qtFile_ =
        install(qt_, locale, kQtTranslation, {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
}

EditorTranslations::~EditorTranslations() {
    // An empty path means that install() found no file and installed nothing.
    if (!editorFile_.isEmpty())
        QCoreApplication::removeTranslator(&editor_);
    if (!qtFile_.isEmpty())
        QCoreApplication::removeTranslator(&qt_);
}

} // namespace quilbo::app
