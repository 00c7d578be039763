/*
 * Shows the game's records as a Qt table, one record to a row, and passes edits on to the
 * GameEditor. The base class reads, parses and stores cells by the kind of their column; the
 * RecordRows template adds what differs between players and teams, such as field values, record
 * names and folded texts. numbers_ leads from row to record number and rowOfRecord_ back, so the
 * two must change together. Edits come back through the editor's recordsChanged signal to
 * followEdit(), which renews the folded texts, then the rows, and then announces the changed
 * cells.
 */
#include "RecordTableModel.h"

#include "exchange/CsvExport.h"
#include "exchange/RecordLabels.h"
#include "model/NumberText.h"
#include "model/SquadOperations.h"
#include "model/TextFolding.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <numeric>
#include <type_traits>
#include <utility>

namespace quilbo::tables {
namespace {

// The texts of a code list as the table shows them (in the user's language) and as its filters
// fold them, made once.
struct CodeTexts {
    QStringList shown;
    // Same length and order as shown, so that one position serves both lists.
    QStringList folded;
};
// Lists are told apart by their address, so a list has to stay where it is for as long as the
// table is used. The reference returned holds only until another list is added, since the vector
// may then move its entries.
const CodeTexts& codeTextsOf(const CodeList& list) {
    static std::vector<std::pair<const CodeList*, CodeTexts>> made;
    for (const auto& [madeList, texts] : made) {
        if (madeList == &list)
            return texts;
    }
    CodeTexts texts;
    texts.shown = list.translatedTexts();
    for (const QString& text : texts.shown)
        texts.folded.append(searchFolded(text));
    made.emplace_back(&list, std::move(texts));
    return made.back().second;
}

// Gives the methods that return a reference an empty text that outlives the call.
const QString& emptyText() {
    static const QString empty;
    return empty;
}

// A code that the list does not have reads as the empty text, for the table and for the filters
// alike.
const QString& codeText(const CodeList& list, int code, bool folded) {
    const int position = list.positionOf(code);
    if (position < 0)
        return emptyText();
    const CodeTexts& texts = codeTextsOf(list);
    return folded ? texts.folded[position] : texts.shown[position];
}

// A value that holds something other than an i16 gives 0, so a 0 from a text column says nothing
// about its content.
i16 numberIn(const datatool::FieldValue& value) {
    const i16* number = std::get_if<i16>(&value);
    return number ? *number : i16{0};
}

// The position of the first text equal to `text`; failing that, the first equal to it folded.
int positionOfText(const QStringList& texts, const QString& text) {
    // The exact search goes first, so that of two entries differing only in case or accents each
    // can still be reached by its own spelling.
    const qsizetype exact = texts.indexOf(text);
    if (exact >= 0)
        return int(exact);
    const QString folded = searchFolded(text);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (searchFolded(texts[i]) == folded)
            return int(i);
    }
    return -1;
}

CellRefusal unreadable(QString text) {
    return {CellRefusal::Reason::Unreadable, std::move(text)};
}

} // namespace

// Turns away indexes of another model, such as a proxy's, and rows or columns beyond the present
// ones, before a row is looked up in numbers_.
bool RecordTableModel::holdsCell(const QModelIndex& index) const {
    return index.isValid() && index.model() == this && index.row() < rowCount() &&
           index.column() < columnCount();
}

RecordTableModel::RecordTableModel(GameEditor& editor, std::span<const TableColumn> columns,
                                   QObject* parent)
    : QAbstractTableModel(parent), editor_(editor), columns_(columns) {}

// Runs from the constructor of RecordRows and not from the base constructor: foldAgain() and
// numbersHeld() belong to the derived class and cannot be reached before that part of the object
// exists.
void RecordTableModel::start() {
    foldAgain(nullptr);
    numbers_ = numbersHeld();
    // Record numbers index this list directly, hence the one entry more than the table has; entry
    // 0 stays -1 because numbers start at 1. The size is that of the player table for teams as
    // well.
    rowOfRecord_.assign(std::size_t(PlayerTable::kSize + 1), -1);
    for (std::size_t row = 0; row < numbers_.size(); ++row)
        rowOfRecord_[std::size_t(numbers_[row])] = int(row);
    connect(&editor_, &GameEditor::recordsChanged, this, &RecordTableModel::followEdit);
    connect(&editor_, &GameEditor::gameReplaced, this, &RecordTableModel::followNewGame);
}

int RecordTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(numbers_.size());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

// A number outside the list and a record without a row both give -1, so callers need just one
// check.
int RecordTableModel::rowOfRecord(int number) const {
    return number >= 0 && std::size_t(number) < rowOfRecord_.size()
               ? rowOfRecord_[std::size_t(number)]
               : -1;
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
    if (!holdsCell(index))
        return {};
    const int number = recordNumber(index.row());
    const int columnIndex = index.column();
    const TableColumn& shown = column(columnIndex);
    switch (role) {
    case Qt::DisplayRole:
        return shownText(number, columnIndex);
    case Qt::EditRole:
        // For codes and clubs the edit value is the position in choices(), not the number held.
        // setData() takes an int back in the same sense.
        if (shown.kind == CellKind::Code || shown.kind == CellKind::Club)
            return choiceOf(number, columnIndex);
        return shownText(number, columnIndex);
    case Qt::TextAlignmentRole:
        if (!shown.isText())
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    case Qt::ToolTipRole: {
        // Only a column with a player field can be out of range, so playerField is not null where
        // it is dereferenced. This text goes before the one about a missing list entry.
        if (isOutOfRange(number, columnIndex))
            return outsideRangeText(*shown.playerField);
        const int code = numberOf(number, columnIndex);
        if (shown.kind == CellKind::Code && !shown.codes()->hasCode(code))
            return tr("Code %1 has no entry in the list").arg(code);
        // Club 0 means no club, so its empty text needs no explanation.
        if (shown.kind == CellKind::Club && code != 0 && shownText(number, columnIndex).isEmpty())
            return tr("Club %1 is no team of the game").arg(code);
        return {};
    }
    case RecordNumberRole:
        return number;
    case OutOfRangeRole:
        return isOutOfRange(number, columnIndex);
    default:
        return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return caption(section);
    case Qt::InitialSortOrderRole:
        return QVariant::fromValue(Qt::AscendingOrder);
    case Qt::ToolTipRole:
        // The name of the column in quilbo-data's files.
        return QString::fromLatin1(column(section).key());
    case Qt::TextAlignmentRole:
        if (!column(section).isText())
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex& index) const {
    if (!holdsCell(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (column(index.column()).isEditable())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool RecordTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !holdsCell(index))
        return false;
    const TableColumn& edited = column(index.column());
    // The store methods return a refusal, or nothing when the value was stored; the negation turns
    // that into Qt's true for success.
    if (value.typeId() == QMetaType::QString)
        return !storeText(index.row(), index.column(), value.toString());
    bool isNumber = false;
    // An int means a position in the column's choices, so it is accepted for codes and clubs
    // alone. A number column takes its new value as text.
    const int position = value.toInt(&isNumber);
    if (!isNumber || (edited.kind != CellKind::Code && edited.kind != CellKind::Club))
        return false;
    // valueOfChoice() does not check the position, so it has to lie within the list before the
    // call.
    if (position < 0 || position >= choices(index.column()).size())
        return false;
    return !storeValue(index.row(), index.column(), valueOfChoice(index.column(), position));
}

QString RecordTableModel::shownText(int number, int columnIndex) const {
    const TableColumn& shown = column(columnIndex);
    const datatool::FieldValue held = value(number, columnIndex);
    switch (shown.kind) {
    // A Text column has to hold a QString here: std::get throws on any other alternative.
    case CellKind::Text:
        return std::get<QString>(held);
    case CellKind::Code:
        return codeText(*shown.codes(), numberIn(held), false);
    case CellKind::Club:
        return datatool::teamName(game(), numberIn(held));
    case CellKind::RecordNumber:
    case CellKind::Number:
    case CellKind::MemberCount:
        break;
    }
    return QString::number(numberIn(held));
}

int RecordTableModel::numberOf(int number, int columnIndex) const {
    return numberIn(value(number, columnIndex));
}

int RecordTableModel::compare(int first, int second, int columnIndex) const {
    // The result is below 0, 0 or above 0 for texts and numbers alike, so that the proxy can turn
    // its sign to suit a key's direction. A 0 sends it on to the next key.
    const TableColumn& compared = column(columnIndex);
    // Character codes, no case folding, no locale: the finder's name order. Two codes or clubs
    // that read alike are a tie.
    if (compared.isText())
        return QString::compare(shownText(first, columnIndex), shownText(second, columnIndex),
                                Qt::CaseSensitive);
    const int a = numberOf(first, columnIndex);
    const int b = numberOf(second, columnIndex);
    return a < b ? -1 : a > b ? 1 : 0;
}

bool RecordTableModel::isOutOfRange(int number, int columnIndex) const {
    const TableColumn& checked = column(columnIndex);
    // A column without a player field or without a range is never out of range, which holds for
    // the team columns.
    return checked.playerField && checked.playerField->range &&
           !checked.playerField->range->contains(numberOf(number, columnIndex));
}

QString RecordTableModel::cellName(int number, int columnIndex) const {
    return tr("%1 of %2").arg(caption(columnIndex), recordName(number));
}

// Turns a text into the value for a cell without changing the game. No value back means refused,
// and the reason goes to `refusal`, which may be null when the caller does not want it. The record
// matters as well as the column, because a code or club text can stand for the value it already
// holds.
std::optional<datatool::FieldValue> RecordTableModel::readText(int number, int columnIndex,
                                                               const QString& text,
                                                               CellRefusal* refusal) const {
    const TableColumn& read = column(columnIndex);
    const auto refuse = [&](CellRefusal why) -> std::optional<datatool::FieldValue> {
        if (refusal)
            *refusal = std::move(why);
        return std::nullopt;
    };
    // Named only for a refusal: a paste reads thousands of cells.
    const auto cell = [&] { return cellName(number, columnIndex); };
    const auto quoted = [&] { return datatool::quotedText(text); };
    switch (read.kind) {
    case CellKind::RecordNumber:
        return refuse({CellRefusal::Reason::ReadOnly,
                       tr("%1 cannot change: a record's number is its place in the game's files")
                           .arg(cell())});
    case CellKind::MemberCount:
        return refuse({CellRefusal::Reason::ReadOnly,
                       tr("%1 cannot change here: a squad changes through the squad commands of "
                          "the main window")
                           .arg(cell())});
    case CellKind::Text:
        // An empty reason means that the text can be stored as it is.
        if (const QString reason = datatool::unwritableTextReason(text); !reason.isEmpty())
            return refuse(unreadable(tr("%1 cannot take %2: %3").arg(cell(), quoted(), reason)));
        return text;
    case CellKind::Number: {
        // This reading decides. The decimal one after it only chooses the message: text that reads
        // as a number but not as an i16 is told the range, other text that it is no number.
        if (const std::optional<i16> typed = readTypedNumber(text))
            return *typed;
        if (readTypedDecimal(text))
            return refuse(
                unreadable(tr("%1 cannot take %2: the game's numbers go from -32768 to 32767")
                               .arg(cell(), quoted())));
        return refuse(
            unreadable(tr("%1 cannot take %2: it is not a number").arg(cell(), quoted())));
    }
    case CellKind::Code:
    case CellKind::Club: {
        // The record's own value when it reads so already (two codes read "Namibia").
        if (shownText(number, columnIndex) == text)
            return value(number, columnIndex);
        // An empty cell stands for no club, stored as 0. A club number that itself shows as empty
        // has been kept by the check above, so pasting a column back over itself does not clear
        // it.
        if (read.kind == CellKind::Club && text.isEmpty())
            return i16{0};
        // For clubs the position is also the team's number, with 0 for the entry that means no
        // club. Where two teams bear the same name, the first of them is taken.
        if (const int position = positionOfText(choices(columnIndex), text); position >= 0)
            return valueOfChoice(columnIndex, position);
        // A code's text as quilbo-data's files have it, where the windows translate it.
        if (read.kind == CellKind::Code) {
            if (const int code = read.codes()->codeForText(text, numberOf(number, columnIndex));
                code >= 0)
                return static_cast<i16>(code);
        }
        return refuse(unreadable(
            read.kind == CellKind::Club
                ? tr("%1 cannot take %2: no team of the game has that name").arg(cell(), quoted())
                : tr("%1 cannot take %2: the list of %3 has no such entry")
                      .arg(cell(), quoted(), caption(columnIndex))));
    }
    }
    return std::nullopt;
}

// An empty result means that the text was stored. The text is read in full first, so a refusal
// leaves the game untouched.
std::optional<CellRefusal> RecordTableModel::storeText(int row, int columnIndex,
                                                       const QString& text) {
    CellRefusal refusal;
    const std::optional<datatool::FieldValue> read =
        readText(recordNumber(row), columnIndex, text, &refusal);
    if (!read)
        return refusal;
    return storeValue(row, columnIndex, *read);
}

std::optional<CellRefusal> RecordTableModel::storeValue(int row, int columnIndex,
                                                        const datatool::FieldValue& stored) {
    const int number = recordNumber(row);
    const TableColumn& edited = column(columnIndex);
    if (!edited.isEditable())
        return CellRefusal{CellRefusal::Reason::ReadOnly,
                           tr("%1 cannot change").arg(cellName(number, columnIndex))};
    // A club touches the squads as well as the player's own field and can be refused half-way, so
    // even a single one takes the path of storeCells() over a copy.
    if (edited.kind == CellKind::Club) {
        const CellAssignment cell{number, columnIndex, stored};
        return storeCells({&cell, 1}, cellName(number, columnIndex));
    }
    // One field as the sheet and the team panel store it, so that its step reads alike.
    if (edited.playerField) {
        // The alternative that the value holds, text or number, chooses the setter.
        if (const QString* text = std::get_if<QString>(&stored))
            editor_.setPlayerText(number, *edited.playerField, *text);
        else
            editor_.setPlayerNumber(number, *edited.playerField, numberIn(stored));
    } else {
        if (const QString* text = std::get_if<QString>(&stored))
            editor_.setTeamText(number, *edited.teamField, *text);
        else
            editor_.setTeamNumber(number, *edited.teamField, numberIn(stored));
    }
    return std::nullopt;
}

// Stores all the cells or none. They are applied in the order given, and each one sees what those
// before it did: if a squad has one place left and two players are given that club, the first
// takes the place, the second is refused, and neither change reaches the game.
std::optional<CellRefusal> RecordTableModel::storeCells(std::span<const CellAssignment> cells,
                                                        const QString& description) {
    if (cells.empty())
        return std::nullopt;
    // Worked on a copy, so that a refusal half-way leaves the game as it was.
    auto copy = std::make_unique<GameData>(game());
    // A separate editor on the copy. This model listens to editor_ alone, so the steps in between
    // cause no refresh of the table.
    GameEditor copyEditor(*copy);
    for (const CellAssignment& cell : cells) {
        if (!column(cell.column).isEditable())
            return CellRefusal{CellRefusal::Reason::ReadOnly,
                               tr("%1 cannot change").arg(cellName(cell.number, cell.column))};
        if (std::optional<CellRefusal> refusal = assign(*copy, copyEditor, cell))
            return refusal;
    }
    // Reached only when no cell was refused; the whole batch goes over in one call under one
    // description.
    editor_.adoptChanges(*copy, description);
    return std::nullopt;
}

// The positions in this list are what choiceOf() returns and valueOfChoice() takes, so all three
// have to keep the same order. Columns of other kinds have no choices.
QStringList RecordTableModel::choices(int columnIndex) const {
    const TableColumn& chosen = column(columnIndex);
    if (chosen.kind == CellKind::Code)
        return codeTextsOf(*chosen.codes()).shown;
    if (chosen.kind == CellKind::Club)
        return teamNames();
    return {};
}

int RecordTableModel::choiceOf(int number, int columnIndex) const {
    const TableColumn& chosen = column(columnIndex);
    const int held = numberOf(number, columnIndex);
    if (chosen.kind == CellKind::Code)
        return chosen.codes()->positionOf(held);
    // With 20 teams loaded, clubs 0 to 20 are their own positions. Club 21 has no entry then and
    // gives -1, as a code missing from its list is expected to.
    if (chosen.kind == CellKind::Club)
        return held >= 0 && held <= game().loadedTeamCount() ? held : -1;
    return -1;
}

datatool::FieldValue RecordTableModel::valueOfChoice(int columnIndex, int position) const {
    const TableColumn& chosen = column(columnIndex);
    if (chosen.kind == CellKind::Code)
        return static_cast<i16>(chosen.codes()->codeAt(position));
    return static_cast<i16>(position); // the club: position 0 for none, then the teams by number
}

QStringList RecordTableModel::teamNames() const {
    QStringList names{tr("(no club)")};
    for (int team = 1; team <= game().loadedTeamCount(); ++team)
        names.append(game().teams.find(team)->name);
    return names;
}

// The order of the steps counts. Announcing rows or cells can make a proxy filter at once, and its
// filters read the folded texts, so those are renewed first. The rows are synced next, because the
// lookup of changed records below needs the new rowOfRecord_.
void RecordTableModel::followEdit(const Edit& edit) {
    foldAgain(&edit);
    syncRows();
    std::vector<int> rows;
    for (const int number : numbersShowing(edit)) {
        // A changed record that is no longer held has no row; syncRows() has already announced its
        // removal.
        if (const int row = rowOfRecord(number); row >= 0)
            rows.push_back(row);
    }
    showChangedRows(std::move(rows), 0, columnCount() - 1);
    // A team's name can stand in the row of any player, so the column is announced from the first
    // row to the last and not just for the records in the edit.
    if (const int teamsColumn = columnShowingTeams(edit); teamsColumn >= 0 && rowCount() > 0)
        Q_EMIT dataChanged(index(0, teamsColumn), index(rowCount() - 1, teamsColumn),
                           {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole});
}

// Any cell may differ now, so all of them are announced. The rows are synced and not reset: a
// record number held before and after keeps its row, and persistent indexes to it stay valid.
void RecordTableModel::followNewGame() {
    foldAgain(nullptr);
    syncRows();
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Brings numbers_ to the present list with removals and insertions only, which needs both lists in
// ascending order. From 1, 2, 3, 5 to 1, 4, 5, 6: rows 1 to 2 go in one step and leave 1, 5; then
// 4 goes in at row 1 and 6 at row 3.
void RecordTableModel::syncRows() {
    const std::vector<int> held = numbersHeld();
    if (held == numbers_)
        return;
    // Run after each change and before the matching end call, because views and proxies react
    // within that call and may ask for the row of a record.
    const auto indexRows = [this] {
        std::fill(rowOfRecord_.begin(), rowOfRecord_.end(), -1);
        for (std::size_t row = 0; row < numbers_.size(); ++row)
            rowOfRecord_[std::size_t(numbers_[row])] = int(row);
    };
    // Indexed by record number, so that each row is checked without a search through `held`.
    std::vector<bool> isHeld(rowOfRecord_.size(), false);
    for (const int number : held)
        isHeld[std::size_t(number)] = true;
    // The rows of records no longer held go, each run at once, from the last.
    for (int row = int(numbers_.size()) - 1; row >= 0;) {
        if (isHeld[std::size_t(numbers_[std::size_t(row)])]) {
            --row;
            continue;
        }
        // Going upwards, an erased run shifts only rows that were dealt with already.
        const int last = row;
        while (row >= 0 && !isHeld[std::size_t(numbers_[std::size_t(row)])])
            --row;
        // `row` now stands just before the run, at -1 when the run starts the table. Qt takes the
        // last row inclusive, while erase wants the end one past it, hence the + 1 below.
        beginRemoveRows({}, row + 1, last);
        numbers_.erase(numbers_.begin() + row + 1, numbers_.begin() + last + 1);
        indexRows();
        endRemoveRows();
    }
    // The rows now kept are in `held` in the same order; the new ones go in between.
    std::size_t row = 0;
    for (std::size_t i = 0; i < held.size();) {
        if (row < numbers_.size() && numbers_[row] == held[i]) {
            ++row;
            ++i;
            continue;
        }
        // The new run ends where the next kept record follows in `held`. Once the kept rows are
        // used up, the size check comes true first and all that is left forms one run at the end.
        std::size_t end = i;
        while (end < held.size() && (row >= numbers_.size() || held[end] != numbers_[row]))
            ++end;
        beginInsertRows({}, int(row), int(row + (end - i)) - 1);
        numbers_.insert(numbers_.begin() + std::ptrdiff_t(row), held.begin() + std::ptrdiff_t(i),
                        held.begin() + std::ptrdiff_t(end));
        indexRows();
        endInsertRows();
        // Steps over the rows just inserted, so that numbers_[row] is the next kept record again.
        row += end - i;
        i = end;
    }
}

void RecordTableModel::showChangedRows(std::vector<int> rows, int firstColumn, int lastColumn) {
    if (rows.empty())
        return;
    // Sorted with doubles dropped, so that neighbouring rows can be joined into runs: 7, 3, 4, 3
    // becomes 3 to 4 and 7.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Many rows at once as one span: a proxy sorts and filters them again in one pass.
    constexpr std::size_t kMostSeparateRuns = 16;
    std::vector<std::pair<int, int>> runs;
    for (const int row : rows) {
        if (!runs.empty() && runs.back().second + 1 == row)
            runs.back().second = row;
        else
            runs.emplace_back(row, row);
    }
    // With 17 runs or more the single span also takes in unchanged rows between them; these are
    // merely read again.
    if (runs.size() > kMostSeparateRuns)
        runs = {{rows.front(), rows.back()}};
    for (const auto& [first, last] : runs)
        Q_EMIT dataChanged(index(first, firstColumn), index(last, lastColumn));
}

// The records of each table.

namespace {

template <class Record> constexpr bool kIsPlayer = std::is_same_v<Record, PlayerRecord>;

// The number has to be one for which find() has a record, as the result is dereferenced at once.
template <class Record> const Record& recordOf(const GameData& data, int number) {
    if constexpr (kIsPlayer<Record>)
        return *data.players.find(number);
    else
        return *data.teams.find(number);
}
template <class Record> Record& recordOf(GameData& data, int number) {
    // Saves a second copy of the lookup. Taking the const off is allowed because `data` came in as
    // non-const and only as_const added it.
    return const_cast<Record&>(recordOf<Record>(std::as_const(data), number));
}

// The record's two names, as they are folded for the filters.
std::array<const QString*, 2> namesOf(const PlayerRecord& player) {
    return {&player.forename, &player.surname};
}
std::array<const QString*, 2> namesOf(const TeamRecord& team) {
    return {&team.name, &team.abbreviation};
}

template <class Record> const auto& changesOf(const Edit& edit) {
    if constexpr (kIsPlayer<Record>)
        return edit.players;
    else
        return edit.teams;
}

} // namespace

// The fold lists are indexed by record number and by team number, hence the extra entry for the
// unused 0. Team names are folded separately for players, whose club column looks them up; a table
// of teams leaves that list empty.
template <class Record>
RecordRows<Record>::RecordRows(GameEditor& editor, QObject* parent)
    : RecordTableModel(editor,
                       kIsPlayer<Record> ? std::span<const TableColumn>(kPlayerColumns)
                                         : std::span<const TableColumn>(kTeamColumns),
                       parent),
      foldedNames_(std::size_t(PlayerTable::kSize + 1)),
      foldedTeamNames_(std::size_t(kIsPlayer<Record> ? TeamTable::kSize + 1 : 0)) {
    // The loop variable hides the method of the same name, so the method is called through this.
    for (int column = 0; column < columnCount(); ++column) {
        if (this->column(column).kind == CellKind::Club)
            clubColumn_ = column;
    }
    // Last, because it fills the fold lists and calls methods of this class.
    start();
}

template <class Record>
datatool::FieldValue RecordRows<Record>::value(int number, int columnIndex) const {
    const Record& record = recordOf<Record>(game(), number);
    const TableColumn& shown = column(columnIndex);
    if constexpr (kIsPlayer<Record>) {
        return datatool::valueOf(record, *shown.playerField);
    } else {
        // The number of members is counted from the squad and is no field to be read, so it is
        // dealt with before teamField is used.
        if (shown.kind == CellKind::MemberCount)
            return static_cast<i16>(memberCount(record.squad));
        return datatool::valueOf(record, *shown.teamField);
    }
}

// Returns a reference into the kept texts, because a filter asks this for row after row and
// folding each time would be slow. The text holds until foldAgain() renews it. Kinds without a
// text give the empty one.
template <class Record>
const QString& RecordRows<Record>::foldedText(int number, int columnIndex) const {
    const TableColumn& folded = column(columnIndex);
    const Record& record = recordOf<Record>(game(), number);
    switch (folded.kind) {
    case CellKind::Text: {
        // The first of the two names or the second.
        const bool first = folded.playerField ? folded.playerField->text == &PlayerRecord::forename
                                              : folded.teamField->text == &TeamRecord::name;
        // The column's member pointer tells which of the two names it shows; a text column that is
        // not the first name is taken to be the second.
        return foldedNames_[std::size_t(number)][first ? 0 : 1];
    }
    case CellKind::Code:
        return codeText(*folded.codes(), numberOf(number, columnIndex), true);
    case CellKind::Club:
        if constexpr (kIsPlayer<Record>) {
            // Club 0 and numbers beyond the loaded teams have no name to find and fall through to
            // the empty text.
            if (record.club >= 1 && record.club <= game().loadedTeamCount())
                return foldedTeamNames_[std::size_t(record.club)];
        }
        return emptyText();
    default:
        return emptyText();
    }
}

template <class Record> QString RecordRows<Record>::recordName(int number) const {
    // The number goes in brackets after a name and stands alone without one, as in "player 12".
    // The texts below are translated in the context of the base class, together with those it
    // takes through tr().
    const QString name = kIsPlayer<Record> ? datatool::playerNameOf(game(), number)
                                           : datatool::teamName(game(), number);
    if (!name.isEmpty())
        return QCoreApplication::translate("quilbo::tables::RecordTableModel", "%1 (%2)")
            .arg(name)
            .arg(number);
    return kIsPlayer<Record>
               ? QCoreApplication::translate("quilbo::tables::RecordTableModel", "player %1")
                     .arg(number)
               : QCoreApplication::translate("quilbo::tables::RecordTableModel", "team %1")
                     .arg(number);
}

template <class Record> QString RecordRows<Record>::recordCount(int count) const {
    if constexpr (kIsPlayer<Record>)
        return count == 1
                   ? QCoreApplication::translate("quilbo::tables::RecordTableModel", "1 player")
                   : QCoreApplication::translate("quilbo::tables::RecordTableModel", "%1 players")
                         .arg(count);
    else
        return count == 1
                   ? QCoreApplication::translate("quilbo::tables::RecordTableModel", "1 team")
                   : QCoreApplication::translate("quilbo::tables::RecordTableModel", "%1 teams")
                         .arg(count);
}

template <class Record>
QByteArray RecordRows<Record>::csvOf(const std::vector<int>& numbers,
                                     const QStringList& keys) const {
    const datatool::CsvSelection selection{numbers, keys};
    if constexpr (kIsPlayer<Record>)
        return datatool::playersCsv(game(), selection);
    else
        return datatool::teamsCsv(game(), selection);
}

// Gives the numbers in ascending order without doubles, which syncRows() relies on to match kept
// rows with new ones.
template <class Record> std::vector<int> RecordRows<Record>::numbersHeld() const {
    std::vector<int> numbers;
    if constexpr (kIsPlayer<Record>) {
        // The game's own highest number is capped at that of the table, so that no lookup goes
        // past its end.
        const int highest = std::min<int>(game().highestPlayerNumber, PlayerTable::kHighestNumber);
        for (int number = 1; number <= highest; ++number) {
            // Numbers without a player are left out, so a row and its record number can drift
            // apart: if number 2 is empty, row 1 shows player 3.
            if (!holdsNoPlayer(game(), number))
                numbers.push_back(number);
        }
    } else {
        // Teams have no gaps: three loaded teams give 1, 2, 3.
        numbers.resize(std::size_t(game().loadedTeamCount()));
        std::iota(numbers.begin(), numbers.end(), 1);
    }
    return numbers;
}

template <class Record> void RecordRows<Record>::fold(int number) {
    const auto names = namesOf(recordOf<Record>(game(), number));
    foldedNames_[std::size_t(number)] = {searchFolded(*names[0]), searchFolded(*names[1])};
}

// Keeps the folded names in step with the game. A null edit folds everything, for the start and
// for a new game; otherwise only names that the edit changed are folded.
template <class Record> void RecordRows<Record>::foldAgain(const Edit* edit) {
    constexpr int kLastNumber = kIsPlayer<Record> ? PlayerTable::kHighestNumber : TeamTable::kSize;
    // A default capture: for teams the body is empty, and clang warns of an explicit `this` unused.
    const auto foldTeamName = [&](int team) {
        if constexpr (kIsPlayer<Record>)
            foldedTeamNames_[std::size_t(team)] = searchFolded(game().teams.find(team)->name);
    };
    if (!edit) {
        // Covers every number of the table and not just the records held. A record that becomes
        // held later then has its names folded already, or is listed in the edit that changes
        // them.
        for (int number = 1; number <= kLastNumber; ++number)
            fold(number);
        for (int team = 1; team <= TeamTable::kSize; ++team)
            foldTeamName(team);
        return;
    }
    for (const auto& change : changesOf<Record>(*edit)) {
        const auto before = namesOf(change.before);
        const auto after = namesOf(change.after);
        // Compares the texts behind the pointers, not the pointers. An edit that leaves both names
        // alone costs no folding.
        if (*before[0] != *after[0] || *before[1] != *after[1])
            fold(change.number);
    }
    // Read for the players' table as well: renaming a team changes what a filter on the club
    // column finds, though no player record changed.
    for (const auto& change : edit->teams) {
        if (change.before.name != change.after.name)
            foldTeamName(change.number);
    }
}

// Carries out one cell of storeCells() on the copy. `copyEditor` works on that same copy, so what
// it does to the squads and what is written through `record` come together there. The game itself
// is not touched.
template <class Record>
std::optional<CellRefusal> RecordRows<Record>::assign(GameData& copy, GameEditor& copyEditor,
                                                      const CellAssignment& cell) const {
    const TableColumn& assigned = column(cell.column);
    Record& record = recordOf<Record>(copy, cell.number);
    if constexpr (!kIsPlayer<Record>) {
        datatool::setValue(record, *assigned.teamField, cell.value);
        return std::nullopt;
    } else {
        if (assigned.kind != CellKind::Club) {
            datatool::setValue(record, *assigned.playerField, cell.value);
            return std::nullopt;
        }
        // A club as Add Existing Player gives one: the player leaves every squad for the club's.
        const int team = numberIn(cell.value);
        // Both steps are needed: leaving the squads alone would still keep the old number in the
        // player's record.
        if (team == 0) {
            takeOutOfEverySquad(copy, cell.number);
            record.club = 0;
            return std::nullopt;
        }
        // Asked before adding, so that a refusal can name the cell and the team.
        switch (copyEditor.refusalToAdd(team, cell.number)) {
        case GameEditor::Refusal::None:
            copyEditor.addMember(team, cell.number);
            return std::nullopt;
        case GameEditor::Refusal::AlreadyInSquad:
            record.club = static_cast<i16>(team); // his squad's already; the club follows it
            return std::nullopt;
        case GameEditor::Refusal::SquadFull:
            return CellRefusal{
                CellRefusal::Reason::SquadFull,
                QCoreApplication::translate(
                    "quilbo::tables::RecordTableModel",
                    "%1 cannot take %2: its squad holds the maximum of %3 players already")
                    .arg(cellName(cell.number, cell.column),
                         datatool::quotedText(copy.teams.find(team)->name))
                    .arg(kSquadSlots)};
        // Other refusals are reported as a team that the game does not hold, by number because
        // there may be no name to show.
        default:
            return unreadable(
                QCoreApplication::translate("quilbo::tables::RecordTableModel",
                                            "%1 cannot take team %2: the game holds no such team")
                    .arg(cellName(cell.number, cell.column))
                    .arg(team));
        }
    }
}

// Takes the changes of this table's own records and leaves out the other kind. Order and doubles
// do not matter, since showChangedRows() sorts the rows and drops repeats.
template <class Record>
std::vector<int> RecordRows<Record>::numbersShowing(const Edit& edit) const {
    std::vector<int> numbers;
    for (const auto& change : changesOf<Record>(edit))
        numbers.push_back(change.number);
    return numbers;
}

template <class Record> int RecordRows<Record>::columnShowingTeams(const Edit& edit) const {
    // The club column shows the teams' names, and which numbers are teams.
    const bool renamed = std::any_of(edit.teams.begin(), edit.teams.end(), [](const auto& change) {
        return change.before.name != change.after.name;
    });
    // A change in the count matters without any renaming: with 20 teams loaded club 21 is no
    // choice, with 21 it is. A result below 0 tells followEdit() that no column needs announcing.
    return renamed || edit.teamCounterBefore != edit.teamCounterAfter ? clubColumn_ : -1;
}

// The members of the template are defined in this source file, so other files can link only to the
// two tables instantiated here. Another type of record would need its own line.
template class RecordRows<PlayerRecord>;
template class RecordRows<TeamRecord>;

} // namespace quilbo::tables
