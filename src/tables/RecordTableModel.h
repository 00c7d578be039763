#pragma once

#include "TableColumns.h"
#include "exchange/FieldValues.h"
#include "model/GameEditor.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace quilbo::tables {

// What a cell could not take, and why, for the message that says so.
struct CellRefusal {
    enum class Reason {
        Unreadable, // not a number, a code text of no entry, a name the files cannot hold, ...
        ReadOnly,   // the record's number, the squad's member count
        SquadFull,  // the club's squad has no empty slot
    };
    Reason reason = Reason::Unreadable;
    QString text; // "Bat skill of Marlow Pencroft (12) cannot take "4x": it is not a number"
};

// One value for one cell: the record by its number, the column by its index.
struct CellAssignment {
    int number = 0;
    int column = 0;
    datatool::FieldValue value;
};

// Every record of one table of the game as rows, one column per field of TableColumns.h, in
// number order. The rows follow every change of the records (an edit here or anywhere else, an
// undo, another game) and keep their identity, so that a view keeps its current row and its
// selection. All changes go through the GameEditor: one cell as one step of the undo history,
// many cells (a paste, a fill) as one edit.
class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        RecordNumberRole = Qt::UserRole + 1, // the row's record number
        OutOfRangeRole,                      // true for a statistic outside the game's range
    };

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A text (typed, pasted) read as storeText() reads it, or a code or club number.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    std::span<const TableColumn> columns() const { return columns_; }
    const TableColumn& column(int column) const { return columns_[std::size_t(column)]; }
    QString caption(int column) const { return columnCaption(columns_, column); }

    int recordNumber(int row) const { return numbers_[std::size_t(row)]; }
    // The row of the record; -1 when the table has no row for it.
    int rowOfRecord(int number) const;

    GameEditor& editor() const { return editor_; }
    const GameData& game() const { return editor_.data(); }

    // The cell as the table stores it: a number (for codes the code, for the club the team), or a
    // text.
    virtual datatool::FieldValue value(int number, int column) const = 0;
    // The cell as the table shows it: the code's text, the club's team name, the decimal number.
    QString shownText(int number, int column) const;
    // The shown text of a text column folded as Find Player folds names (case and accents).
    virtual const QString& foldedText(int number, int column) const = 0;
    // The number of a number column.
    int numberOf(int number, int column) const;
    // Orders two records by the column: numbers as numbers, names by their character codes as the
    // finder compares them, codes and clubs by their text. <0, 0 or >0.
    int compare(int first, int second, int column) const;
    // True when the statistic lies outside the game's range.
    bool isOutOfRange(int number, int column) const;

    // "Marlow Pencroft (12)", "Larkhaven Dolphins (3)": the record in messages.
    virtual QString recordName(int number) const = 0;
    // "Bat skill of Marlow Pencroft (12)": the cell in messages.
    QString cellName(int number, int column) const;
    // "1532 players", "1 team".
    virtual QString recordCount(int count) const = 0;
    // The records in quilbo-data export's CSV, only these rows and columns (by the columns' keys).
    virtual QByteArray csvOf(const std::vector<int>& numbers, const QStringList& keys) const = 0;

    // Reads a typed or pasted text as the column stores it: a number as the sheet reads it, a
    // code by its text (the record's own code when it already reads so, else the first), the
    // club by its team's name (empty for no club), a name as the game's files can hold it.
    // nullopt with `refusal` filled when it cannot be stored.
    std::optional<datatool::FieldValue> readText(int number, int column, const QString& text,
                                                 CellRefusal* refusal = nullptr) const;

    // Stores one cell as one step of the undo history; a club as Add Existing Player moves a
    // player into a squad, with its refusals. nullopt when stored (or when the cell held the value
    // already).
    std::optional<CellRefusal> storeValue(int row, int column, const datatool::FieldValue& value);
    std::optional<CellRefusal> storeText(int row, int column, const QString& text);

    // Stores many cells as one edit, in the order given: all, or none and the refusal of the
    // first that cannot be stored. An empty list stores nothing.
    std::optional<CellRefusal> storeCells(std::span<const CellAssignment> cells,
                                          const QString& description);

    // The texts a code or club column offers to choose from, in the order of their positions,
    // and the value of each position.
    QStringList choices(int column) const;
    int choiceOf(int number, int column) const; // -1 when the value is none of them
    datatool::FieldValue valueOfChoice(int column, int position) const;

protected:
    RecordTableModel(GameEditor& editor, std::span<const TableColumn> columns, QObject* parent);

    // The numbers of the records that have rows, in ascending order.
    virtual std::vector<int> numbersHeld() const = 0;
    // Folds again the texts that the edit changed; every text when there is no edit.
    virtual void foldAgain(const Edit* edit) = 0;
    // Puts the value into the worked copy of the game; a refusal when it cannot go there.
    virtual std::optional<CellRefusal> assign(GameData& copy, GameEditor& copyEditor,
                                              const CellAssignment& cell) const = 0;
    // The records that the edit touched and whose rows show it.
    virtual std::vector<int> numbersShowing(const Edit& edit) const = 0;
    // Columns whose every row may show what the edit changed (the club's team name); -1 for none.
    virtual int columnShowingTeams(const Edit& edit) const = 0;

    // Called by the derived constructor, once its own members are ready.
    void start();

    // The game's teams, 1 to the last team loaded, for the club column's choices.
    QStringList teamNames() const;

private:
    bool holdsCell(const QModelIndex& index) const;
    void followEdit(const Edit& edit);
    void followNewGame();
    // Rows removed and inserted so that they are the records held now, in number order.
    void syncRows();
    void showChangedRows(std::vector<int> rows, int firstColumn, int lastColumn);

    GameEditor& editor_;
    std::span<const TableColumn> columns_;
    std::vector<int> numbers_;     // the record number of each row
    std::vector<int> rowOfRecord_; // by record number, -1 for none
};

// The rows of one kind of record: every player the finder lists (numbers 1 to the highest that
// hold a player), or every team loaded.
template <class Record> class RecordRows final : public RecordTableModel {
public:
    explicit RecordRows(GameEditor& editor, QObject* parent = nullptr);

    datatool::FieldValue value(int number, int column) const override;
    const QString& foldedText(int number, int column) const override;
    QString recordName(int number) const override;
    QString recordCount(int count) const override;
    QByteArray csvOf(const std::vector<int>& numbers, const QStringList& keys) const override;

protected:
    std::vector<int> numbersHeld() const override;
    void foldAgain(const Edit* edit) override;
    std::optional<CellRefusal> assign(GameData& copy, GameEditor& copyEditor,
                                      const CellAssignment& cell) const override;
    std::vector<int> numbersShowing(const Edit& edit) const override;
    int columnShowingTeams(const Edit& edit) const override;

private:
    void fold(int number);

    // The two names of each record folded, by number: a player's forename and surname, a
    // team's name and abbreviation.
    std::vector<std::array<QString, 2>> foldedNames_;
    // Players: the name of each team folded, by team number, for the club column.
    std::vector<QString> foldedTeamNames_;
    int clubColumn_ = -1;
};

extern template class RecordRows<PlayerRecord>;
extern template class RecordRows<TeamRecord>;
using PlayerTableModel = RecordRows<PlayerRecord>;
using TeamTableModel = RecordRows<TeamRecord>;

} // namespace quilbo::tables
