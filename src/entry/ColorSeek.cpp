/*
 * Runs the colour query through a pager over a table model and turns a chosen row into a
 * TBarveData. The pager works on m_result, so find() and clear() close it before emptying the
 * model. A result belongs to the brand it was sought under: setZnamka() drops it when the brand
 * changes, and find() has to be called again.
 */
#include "entry/ColorSeek.h"

#include "search/ResultPager.h"

// The pager is given m_result, which is declared before it and so is built first and destroyed
// after it.
ColorSeek::ColorSeek(DbConnection &connection)
    : m_pager(std::make_unique<ResultPager>(connection, m_result))
{
    m_result.setColumns({QStringLiteral("BARVA"), QStringLiteral("BAR_KODA"), QStringLiteral("BAR_IME"),
                         QStringLiteral("ZNA_IME"), QStringLiteral("VELJA_OD"), QStringLiteral("VELJA_DO"),
                         QStringLiteral("BARVA_IME"), QStringLiteral("ZNAMKA")});
}

// Defined here, where ResultPager is complete, as unique_ptr needs for deleting it.
ColorSeek::~ColorSeek() = default;

void ColorSeek::setZnamka(int znamka)
{
    if (znamka != m_znamka)
        clear();
    m_znamka = znamka;
}

void ColorSeek::find(const QString &barKoda, const QString &barIme)
{
    m_pager->close();
    m_result.clear();
    m_pager->open(BoundStatement{QStringLiteral("SELECT * FROM LOCATE_COLOR(?, ?, ?)"),
                                 {barKoda.trimmed(), barIme.trimmed(), m_znamka}});
}

void ColorSeek::clear()
{
    m_pager->close();
    m_result.clear();
}

bool ColorSeek::isOpen() const
{
    return m_pager->isOpen();
}

bool ColorSeek::selectEnabled() const
{
    return m_pager->isOpen() && m_result.rowCount() > 0;
}

TBarveData ColorSeek::select(int row) const
{
    // A row out of range gives a default TBarveData, not an error.
    if (!selectEnabled() || row < 0 || row >= m_result.rowCount())
        return {};
    // A null or negative number becomes 0: -1 gives max(-1, 0) = 0.
    const auto positive = [&](const char *column) { return std::max(m_result.value(row, QLatin1String(column)).toInt(), 0); };
    TBarveData data;
    data.Barva_Ime = m_result.value(row, QStringLiteral("BARVA_IME")).toInt();
    data.Bar_Ime = m_result.value(row, QStringLiteral("BAR_IME")).toString();
    data.BarKoda = m_result.value(row, QStringLiteral("BAR_KODA")).toString();
    data.ZnamkaIme = m_result.value(row, QStringLiteral("ZNA_IME")).toString();
    data.Velja_od = positive("VELJA_OD");
    data.Velja_do = positive("VELJA_DO");
    return data;
}
