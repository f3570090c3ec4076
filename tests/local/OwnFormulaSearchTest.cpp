/*
 * Checks the search over own formula headers: `matches` for a single row, `values` for the choices
 * offered in each pick list, and `search` for the indexes of matching rows. Test rows start as a
 * small `Header` of texts, which `headerValues` spreads over a full-width row. No file is
 * involved; the rows live in a `RecordSet`.
 */
#include "dataset/RecordSet.h"
#include "local/OwnDataSchema.h"
#include "local/OwnFormulaSearch.h"

#include <gtest/gtest.h>

namespace {

struct Header
{
    const char *brand;
    const char *colour;
    const char *code;
    const char *basic;
    const char *from;
    const char *to;
};

QVector<QVariant> headerValues(const Header &h)
{
    QVector<QVariant> values(OwnDataSchema::headerFields().size());
    values[1] = QString::fromUtf8(h.brand);
    values[3] = QString::fromUtf8(h.code);
    values[4] = QString::fromUtf8(h.colour);
    values[5] = QString::fromUtf8(h.from);
    values[6] = QString::fromUtf8(h.to);
    values[12] = QString::fromUtf8(h.basic);
    for (QVariant &value : values) {
        // Empty texts become null, like the columns not set above, so a `Header` with "" stands
        // for a field left blank.
        if (value.toString().isEmpty())
            value = QVariant();
    }
    return values;
}

TEST(OwnFormulaSearchTest, CriteriaMatchAsTheOwnTabCompares)
{
    struct Case
    {
        // Brand, colour name, code, basic colour and year, in that order; an empty text or year 0
        // sets no condition.
        TSelectionL selection;
        Header header;
        bool matches;
    };
    const Header darkRed{"VW", "DARK RED METALLIC", "LA3X", "RDEČA", "2009", "2015"};
    const Header redPearl{"VW", "RED PEARL", "LA3Y", "RDEČA", "2010", "2015"};
    const Header rd{"VW", "RD", "X", "", "", ""};
    // A leading star means contains, a trailing one starts with, and "R*D" needs both ends but
    // nothing between, so "RD" fits. In the brand the star is an ordinary character. Years match
    // strictly between the limits: for 2009 to 2015, 2010 fits and 2015 doesn't; without limits
    // 2098 still fits and 2099 doesn't.
    const Case cases[] = {
        {{"", "*RED", "", "", 0}, darkRed, true},
        {{"", "RED*", "", "", 0}, redPearl, true},
        {{"", "RED*", "", "", 0}, darkRed, false},
        {{"", "R*D", "", "", 0}, rd, true},
        {{"", "R*D", "", "", 0}, redPearl, false},
        {{"", "red pearl", "", "", 0}, redPearl, true},
        {{"VW*", "", "", "", 0}, darkRed, false},
        {{"VW*", "", "", "", 0}, {"VW*", "", "", "", "", ""}, true},
        {{"vw", "", "la3*", "", 0}, darkRed, true},
        {{"", "", "", "*deč", 0}, darkRed, true},
        {{"", "", "", "", 2010}, redPearl, false},
        {{"", "", "", "", 2010}, darkRed, true},
        {{"", "", "", "", 2015}, darkRed, false},
        {{"", "", "", "", 2098}, rd, true},
        {{"", "", "", "", 2099}, rd, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(OwnFormulaSearch::matches(c.selection, headerValues(c.header)), c.matches)
            << c.selection.Znamka.toStdString() << "|" << c.selection.Barva_Ime.toStdString() << "|"
            << c.selection.Bar_Koda.toStdString() << "|" << c.selection.Leto << " against " << c.header.colour;
    }
}

TEST(OwnFormulaSearchTest, PickListsComeFromTheHeaders)
{
    RecordSet headers(OwnDataSchema::headerFields());
    const auto yearsFrom = [&](int currentYear) {
        const QStringList years = OwnFormulaSearch::values(OwnFormulaSearch::PickList::Year, headers, {}, currentYear);
        return std::make_pair(years.value(0), years.value(years.size() - 1));
    };
    EXPECT_EQ(yearsFrom(2026), std::make_pair(QString("1956"), QString("2026"))) << "no rows";

    DatasetContent content{OwnDataSchema::headerFields(), {}, {}};
    for (const Header &h : {Header{"VW", "RED", "A1", "RDEČA", "1990", ""}, Header{"OPEL", "BLUE", "B1", "MODRA", "1900", ""},
                            Header{"VW", "GREEN", "C1", "ZELENA", "abc", ""}, Header{"VW", "RED", "A2", "RDEČA", "", ""}})
        content.appendRow(headerValues(h));
    headers.assign(content);
    // The 1900 row moves the start back from 1956, but only to 1912; "abc" and the empty year
    // don't lower it, as the "VW" list starting at 1990 shows.
    EXPECT_EQ(yearsFrom(2026), std::make_pair(QString("1912"), QString("2026")));
    EXPECT_EQ(OwnFormulaSearch::values(OwnFormulaSearch::PickList::Year, headers, {"VW", "", "", "", 0}, 2026).first(), "1990");

    EXPECT_EQ(OwnFormulaSearch::values(OwnFormulaSearch::PickList::Brand, headers, {}, 2026), QStringList({"OPEL", "VW"}));
    // Rows 0 and 3 are both "RED"; the name appears once, and the list is sorted.
    EXPECT_EQ(OwnFormulaSearch::values(OwnFormulaSearch::PickList::ColourName, headers, {"VW", "", "", "", 0}, 2026),
              QStringList({"GREEN", "RED"}));
    EXPECT_EQ(OwnFormulaSearch::values(OwnFormulaSearch::PickList::Code, headers, {"VW", "", "", "RDEČA", 0}, 2026),
              QStringList({"A1", "A2"}));

    EXPECT_EQ(OwnFormulaSearch::search(headers, {}), std::vector<int>()) << "no criteria, no rows";
    // Row indexes, not formula numbers: row 1 is "OPEL", and the other three names contain an E.
    EXPECT_EQ(OwnFormulaSearch::search(headers, {"VW", "*E*", "", "", 0}), (std::vector<int>{0, 2, 3}));
}

} // namespace
