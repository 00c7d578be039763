#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <span>

namespace quilbo {

// A fixed list of display texts for a numeric code. The code of the entry at position p is
// p + firstCode (firstCode is 1 for every list but the hands, where it is 0).
class CodeList {
public:
    constexpr CodeList(std::span<const char* const> texts, int firstCode)
        : texts_(texts), firstCode_(firstCode) {}

    int size() const noexcept { return static_cast<int>(texts_.size()); }
    int firstCode() const noexcept { return firstCode_; }
    // The list position that shows this code, or -1 when the code has no entry.
    int positionOf(int code) const noexcept;
    bool hasCode(int code) const noexcept { return positionOf(code) >= 0; }
    // The text shown for a code, empty when the code has no entry.
    QString textOf(int code) const;
    // The code stored for a list position.
    int codeAt(int position) const noexcept { return position + firstCode_; }
    // The game's texts, as the files and quilbo-data's exports have them.
    QStringList texts() const;
    // Every code whose entry reads `text` exactly, in list order (two nationalities read
    // "Namibia").
    QList<int> codesWithText(const QString& text) const;
    // The code a record gets for `text`: the code it holds when that reads so already (an empty
    // text is that of a code without an entry), else the first code that does; -1 when none.
    int codeForText(const QString& text, int heldCode) const;
    // The texts as the windows show them, in the user's language.
    QStringList translatedTexts() const;

private:
    std::span<const char* const> texts_;
    int firstCode_;
};

extern const CodeList CountryList;          // player nationality, 39 entries
extern const CodeList HomeCountryList;      // team home country, 10 entries
extern const CodeList CountryGroupList;     // team browser groups, same codes as HomeCountryList
extern const CodeList BatPositionList;      // 6
extern const CodeList HandList;             // 2, codes 0 and 1
extern const CodeList BowlTypeList;         // 9
extern const CodeList FieldingPositionList; // 4

} // namespace quilbo
