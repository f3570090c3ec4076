#pragma once

#include "data/query/BoundStatement.h"
#include "search/TSearchType.h"
#include "search/TSelectionA.h"
#include "search/TSelectionB.h"

#include <QBitArray>
#include <optional>

// What a search of each kind asks the database.
struct ColourSearchInput
{
    TSelectionA selectionA;
    QString colourNameText; // the text of the colour-name box, passed on as it stands
    TSelectionB selectionB;
    QString fullSearchText;
    bool fullSearchFields[3] = {true, true, true}; // colour name, code, brand
    int language = 0;                              // `JEZIKI.JEZIK`
};

namespace ColourSearchStatement {

// The colour search of a kind; nothing when its criteria are not set ("Pogoj ni določen"). The
// colour-name text counts as a criterion whether or not it names a list entry.
// Own formulas and history get an empty result of the right shape.
std::optional<BoundStatement> build(TSearchType kind, const ColourSearchInput &input);

// "1" or "0" for each of the free-text search's fields, in order.
QString fieldsArgument(const bool fields[3]);

} // namespace ColourSearchStatement
