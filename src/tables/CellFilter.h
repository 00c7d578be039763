#pragma once

#include <QCoreApplication>
#include <QString>

namespace quilbo::tables {

class RecordTableModel;

// One filter as the user types it into a column's box or the search box.
// Numbers: 40 or =40, !=0, >40, >=40, <20, <=20, and a range 10-30 (both ends in it).
// Texts (names, the texts of codes, the club's team name): a part of the text, case and accents
// folded as Find Player folds them ("jorg" finds "Jörg"); ="exact" the whole text, character for
// character (the quotation marks may be left out, and keep blanks at the ends); !part the rows
// whose text does not hold the part; !="exact" those whose text is not exactly it.
class CellFilter {
    Q_DECLARE_TR_FUNCTIONS(quilbo::tables::CellFilter)

public:
    enum class Kind { Numbers, Texts };

    CellFilter() = default;
    static CellFilter read(const QString& typed, Kind kind);

    // Nothing typed: every row passes.
    bool isEmpty() const { return test_ == Test::None; }
    // Why the text cannot be read as a filter; empty when it can. A filter that cannot be read
    // lets every row pass.
    const QString& problem() const { return problem_; }

    bool matchesNumber(int value) const;
    // `shown` as the table shows it, `folded` the same folded.
    bool matchesText(const QString& shown, const QString& folded) const;
    // The row of `number` passes on the column.
    bool matches(const RecordTableModel& records, int number, int column) const;
    // The row passes on any text column (for a part or an exact text), or on all of them (for
    // the negations): the search box.
    bool matchesAnyText(const RecordTableModel& records, int number) const;

private:
    enum class Test {
        None,
        Equal,
        NotEqual,
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        Between,
        Contains,
        LacksPart,
        Exactly,
        NotExactly,
    };
    bool isNegation() const { return test_ == Test::LacksPart || test_ == Test::NotExactly; }
    static CellFilter unreadable(QString problem);

    Test test_ = Test::None;
    double low_ = 0;
    double high_ = 0;
    QString text_; // folded for a part, as typed for an exact text
    QString problem_;
};

} // namespace quilbo::tables
