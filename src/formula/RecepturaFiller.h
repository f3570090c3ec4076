#pragma once

#include "formula/ColourDetails.h"
#include "formula/TReceptura.h"
#include "search/TSearchType.h"

#include <functional>

class RowTableModel;

// The focused rows and texts a formula's description is made from.
struct RecepturaSources
{
    TSearchType kind = stNone;
    const RowTableModel *results = nullptr;
    int resultRow = -1;
    const RowTableModel *related = nullptr;
    int relatedRow = -1;
    bool relatedFocused = false;
    const RowTableModel *variants = nullptr;
    int variantRow = -1;
    const RowTableModel *positions = nullptr;
    const RowTableModel *comments = nullptr;
    const RowTableModel *colourInfo = nullptr;
    QString userComment;
    QString ownComment;
    QString printRemarks;
    std::function<ColourDetails::Freshness(int recept)> freshness;
};

// Fills `TReceptura` from the focused rows. False when a database colour has no formula.
bool FillReceptura(TReceptura &receptura, const RecepturaSources &sources);
