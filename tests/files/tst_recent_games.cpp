// The last five game folders opened, newest first, kept in the user's settings.
#include "files/RecentGames.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quilbo;

// Runs the list against a settings file in a temporary folder, so each test starts from an empty
// store and the user's own settings stay out of it. Results are compared whole, order included.
class RecentGamesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newestFirstAtMostFive() {
        QTemporaryDir folder;
        QSettings store(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        RecentGames recent(store);
        QVERIFY(recent.folders().isEmpty());
        for (const char* game : {"/g/1", "/g/2", "/g/3", "/g/4", "/g/5", "/g/6"})
            recent.opened(QString::fromLatin1(game));
        // Six openings for five places: /g/1, the oldest, has dropped out.
        QCOMPARE(recent.folders(), (QStringList{"/g/6", "/g/5", "/g/4", "/g/3", "/g/2"}));

        // Opened again: first, and not twice, however it is written.
        recent.opened(QStringLiteral("/g/4/"));
        // The trailing slash makes no second entry: /g/4 gives way to the spelling last used, and
        // /g/2 keeps its place.
        QCOMPARE(recent.folders(), (QStringList{"/g/4/", "/g/6", "/g/5", "/g/3", "/g/2"}));
        recent.forget(QStringLiteral("/g/6"));
        QCOMPARE(recent.folders(), (QStringList{"/g/4/", "/g/5", "/g/3", "/g/2"}));

        // Kept for the next start.
        QSettings again(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        // QSettings objects on one file share changes within a process, so this passes without a
        // sync while the first store is still open.
        QCOMPARE(RecentGames(again).folders(), (QStringList{"/g/4/", "/g/5", "/g/3", "/g/2"}));
    }

    void oddStoredValuesAreTolerated() {
        QTemporaryDir folder;
        QSettings store(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        store.setValue(QStringLiteral("recentGames"),
                       QStringList{"", "/a", "/b", "/c", "/d", "/e", "/f", "/g"});
        RecentGames recent(store);
        // The empty entry takes up no place: counted among the five, it would have pushed out /e.
        QCOMPARE(recent.folders(), (QStringList{"/a", "/b", "/c", "/d", "/e"}));
        recent.opened(QString());
        QCOMPARE(recent.folders().size(), 5);
    }
};

QTEST_APPLESS_MAIN(RecentGamesTest)
#include "tst_recent_games.moc"
