/*
 * Opens, creates, renames and deletes the colours of one brand in a record set owned by the
 * caller, writing each change to the database at once. Init comes first: it sets the brand and the
 * colour key on which the other operations rely. The record set is shared and its current row can
 * move, so rename and removeCurrent first find their colour again by key.
 */
#include "masterdata/ColourCodes.h"

#include "core/context/AppContext.h"
#include "core/error/AppError.h"
#include "data/TdmPigmora.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

const QString Provider = QStringLiteral("dpBarveEdit");
const QString Key = QStringLiteral("BARVA");
const QString Code = QStringLiteral("BAR_KODA");

AppError colourNotFound(int barva)
{
    return AppError(QStringLiteral("Ne najdem barve ") + QString::number(barva));
}

} // namespace

ColourCodes::ColourCodes(TdmPigmora &pigmora, RecordSet &colours)
    : m_pigmora(pigmora)
    , m_colours(colours)
{
}

QString ColourCodes::normalized(const QString &code)
{
    return code.trimmed().toUpper();
}

QString ColourCodes::Bar_koda() const
{
    // Before the first Open the record set may lack the column, and an empty brand has no current
    // row; both give an empty code.
    if (m_colours.fieldIndex(Code) < 0 || m_colours.currentRow() < 0)
        return {};
    return m_colours.value(Code).toString();
}

void ColourCodes::reRead()
{
    m_pigmora.Open(Provider, m_colours, {m_znamka});
    // The key comes from the database; the record set's own not-null mark would refuse a new code.
    m_colours.setFieldRequired(Key, false);
}

bool ColourCodes::focus(int barva)
{
    // Key 0 stands for no colour, so it is not looked up.
    return barva != 0 && m_colours.locate({Key}, {barva});
}

void ColourCodes::write()
{
    try {
        m_pigmora.ApplyUpdates(Provider, m_colours);
    } catch (...) {
        // Without this the refused change would stay pending and go out again with the next write.
        m_colours.cancelUpdates();
        throw;
    }
}

int ColourCodes::colourWithCode(const QString &code) const
{
    // Both sides are compared in capitals, so a code stored in small letters is still found.
    return m_pigmora
        .ExecQueryResult(QStringLiteral("SELECT BARVA FROM BARVE WHERE UPPER(BAR_KODA) = ? AND ZNAMKA = ?"), Key, 0,
                         {normalized(code), m_znamka})
        .toInt();
}

bool ColourCodes::Init(int nZnamka, int nBarva, const QString &cBarKoda)
{
    const QString code = normalized(cBarKoda);
    if (m_initRunning || (nBarva == 0 && code.isEmpty()))
        return false;
    // A nested Init returns false while this is set. The guard clears it on a throw too, so a
    // failed opening does not block later ones.
    m_initRunning = true;
    const auto done = qScopeGuard([this] { m_initRunning = false; });
    m_znamka = nZnamka;
    reRead();
    m_barva = nBarva;
    bool found = focus(nBarva);
    // The key wins; the code is tried only when the key finds nothing. Init(3, 0, " ab1 ") looks
    // for AB1 in brand 3 and creates it when absent.
    if (!found && !code.isEmpty() && m_colours.locate({Code}, {code}, RecordSet::CaseInsensitive)) {
        m_barva = m_colours.value(Key).toInt();
        found = true;
    }
    if (!found) {
        if (code.isEmpty())
            throw colourNotFound(nBarva);
        m_colours.append();
        m_colours.setValue(QStringLiteral("ZNAMKA"), m_znamka);
        m_colours.setValue(Code, code);
        m_colours.post();
        write();
        // The new colour's key is taken from the written row, so ApplyUpdates must have brought it
        // there; the focus after the second reading depends on it.
        m_barva = m_colours.value(Key).toInt();
    }
    reRead();
    focus(m_barva);
    return true;
}

void ColourCodes::rename(const QString &newCode)
{
    const QString code = normalized(newCode);
    if (code.isEmpty())
        return;
    if (!focus(m_barva))
        throw colourNotFound(m_barva);
    const int holder = colourWithCode(code);
    // Finding the colour itself is no conflict, so a code that differs from the stored one only in
    // letter case is accepted.
    if (holder != 0 && holder != m_barva)
        throw AppError(GetTextDef(QStringLiteral("msgKodaObstaja"), QStringLiteral("Znamka že ima kodo barve "))
                       + code);
    m_colours.edit();
    m_colours.setValue(Code, code);
    m_colours.post();
    write();
}

bool ColourCodes::removeCurrent()
{
    if (!focus(m_barva))
        throw colourNotFound(m_barva);
    // The names' variants go with the colour; a shade with formulas that only they lead to would keep
    // its formulas where no search finds them.
    const int stranded =
        m_pigmora
            .ExecQueryResult(QStringLiteral(
                                 "SELECT COUNT(*) AS NCOUNT FROM VARIANTE V "
                                 "JOIN BARVE_IMENA BI ON BI.BARVA_IME = V.BARVA_IME "
                                 "WHERE BI.BARVA = ? AND EXISTS (SELECT 1 FROM RECEPTI R WHERE R.NIANSA = V.NIANSA) "
                                 "AND NOT EXISTS (SELECT 1 FROM VARIANTE V2 "
                                 "JOIN BARVE_IMENA B2 ON B2.BARVA_IME = V2.BARVA_IME "
                                 "WHERE V2.NIANSA = V.NIANSA AND B2.BARVA <> BI.BARVA)"),
                             QStringLiteral("NCOUNT"), 0, {m_barva})
            .toInt();
    if (stranded > 0)
        throw AppError(
            GetTextDef(QStringLiteral("msgBarvaEdinaVarianta"),
                       QStringLiteral("Varianta te barve je edina, ki uporablja nianso.\r\nNajprej briši recepte...")));
    const int row = m_colours.currentRow();
    m_colours.removeCurrent();
    write();
    reRead();
    if (m_colours.recordCount() == 0) {
        m_barva = 0;
        return false;
    }
    // The next colour moves into the deleted one's row. Deleting row 4 of 5 leaves rows 0 to 3, so
    // min(4, 3) opens the new last row.
    m_colours.setCurrentRow(std::min(row, m_colours.recordCount() - 1));
    Init(m_znamka, m_colours.value(Key).toInt(), {});
    return true;
}
