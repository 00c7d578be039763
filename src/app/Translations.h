#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace quilbo::app {

// The folders that may hold the editor's translations, for the program in `programFolder`: the
// installed share/quilbo-editor/translations beside its bin folder, then the build's own.
QStringList translationFolders(const QString& programFolder);

// The translations of the windows' texts for one locale, installed in the application while this
// object lives: the editor's own quilbo-editor_<language>.qm from the first folder that has one,
// and Qt's qtbase_<language>.qm (the standard buttons, the dialogs) from Qt's folder. A language
// with no translation leaves the source texts. Made before the first window is built.
class EditorTranslations {
public:
    EditorTranslations(const QLocale& locale, const QStringList& folders);
    ~EditorTranslations();
    EditorTranslations(const EditorTranslations&) = delete;
    EditorTranslations& operator=(const EditorTranslations&) = delete;

    // The editor's .qm file that was loaded; empty when none matched.
    QString editorFile() const { return editorFile_; }
    // Qt's own .qm file that was loaded; empty when none matched.
    QString qtFile() const { return qtFile_; }

private:
    QTranslator editor_;
    QTranslator qt_;
    QString editorFile_;
    QString qtFile_;
};

} // namespace quilbo::app
