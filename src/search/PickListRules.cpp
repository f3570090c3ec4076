/*
 * Decides from a set of flags when a pick list has to be read again. On entry NeedsComboRefresh()
 * must come first and afterEnter() second, because the latter clears the box's own force flag and,
 * after a refill, raises those of other lists.
 */
#include "search/PickListRules.h"

bool PickListRules::forced(SearchBox box) const
{
    switch (box) {
    case SearchBox::Znamka: return bForceZnamke;
    case SearchBox::Drzava: return bForceDrzave;
    case SearchBox::Leto: return bForceLeto;
    case SearchBox::TipZnamke: return bForceTipi;
    default: return false;
    }
}

bool PickListRules::NeedsComboRefresh(SearchBox box, const BoxState &state)
{
    // Once bPrvic is off, the first unforced entry of the brand box is skipped, even when the box
    // is empty; bInitFinalized makes this happen once. None of these methods clears bPrvic.
    if (box == SearchBox::Znamka && !bPrvic && !bForceZnamke && !bInitFinalized) {
        bInitFinalized = true;
        return false;
    }
    if (box == SearchBox::Znamka && bPrvic)
        return true;
    const bool building = buildFlag(box);
    const bool base = state.hasFocus && !building && (state.modifiedSinceEnter || state.empty);
    // A forced list refills even without focus or while a list is being built.
    return base || forced(box);
}

void PickListRules::afterEnter(SearchBox box, bool refilled)
{
    switch (box) {
    case SearchBox::Znamka:
        if (refilled)
            bForceDrzave = bForceTipi = true;
        // Cleared even without a refill, so a force lasts for one entry.
        bForceZnamke = false;
        break;
    case SearchBox::TipZnamke:
        if (refilled)
            bForceZnamke = true;
        bForceTipi = false;
        break;
    case SearchBox::Leto:
        if (refilled)
            bForceZnamke = bForceDrzave = true;
        bForceLeto = false;
        break;
    case SearchBox::Drzava:
        if (refilled)
            bForceZnamke = true;
        bForceDrzave = false;
        break;
    default:
        break;
    }
}

void PickListRules::afterTypingRefill(SearchBox box)
{
    if (box == SearchBox::Znamka)
        bForceDrzave = bForceLeto = true;
    else if (box == SearchBox::TipZnamke)
        bForceZnamke = true;
}

void PickListRules::forceAll()
{
    bForceZnamke = bForceTipi = bForceLeto = bForceDrzave = true;
}
