#pragma once

// The criteria boxes of the search tab.
enum class SearchBox {
    Znamka, TipZnamke, Model, Leto, OsnBarva, BarvaIme, Koda, Drzava, // selection A
    Box, Pigmkoda, Receptura, Chip,                                    // selection B
};

inline bool isSelectionA(SearchBox box)
{
    return box <= SearchBox::Drzava;
}
