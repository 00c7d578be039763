/*
 * Builds the translated caption of a table column, adding a number when other columns carry the
 * same untranslated label.
 */
#include "TableColumns.h"

#include <QCoreApplication>
#include <cstring>

namespace quilbo::tables {

QString columnCaption(std::span<const TableColumn> columns, int column) {
    const TableColumn& captioned = columns[std::size_t(column)];
    if (captioned.kind == CellKind::MemberCount)
        return QCoreApplication::translate("quilbo::tables::TableColumns", "Squad members");
    const QString label = captioned.playerField ? captioned.playerField->translatedLabel()
                                                : captioned.teamField->translatedLabel();
    int sharing = 0;
    int place = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Comparing the text of the untranslated labels keeps the numbering independent of the
        // language. For the second of three equal labels, sharing ends at 3 and place at 2.
        if (std::strcmp(columns[i].label(), captioned.label()) != 0)
            continue;
        ++sharing;
        if (int(i) <= column)
            place = sharing;
    }
    return sharing > 1 ? QStringLiteral("%1 %2").arg(label).arg(place) : label;
}

} // namespace quilbo::tables
