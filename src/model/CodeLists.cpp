#include "CodeLists.h"

#include <array>

namespace quilbo {
namespace {

constexpr std::array kCountries = {
    "Australia",        "England",     "India",      "New Zealand", "Pakistan",    "South Africa",
    "Sri Lanka",        "West Indies", "Zimbabwe",   "Bangladesh",  "Kenya",       "Holland",
    "Namibia",          "Canada",      "Scotland",   "Ireland",     "Argentina",   "Bermuda",
    "Denmark",          "Fiji",        "E&C Africa", "France",      "Germany",     "Gibraltar",
    "Hong Kong",        "Isrel",       "Italy",      "Malaysia",    "Namibia",     "Nepal",
    "Papau New Guinea", "Singapore",   "Uganda",     "USA",         "West Africa", "Afghanistan",
    "Bahrain",          "Brunei",      "China",
};
static_assert(kCountries.size() == 39);

constexpr std::array kHomeCountries = {"Australia", "England",      "India",     "New Zealand",
                                       "Pakistan",  "South Africa", "Sri Lanka", "West Indies",
                                       "Zimbabwe",  "Bangladesh"};

constexpr std::array kCountryGroups = {
    "Australia", "England",      "India",     "New Zealand",
    "Pakistan",  "South Africa", "Sri Lanka", "West Indies and Mics.",
    "Zimbabwe",  "Bangladesh"};

constexpr std::array kBatPositions = {"Opener",      "Top Order",  "Middle Order",
                                      "All Rounder", "Late order", "Tail Ender"};

constexpr std::array kHands = {"Right Handed", "Left Handed"};

constexpr std::array kBowlTypes = {"F", "FM", "MF", "M", "SLA", "SLC", "None", "OB", "LB"};

constexpr std::array kFieldingPositions = {"WK", "Close", "Cover", "Boundary"};

} // namespace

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

QList<int> CodeList::codesWithText(const QString& text) const {
    QList<int> codes;
    for (int position = 0; position < size(); ++position) {
        if (text == QLatin1String(texts_[std::size_t(position)]))
            codes.append(codeAt(position));
    }
    return codes;
}

int CodeList::codeForText(const QString& text, int heldCode) const {
    if (textOf(heldCode) == text)
        return heldCode;
    const QList<int> codes = codesWithText(text);
    return codes.isEmpty() ? -1 : codes.first();
}

const CodeList CountryList{kCountries, 1};
const CodeList HomeCountryList{kHomeCountries, 1};
const CodeList CountryGroupList{kCountryGroups, 1};
const CodeList BatPositionList{kBatPositions, 1};
const CodeList HandList{kHands, 0};
const CodeList BowlTypeList{kBowlTypes, 1};
const CodeList FieldingPositionList{kFieldingPositions, 1};

} // namespace quilbo
