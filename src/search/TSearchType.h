#pragma once

// The kind of search that is current in the main window; the numbers are those the window keeps.
enum TSearchType {
    stNone = 0,
    stSelectionA = 1,
    stSelectionB = 2,
    stFullSearch = 3,
    stLastne = 4,
    stHistory = 5,
};

inline bool isDatabaseSearch(TSearchType type)
{
    return type == stSelectionA || type == stSelectionB || type == stFullSearch;
}
