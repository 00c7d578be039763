/*
 * A search runs in three stages. find() has update() bring the folded names and the sorted order
 * up to date with the records, then walks that order and tests each folded name for the folded
 * text, and last works out a team for each player found. As the hits are taken in the sequence of
 * order_, they need no sorting of their own. The entries, the order and the squad index are kept
 * between searches and checked against the game data by content, so an edit needs no notice to
 * this class.
 */
#include "PlayerSearch.h"

#include "model/SquadOperations.h"
#include "model/TextFolding.h"

#include <QCoreApplication>
#include <algorithm>
#include <numeric>

namespace quilbo::finder {

namespace {

QString joined(const QString& first, const QString& separator, const QString& second) {
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first + separator + second;
}

} // namespace

PlayerSearch::PlayerSearch(const GameData& data) : data_(data) {}

void PlayerSearch::update() {
    // A highest number of 0 or less gives 0 here: only the unused entry 0 remains, and the order
    // is empty.
    const int highest = std::clamp<int>(data_.highestPlayerNumber, 0, PlayerTable::kHighestNumber);
    // Also false on the first search, when entries_ is still empty. After a change of size order_
    // would lack numbers or hold some past the end of entries_, so it has to be built anew.
    const bool sameNumbers = entries_.size() == std::size_t(highest) + 1;
    entries_.resize(std::size_t(highest) + 1);
    std::vector<int> renamed;
    for (int number = 1; number <= highest; ++number) {
        const PlayerRecord& player = *data_.players.find(number);
        Entry& entry = entries_[std::size_t(number)];
        if (entry.forename == player.forename && entry.surname == player.surname)
            continue;
        entry.forename = player.forename;
        entry.surname = player.surname;
        entry.foldedForename = searchFolded(player.forename);
        entry.foldedSurname = searchFolded(player.surname);
        entry.foldedName = joined(entry.foldedForename, QStringLiteral(" "), entry.foldedSurname);
        entry.shownName = joined(player.surname, QStringLiteral(", "), player.forename);
        renamed.push_back(number);
    }
    if (!sameNumbers || renamed.size() > kMostMovedInPlace) {
        sortOrder();
        return;
    }
    // A few names edited since the last search: all leave the order first, so that each goes back
    // into a list that is sorted. `renamed` is in number order.
    std::erase_if(order_, [&renamed](int number) {
        return std::binary_search(renamed.begin(), renamed.end(), number);
    });
    // The comparison reads entries_, where the loop above has already stored the new names, so
    // each search for a place sees final values.
    for (const int number : renamed)
        order_.insert(std::lower_bound(order_.begin(), order_.end(), number, inOrder()), number);
}

std::function<bool(int, int)> PlayerSearch::inOrder() const {
    return [this](int a, int b) {
        const Entry& x = entries_[std::size_t(a)];
        const Entry& y = entries_[std::size_t(b)];
        if (const int bySurname = QString::compare(x.foldedSurname, y.foldedSurname))
            return bySurname < 0;
        if (const int byForename = QString::compare(x.foldedForename, y.foldedForename))
            return byForename < 0;
        // The number decides between namesakes. Without it they would count as equal, and
        // std::sort could leave them in either order.
        return a < b;
    };
}

void PlayerSearch::sortOrder() {
    order_.resize(entries_.empty() ? 0 : entries_.size() - 1);
    std::iota(order_.begin(), order_.end(), 1);
    std::sort(order_.begin(), order_.end(), inOrder());
}

const SquadIndex& PlayerSearch::squadIndex() {
    const int lastTeam = data_.lastScannedTeam();
    // The sizes are compared first, which keeps the index team - 1 in the loop within
    // indexedSquads_.
    bool same = squads_ && indexedSquads_.size() == std::size_t(lastTeam);
    for (int team = 1; same && team <= lastTeam; ++team)
        same = indexedSquads_[std::size_t(team - 1)] == data_.teams.find(team)->squad;
    if (!same) {
        indexedSquads_.clear();
        for (int team = 1; team <= lastTeam; ++team)
            indexedSquads_.push_back(data_.teams.find(team)->squad);
        squads_.emplace(data_);
    }
    return *squads_;
}

QList<PlayerSearchHit> PlayerSearch::find(const QString& text) {
    update();
    QList<PlayerSearchHit> hits;
    const QString needle = searchFolded(text);
    // Blanks are cut for this test only; the search itself uses the needle as it was folded.
    if (needle.trimmed().isEmpty())
        return hits;
    std::vector<int> found;
    for (const int number : order_) {
        if (entries_[std::size_t(number)].foldedName.contains(needle) &&
            !holdsNoPlayer(data_, number))
            found.push_back(number);
    }
    if (found.empty())
        return hits;

    // Fetched only now, so that a search without hits never compares or indexes the squads.
    const SquadIndex& squads = squadIndex();
    const QString noSquad =
        QCoreApplication::translate("quilbo::finder::FindPlayerWindow", "no squad");
    hits.reserve(qsizetype(found.size()));
    for (const int number : found) {
        PlayerSearchHit& hit = hits.emplaceBack();
        hit.number = number;
        hit.name = entries_[std::size_t(number)].shownName;
        hit.team = squadTeamOf(data_.players.find(number)->club, squads.teamsHolding(number));
        if (hit.team == 0) {
            hit.teamName = noSquad;
        } else {
            hit.teamName = data_.teams.find(hit.team)->name;
            if (hit.teamName.isEmpty())
                hit.teamName =
                    QCoreApplication::translate("quilbo::finder::FindPlayerWindow", "team %1")
                        .arg(hit.team);
        }
    }
    return hits;
}

} // namespace quilbo::finder
