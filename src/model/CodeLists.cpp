/*
 * Holds the fixed texts for the numeric codes in player and team records, and the lookups between
 * code and text. The texts sit in constexpr arrays, and each CodeList defined at the end is a view
 * of one array plus the code of its first entry, so an entry's place in the array decides its
 * code. Lookups by code go through positionOf, which does the range check, and lookups by text
 * compare with the untranslated texts.
 */
#include "CodeLists.h"

#include <QCoreApplication>
#include <array>

namespace quilbo {
namespace {

// The texts are the game's own: the files and quilbo-data use them as they are, and the windows
// show them translated in this context.
constexpr char kTranslationContext[] = "quilbo::CodeList";

// The order is data: a code is the position plus 1, so Australia is 1 and China 39. An entry
// inserted or moved in the middle changes what the codes after it mean. The first ten also serve
// as the home countries and must stay in front.
constexpr std::array kCountries = {
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Australia"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "England"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "India"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "New Zealand"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Pakistan"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "South Africa"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Sri Lanka"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "West Indies"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Zimbabwe"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Bangladesh"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Kenya"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Holland"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Namibia"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Canada"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Scotland"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Ireland"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Argentina"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Bermuda"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Denmark"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Fiji"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "E&C Africa"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "France"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Germany"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Gibraltar"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Hong Kong"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Isrel"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Italy"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Malaysia"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Namibia"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Nepal"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Papau New Guinea"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Singapore"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Uganda"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "USA"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "West Africa"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Afghanistan"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Bahrain"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Brunei"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "China"),
};
// An entry added or lost by accident would shift the codes behind it, so the build stops at any
// other count.
static_assert(kCountries.size() == 39);

// A team's home country is one of the first ten countries.
constexpr std::size_t kHomeCountryCount = 10;

// Runs parallel to the first ten entries of kCountries, as both lists start at code 1. Only the
// eighth text differs: code 8 reads "West Indies" there and "West Indies and Mics." here.
constexpr std::array kCountryGroups = {
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Australia"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "England"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "India"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "New Zealand"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Pakistan"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "South Africa"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Sri Lanka"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "West Indies and Mics."),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Zimbabwe"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "Bangladesh")};

constexpr std::array kBatPositions = {QT_TRANSLATE_NOOP("quilbo::CodeList", "Opener"),
                                      QT_TRANSLATE_NOOP("quilbo::CodeList", "Top Order"),
                                      QT_TRANSLATE_NOOP("quilbo::CodeList", "Middle Order"),
                                      QT_TRANSLATE_NOOP("quilbo::CodeList", "All Rounder"),
                                      QT_TRANSLATE_NOOP("quilbo::CodeList", "Late order"),
                                      QT_TRANSLATE_NOOP("quilbo::CodeList", "Tail Ender")};

constexpr std::array kHands = {QT_TRANSLATE_NOOP("quilbo::CodeList", "Right Handed"),
                               QT_TRANSLATE_NOOP("quilbo::CodeList", "Left Handed")};

// Codes run along the rows: F is 1, FM 2, MF 3 and LB 9. "None" is a real entry with code 7, which
// is not the same as a code without an entry.
constexpr std::array kBowlTypes = {
    QT_TRANSLATE_NOOP("quilbo::CodeList", "F"),    QT_TRANSLATE_NOOP("quilbo::CodeList", "FM"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "MF"),   QT_TRANSLATE_NOOP("quilbo::CodeList", "M"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "SLA"),  QT_TRANSLATE_NOOP("quilbo::CodeList", "SLC"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "None"), QT_TRANSLATE_NOOP("quilbo::CodeList", "OB"),
    QT_TRANSLATE_NOOP("quilbo::CodeList", "LB")};

constexpr std::array kFieldingPositions = {QT_TRANSLATE_NOOP("quilbo::CodeList", "WK"),
                                           QT_TRANSLATE_NOOP("quilbo::CodeList", "Close"),
                                           QT_TRANSLATE_NOOP("quilbo::CodeList", "Cover"),
                                           QT_TRANSLATE_NOOP("quilbo::CodeList", "Boundary")};

} // namespace

// With 39 entries from code 1, code 39 gives position 38, code 40 gives 39, which is past the end,
// and code 0 gives -1. textOf indexes the array with the result, so both bounds matter.
int CodeList::positionOf(int code) const noexcept {
    const int position = code - firstCode_;
    return position >= 0 && position < size() ? position : -1;
}

QString CodeList::textOf(int code) const {
    const int position = positionOf(code);
    return position < 0 ? QString() : QString::fromLatin1(texts_[position]);
}

QStringList CodeList::texts() const {
    QStringList result;
    result.reserve(size());
    for (const char* text : texts_)
        result.append(QString::fromLatin1(text));
    return result;
}

// Goes through the whole list instead of stopping at the first match: "Namibia" stands at
// positions 12 and 28, so it yields 13 and 29. The comparison is case-sensitive.
QList<int> CodeList::codesWithText(const QString& text) const {
    QList<int> codes;
    for (int position = 0; position < size(); ++position) {
        if (text == QLatin1String(texts_[std::size_t(position)]))
            codes.append(codeAt(position));
    }
    return codes;
}

int CodeList::codeForText(const QString& text, int heldCode) const {
    // Trying the held code first lets a record with nationality 29 keep it when it is given
    // "Namibia" again; the search alone would turn it into 13.
    if (textOf(heldCode) == text)
        return heldCode;
    const QList<int> codes = codesWithText(text);
    return codes.isEmpty() ? -1 : codes.first();
}

// Keeps the order of texts(), so a row picked from the translated list still converts with codeAt.
// A text without a translation comes back unchanged.
QStringList CodeList::translatedTexts() const {
    QStringList result;
    result.reserve(size());
    for (const char* text : texts_)
        result.append(QCoreApplication::translate(kTranslationContext, text));
    return result;
}

const CodeList CountryList{kCountries, 1};
// Views the same array instead of a copy, so codes 1 to 10 name the same countries in both lists.
const CodeList HomeCountryList{std::span(kCountries).first<kHomeCountryCount>(), 1};
const CodeList CountryGroupList{kCountryGroups, 1};
const CodeList BatPositionList{kBatPositions, 1};
const CodeList HandList{kHands, 0};
const CodeList BowlTypeList{kBowlTypes, 1};
const CodeList FieldingPositionList{kFieldingPositions, 1};

} // namespace quilbo
