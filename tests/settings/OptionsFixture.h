#pragma once

// What the Options window's tests share: its texts, its lists, and games written to disk.
#include "SampleGame.h"
#include "files/GameSave.h"
#include "files/Settings.h"
#include "support/Driver.h"
#include "support/GameFixture.h"
#include "ui/ControlTable.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTest>
#include <memory>

namespace quilbo::test {

inline const QString kDesignNote = QStringLiteral(
    "Please note that the files Players.dat and teams.dat must be present in the directory.");
inline const QString kFound =
    QStringLiteral("Files teams.dat and players.dat found in this directory.");
inline const QString kNotFound =
    QStringLiteral("Files teams.dat and players.dat NOT found in current directory.");

inline QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

inline void writeFile(const QString& path, const QByteArray& bytes = {}) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

// A game of `teams` teams written into `directory`, which is created.
inline void writeGame(const QString& directory, int teams, std::uint32_t seed) {
    QVERIFY(QDir().mkpath(directory));
    auto game = makeSampleGame(SampleGameOptions{.teams = teams, .seed = seed});
    game->dataDirectory = directory;
    derivePaths(*game);
    QVERIFY(saveNewGame(*game).ok);
}

inline QLabel* statusLine(const QWidget* window) {
    return ui::control<QLabel>(window, "Label2(0)");
}
inline QComboBox* driveList(const QWidget* window) {
    return ui::control<QComboBox>(window, "Drive1");
}
inline QListWidget* directoryList(const QWidget* window) {
    return ui::control<QListWidget>(window, "Dir1");
}
inline QListWidget* fileList(const QWidget* window) {
    return ui::control<QListWidget>(window, "File1");
}

inline QStringList texts(const QListWidget* list) {
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result.append(list->item(row)->text());
    return result;
}

// The row of the last entry that reads `name`; the test program ends when there is none.
inline int rowNamed(QListWidget* list, const QString& name) {
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        qFatal("No entry reads %s", qPrintable(name));
    return list->row(found.last());
}

inline void clickEntry(QListWidget* list, const QString& name) {
    test::clickEntry(list, rowNamed(list, name));
}

inline void doubleClickEntry(QListWidget* list, const QString& name) {
    test::doubleClickEntry(list, rowNamed(list, name));
}

// The root of the volume that holds `path`, as the drive list names it.
inline QString driveHolding(const QString& path) {
    return native(QStorageInfo(path).rootPath());
}

} // namespace quilbo::test
