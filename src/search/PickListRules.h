#pragma once

#include "search/SearchBox.h"

// When entering a search box refills its list, and the flags that entering and refilling move.
// The lists of one group narrow each other, so a refill of one list forces others to refill later.
class PickListRules
{
public:
    struct BoxState
    {
        bool hasFocus = true;
        bool modifiedSinceEnter = false;
        bool empty = true;
    };

    // Whether entering the box refills its list; for the brand box this also records the first entry.
    bool NeedsComboRefresh(SearchBox box, const BoxState &state);
    // The flags entering moves, after the list was (or was not) refilled.
    void afterEnter(SearchBox box, bool refilled);
    // The flags a refill caused by typing moves.
    void afterTypingRefill(SearchBox box);
    // The reset of the search: every forced list refills on its next entry.
    void forceAll();

    bool &buildFlag(SearchBox box) { return isSelectionA(box) ? bSelAError : bSelBError; }

    bool bForceZnamke = false;
    bool bForceTipi = false;
    bool bForceLeto = false;
    bool bForceDrzave = false;
    bool bSelAError = false;
    bool bSelBError = false;
    bool bPrvic = true;
    bool bInitFinalized = false;

private:
    bool forced(SearchBox box) const;
};
