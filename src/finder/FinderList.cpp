/*
 * Supplies the one shared blank record and finds a list's live length by that record's address.
 */
#include "FinderList.h"

#include <algorithm>

namespace quilbo::finder {

const PlayerRecord& blankPlayer() {
    static const PlayerRecord blank;
    return blank;
}

int liveCount(const FinderList& list) noexcept {
    return static_cast<int>(std::find(list.begin(), list.end(), &blankPlayer()) - list.begin());
}

} // namespace quilbo::finder
