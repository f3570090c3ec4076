/*
 * Supplies fixed formula sheets as test data: input() fills in a complete recipe with eight
 * weighing lines, and withLines() takes that recipe and swaps in any number of generated lines.
 * Names with Č, Š and Ž and an apostrophe exercise text handling.
 */
#include "DemoFormula.h"

namespace {

// Density is 1.1 for every line; names are read as UTF-8.
WeighingLine line(int row, const char *name, double grams, double price, const char *group)
{
    WeighingLine l;
    l.ROW = row;
    l.IME = QString::fromUtf8(name);
    l.KOLICINA = grams;
    l.CENA = price;
    l.GOSTOTA = 1.1;
    l.mixSkupina = QString::fromUtf8(group);
    return l;
}

} // namespace

namespace DemoFormula {

FormulaSheetInput input()
{
    FormulaSheetInput input;
    // A reference, so the assignments below fill the input that is returned.
    TReceptura &r = input.receptura;
    r.Recept = 4711;
    r.Zna_Ime = QStringLiteral("Škoda");
    r.Bar_Koda = QStringLiteral("9P9P");
    r.Bar_Ime = QStringLiteral("Zelena O'Hara");
    r.Var_Ime = QStringLiteral("Temnejša");
    r.Kvaliteta_Ime = QStringLiteral("Bazni premaž");
    r.Sloj = QStringLiteral("2");
    r.Pigmkoda = QStringLiteral("A12 B07");
    r.Pozicije = QStringLiteral("P3");
    r.Boks = QStringLiteral("Č-4");
    r.Baza_Od = QStringLiteral("2019");
    r.Baza_Do = QStringLiteral("2024");
    r.Tip_Ime = QStringLiteral("Osebno vozilo");
    r.Barva_Osnova_Opis = QStringLiteral("Zelena");
    r.Drzava = QStringLiteral("Češka");
    r.TehtanjeNaslov = QStringLiteral("Škoda/ 9P9P/ Zelena O'Hara");
    r.Chip = 318;
    r.Razlicica = 3;
    r.Aktivnost = 1;
    r.Komentar_Dravik = QStringLiteral("Pred uporabo dobro premešaj.");
    r.Komentar_User = QStringLiteral("Stranka želi mat");
    r.Dopolnilo = QStringLiteral("Brez dodatkov");
    r.Vnesel = QStringLiteral("ŠEF");
    r.Aktualnost = QDateTime(QDate(2024, 3, 5), QTime(8, 30));
    r.DTStamp = QDateTime(QDate(2024, 3, 6), QTime(14, 0));
    r.OpombeIzpis = QStringLiteral("Za popravilo vrat");
    input.lines = {line(1, "MX-100", 412.4, 31.5, "Osnove"), line(2, "MX-208", 201.2, 44.1, "Osnove"),
                   line(3, "ŽOLTA-3", 120.0, 52.0, "Pigmenti"), line(4, "ČRNA-1", 88.6, 60.25, "Pigmenti"),
                   line(5, "MX-310", 61.3, 38.0, "Osnove"), line(6, "ŠKRLAT", 40.1, 71.9, "Pigmenti"),
                   line(7, "BELA-2", 22.7, 29.9, "Osnove"), line(8, "MX-999", 3.1, 95.0, "Posebni")};
    // Only the first line carries a weighed amount, 412.5 against the required 412.4.
    input.lines[0].NATEHTANO = 412.5;
    // Written by hand, not summed from the lines, so changing a line does not change these
    // figures.
    input.groups = {{QStringLiteral("Osnove"), 0.634, 27.5}, {QStringLiteral("Pigmenti"), 0.226, 14.1},
                    {QStringLiteral("Posebni"), 0.003, 0.3}};
    input.decimals = 1;
    input.fmtDec = QStringLiteral("####0.0");
    input.amountText = QStringLiteral("1,000");
    input.unit = AmountUnit::Litres;
    input.priceLine = QStringLiteral("Cena: 41,90");
    input.voc = 412.456;
    return input;
}

// Everything but the lines stays as in input(), including the groups.
FormulaSheetInput withLines(int lineCount)
{
    FormulaSheetInput result = input();
    result.lines.clear();
    // The amounts share out 1000: four lines get 250 each, named L0001 to L0004, with prices 21 to
    // 24. Prices stay between 20 and 49 because of the remainder. For a count of zero the loop
    // does not run, so nothing is divided by zero.
    for (int i = 1; i <= lineCount; ++i)
        result.lines.append(line(i, QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0')).toUtf8().constData(),
                                 1000.0 / lineCount, 20 + i % 30, "Osnove"));
    return result;
}

} // namespace DemoFormula
