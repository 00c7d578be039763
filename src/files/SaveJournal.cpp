/*
 * Turns the journal of a save into JSON and back, and finds journals in a game folder. A save's
 * token ties the parts together: it is in the journal's file name, in its contents and in the
 * names of the new and old files. The search goes by file name alone and opens nothing; read()
 * then holds the contents against the folder and the token, and gives nothing at all when a single
 * check fails.
 */
#include "SaveJournal.h"

#include "Backups.h"
#include "FileStamp.h"
#include "FileSystem.h"
#include "GameFiles.h"
#include "UserDataFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <algorithm>

namespace quilbo {
namespace {

const QString kFormat = QStringLiteral("quilbo-save");
constexpr int kVersion = 1;

// Accepts the exact form newSaveToken makes: upper-case digits are refused. As tokens become part
// of file names, this also keeps separators and dots out of them.
bool isToken(QStringView text) {
    return text.size() == 16 && std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

} // namespace

QString newSaveToken() {
    // Padded with zeros to the full width, since isToken demands 16 digits: the number 255 becomes
    // "00000000000000ff".
    return QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16,
                                    QLatin1Char('0'));
}

QString SaveJournal::path(const QString& gameFolder, bool committed) const {
    return QDir::cleanPath(gameFolder) + u'/' + kJournalPrefix + token +
           (committed ? kCommittedSuffix : QString());
}

QByteArray SaveJournal::toJson() const {
    QJsonArray fileList;
    // Device and inode are written as text because a JSON number is read as a double, which is
    // exact only up to 2^53, and these use all 64 bits. Sizes stay far below that.
    for (const File& file : files)
        fileList.append(QJsonObject{
            {QStringLiteral("name"), file.name},
            {QStringLiteral("target"), file.target},
            {QStringLiteral("new"), file.newPath},
            {QStringLiteral("size"), double(file.size)},
            {QStringLiteral("hash"), QString::fromLatin1(file.hash.toHex())},
            {QStringLiteral("old"), file.oldPath},
            {QStringLiteral("oldDevice"), QString::number(file.oldDevice)},
            {QStringLiteral("oldInode"), QString::number(file.oldInode)},
            {QStringLiteral("oldSize"), double(file.oldSize)},
        });
    QJsonArray prunedList;
    for (const QString& name : pruned)
        prunedList.append(name);
    const QJsonObject root{
        {QStringLiteral("format"), kFormat},
        {QStringLiteral("version"), kVersion},
        {QStringLiteral("token"), token},
        {QStringLiteral("files"), fileList},
        {QStringLiteral("backupsFolder"), backupsFolder},
        {QStringLiteral("backup"), backup},
        {QStringLiteral("pruned"), prunedList},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<SaveJournal> SaveJournal::read(const QByteArray& bytes, const QString& gameFolder,
                                             const QString& token) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    // The token inside must equal the one the caller asks for, so a journal renamed to another
    // token is refused. A missing version reads as 0 and fails here too.
    if (root.value(QStringLiteral("format")).toString() != kFormat ||
        root.value(QStringLiteral("version")).toInt() != kVersion ||
        root.value(QStringLiteral("token")).toString() != token || !isToken(token))
        return std::nullopt;
    SaveJournal journal;
    journal.token = token;
    const QString folder = QDir::cleanPath(gameFolder);
    QStringList namesSeen;
    for (const QJsonValue& value : root.value(QStringLiteral("files")).toArray()) {
        const QJsonObject entry = value.toObject();
        File file;
        file.name = entry.value(QStringLiteral("name")).toString();
        file.target = entry.value(QStringLiteral("target")).toString();
        file.newPath = entry.value(QStringLiteral("new")).toString();
        // A missing or non-numeric size becomes -1, which the check below refuses; 0 would pass as
        // an empty file.
        file.size = qint64(entry.value(QStringLiteral("size")).toDouble(-1));
        file.hash = QByteArray::fromHex(entry.value(QStringLiteral("hash")).toString().toLatin1());
        file.oldPath = entry.value(QStringLiteral("old")).toString();
        file.oldDevice = entry.value(QStringLiteral("oldDevice")).toString().toULongLong();
        file.oldInode = entry.value(QStringLiteral("oldInode")).toString().toULongLong();
        file.oldSize = qint64(entry.value(QStringLiteral("oldSize")).toDouble(-1));
        // The paths are worked out again and compared, not taken on the journal's word. For the
        // target /g/players.dat the one new path accepted is /g/players.dat.quilbo-new- followed
        // by the token. linkTarget is asked now, so a link that has been pointed elsewhere since
        // the save makes the journal invalid. The old path may be empty, and each game file may
        // appear once.
        if ((file.name != kPlayersFileName && file.name != kTeamsFileName) ||
            namesSeen.contains(file.name) ||
            file.target != filesystem::linkTarget(folder + u'/' + file.name) ||
            file.newPath != file.target + kNewFileInfix + token ||
            (!file.oldPath.isEmpty() && file.oldPath != file.target + kOldFileInfix + token) ||
            file.size < 0 || file.hash.size() != kHashSize)
            return std::nullopt;
        namesSeen.append(file.name);
        journal.files.append(file);
    }
    // A missing or mistyped "files" value reads as an empty array and ends here; a single file is
    // enough.
    if (journal.files.isEmpty())
        return std::nullopt;
    journal.backupsFolder = root.value(QStringLiteral("backupsFolder")).toString();
    journal.backup = root.value(QStringLiteral("backup")).toString();
    for (const QJsonValue& value : root.value(QStringLiteral("pruned")).toArray())
        journal.pruned.append(value.toString());
    const QStringList ownBackupsFolders{folder + u'/' + kBackupsFolderName,
                                        userDataFolderFor(folder) + u'/' + kBackupsFolderName};
    // Backups may lie in the game folder or in the user's data folder for this game, nowhere else.
    // The folder is compared only when a backup is named.
    const bool backupsNamed = !journal.backup.isEmpty() || !journal.pruned.isEmpty();
    if (backupsNamed && !ownBackupsFolders.contains(journal.backupsFolder))
        return std::nullopt;
    // The names are later joined to a folder, so each must have the form of a backup's name. An
    // empty one passes, as it stands for no backup made.
    for (const QString& name : journal.pruned + QStringList{journal.backup}) {
        if (!name.isEmpty() && !isBackupName(name))
            return std::nullopt;
    }
    return journal;
}

QList<FoundJournal> journalsIn(const QString& gameFolder) {
    QList<FoundJournal> found;
    // Every save looks here first: the names are compared as they come, since a name filter
    // would be compiled into a pattern on every look.
    QDirIterator entries(gameFolder, QDir::Files | QDir::Hidden | QDir::System);
    // The prefix begins with a dot, which hides the file on Unix, so the iterator needs
    // QDir::Hidden to find any journal.
    while (entries.hasNext()) {
        entries.next();
        if (!entries.fileName().startsWith(kJournalPrefix))
            continue;
        const QString path = entries.filePath();
        // The suffix is cut off before the token is tested: ".quilbo-save-0123456789abcdef.commit"
        // leaves the 16 digits and committed set, while any other ending makes the name too long
        // and is passed over.
        QString name = entries.fileName().sliced(kJournalPrefix.size());
        const bool committed = name.endsWith(kCommittedSuffix);
        if (committed)
            name.chop(kCommittedSuffix.size());
        if (isToken(name))
            found.append({name, path, committed});
    }
    return found;
}

} // namespace quilbo
