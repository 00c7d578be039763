// The desktop's folder dialog behind ui::chooseExistingFolder: it starts at the folder asked for,
// lists hidden folders, and returns the folder chosen or nothing when cancelled.
#include "support/TestSupport.h"
#include "ui/Feedback.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quilbo;

namespace {

// The names the dialog's list shows in its current folder.
QStringList listedNames(const QFileDialog* dialog) {
    const auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!view)
        return {};
    const QAbstractItemModel* model = view->model();
    QStringList names;
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
        names.append(model->index(row, 0, view->rootIndex()).data().toString());
    names.sort();
    return names;
}

} // namespace

class FolderDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The dialog keeps its state in the user's settings: a test's own, not the user's.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { ui::setFolderDialogHandler({}); }
    void cleanup() { test::failOnUnscriptedFolderDialogs(); }

    void choosesAFolder_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void choosesAFolder() {
        QFETCH(bool, accept);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString start = temp.filePath(QStringLiteral("games"));
        const QString hidden = start + QStringLiteral("/.wine");
        QVERIFY(QDir().mkpath(hidden));
        QVERIFY(QDir().mkpath(start + QStringLiteral("/Visible")));
        QFile file(start + QStringLiteral("/teams.dat"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        QString title;
        QString shownFolder;
        QStringList shownNames;
        test::ModalAnswer answer([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            shownFolder = dialog->directory().absolutePath();
            // The folder is read in the background.
            QTRY_VERIFY_WITH_TIMEOUT(listedNames(dialog).size() >= 2, 3000);
            shownNames = listedNames(dialog);
            if (accept) {
                // As the user types the name: a selection made while the folder is still read
                // in the background can be lost when the reading ends.
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(name);
                name->setText(QStringLiteral(".wine"));
                QCOMPARE(dialog->selectedFiles(), QStringList{hidden});
                // QFileDialog's own accept(), which checks the choice, is protected.
                static_cast<QDialog*>(dialog)->accept();
            } else {
                dialog->reject();
            }
        });
        const QString chosen =
            ui::chooseExistingFolder({.parent = nullptr,
                                      .title = QStringLiteral("Choose Game Folder"),
                                      .startFolder = start});
        QVERIFY(answer.answered() && !answer.timedOut());

        QCOMPARE(title, QStringLiteral("Choose Game Folder"));
        QCOMPARE(shownFolder, start);
        QCOMPARE(shownNames, QStringList({".wine", "Visible"}));
        QCOMPARE(chosen, accept ? hidden : QString());
    }
};

QUILBO_GUI_TEST_MAIN(FolderDialogTest)
#include "tst_folder_dialog.moc"
