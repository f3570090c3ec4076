/*
 * Gathers one formula's description from the focused rows of several tables. The brand comes from
 * the result row; the colour's code, name, type and country come from the focused related row, or
 * from the result row when no related row counts. A database search then adds the chosen variant
 * with its dates, positions and comments, while own formulas and history take little more than key
 * and date from the result row. Print remarks and header text are set at the end for all kinds,
 * because the header is joined from fields filled before it.
 */
#include "formula/RecepturaFiller.h"

#include "core/context/AppContext.h"
#include "dataset/RowTableModel.h"

namespace {

// Texts of a one-column list, each followed by CR LF.
QString linesOf(const RowTableModel *model, const QString &column)
{
    QString text;
    for (int row = 0; model && row < model->rowCount(); ++row)
        text += model->value(row, column).toString().trimmed() + QStringLiteral("\r\n");
    return text;
}

QString text(const RowTableModel *model, int row, const char *column)
{
    return model->value(row, QLatin1String(column)).toString().trimmed();
}

int number(const RowTableModel *model, int row, const char *column)
{
    // A null or non-numeric cell reads as 0, so a missing key cannot be told from a stored 0.
    return model->value(row, QLatin1String(column)).toInt();
}

} // namespace

bool FillReceptura(TReceptura &r, const RecepturaSources &s)
{
    // `results` must be set, since its row is read whatever the search kind.
    const RowTableModel *res = s.results;
    const bool fromRelated = s.relatedFocused && s.related && s.relatedRow >= 0;
    const RowTableModel *colour = fromRelated ? s.related : res;
    const int colourRow = fromRelated ? s.relatedRow : s.resultRow;
    // Starting from a blank value keeps fields that a branch below skips from showing the
    // previously focused formula.
    r = TReceptura();
    r.Zna_Ime = text(res, s.resultRow, "ZNA_IME");
    // For a composed colour both codes are shown: result code A named N with related code B gives
    // "A / B (N)".
    if (fromRelated && number(res, s.resultRow, "B_SESTAVLJENA") == 1)
        r.Bar_Koda = text(res, s.resultRow, "BAR_KODA") + QStringLiteral(" / ") + text(colour, colourRow, "BAR_KODA")
            + QStringLiteral(" (") + text(res, s.resultRow, "BAR_IME") + QLatin1Char(')');
    else
        r.Bar_Koda = text(colour, colourRow, "BAR_KODA");
    r.Bar_Ime = text(colour, colourRow, "BAR_IME");
    r.Barva_Osnova = number(colour, colourRow, "BARVA_OSNOVNA");
    r.Barva_Osnova_Opis = text(colour, colourRow, "BOSNOVNA_OPIS");
    r.Tip_Ime = text(colour, colourRow, "TIP_IME");
    r.Drzava = text(colour, colourRow, "DRZAVA");
    // Today is only the starting value; a date from `freshness` or from the result list replaces
    // it when there is one.
    r.Aktualnost = QDateTime(QDate::currentDate(), QTime());

    bool found = true;
    if (isDatabaseSearch(s.kind)) {
        const RowTableModel *v = s.variants;
        found = v && v->rowCount() > 0 && s.variantRow >= 0;
        if (found) {
            const int row = s.variantRow;
            r.Baza_Od = text(res, s.resultRow, "VELJA_OD");
            r.Baza_Do = text(res, s.resultRow, "VELJA_DO");
            r.Recept = number(v, row, "RECEPT");
            // The callback is optional and is asked by formula key, so `Recept` has to be set
            // before it.
            if (s.freshness) {
                const ColourDetails::Freshness fresh = s.freshness(r.Recept);
                if (!fresh.aktualnost.isNull())
                    r.Aktualnost = fresh.aktualnost.toDateTime();
                if (!fresh.aktivnost.isNull())
                    r.Aktivnost = fresh.aktivnost.toInt();
            }
            r.Varianta = number(v, row, "VARIANTA");
            r.Var_Ime = text(v, row, "VAR_IME");
            r.Kvaliteta = number(v, row, "KVALITETA");
            r.Kvaliteta_Ime = text(v, row, "KVALITETA_IME");
            r.Chip = number(v, row, "CHIP");
            r.Sloj = text(v, row, "SLOJ_PREVOD");
            r.Razlicica = number(v, row, "RAZLICICA");
            r.Komentar = text(v, row, "KOMENTAR_DRAVIK");
            // Each pass overwrites the three fields, so the last position's texts remain; without
            // positions they stay empty.
            for (int p = 0; s.positions && p < s.positions->rowCount(); ++p) {
                r.Pigmkoda = text(s.positions, p, "OPIS");
                r.Boks = text(s.positions, p, "BOKSOPIS");
                r.Dopolnilo = text(s.positions, p, "DOPOLNILOOPIS");
            }
            r.Pozicije = text(v, row, "PIGMKODE");
            r.Komentar_User = s.userComment;
            r.Komentar_Dravik = linesOf(s.comments, QStringLiteral("PREVOD"));
            r.Lastnosti = linesOf(s.colourInfo, QStringLiteral("PREVOD"));
        }
    } else if (s.kind == stLastne || s.kind == stHistory) {
        r.Recept = number(res, s.resultRow, "BARVA");
        if (s.kind == stLastne)
            r.Komentar_User = s.ownComment;
        // Only the part before the first blank is parsed, so a text like "1.2.2024 10:30" counts
        // as "1.2.2024".
        const QString firstWord = text(res, s.resultRow, "calcAktualnost").section(QLatin1Char(' '), 0, 0);
        // The text the own-formula and history lists wrote: the locale's date, or an ISO one.
        QDate date = AppContext::instance().formats.parseDate(firstWord);
        if (!date.isValid())
            date = QDate::fromString(firstWord, Qt::ISODate);
        if (date.isValid())
            r.Aktualnost = QDateTime(date, QTime());
    }
    r.OpombeIzpis = s.printRemarks;
    r.TehtanjeNaslov = r.headerText();
    return found;
}
