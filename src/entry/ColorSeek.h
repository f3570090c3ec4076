#pragma once

#include "dataset/RowTableModel.h"
#include "entry/TBarveData.h"

#include <memory>

class DbConnection;
class ResultPager;

// The colour seek without a window: colour names found by part of a code and part of a name within a
// brand (LOCATE_COLOR), read a hundred rows at a time as the main window's result list is, and the
// focused row returned as a TBarveData.
class ColorSeek
{
public:
    explicit ColorSeek(DbConnection &connection);
    ~ColorSeek();

    // Another brand drops the result; the same brand keeps it.
    void setZnamka(int znamka);
    int Znamka() const { return m_znamka; }

    // "Najdi": the first hundred rows.
    void find(const QString &barKoda, const QString &barIme);
    // "Počisti".
    void clear();
    bool isOpen() const;
    ResultPager &pager() { return *m_pager; }
    RowTableModel &result() { return m_result; }

    // The select commands: a result with rows.
    bool selectEnabled() const;
    // The row as returned on OK or retry.
    TBarveData select(int row) const;

private:
    RowTableModel m_result;
    std::unique_ptr<ResultPager> m_pager;
    int m_znamka = 0;
};
