/*
 * Takes the same look at a database twice, once with plain values and once after the coding run,
 * and expects equal pick lists and search results. A look runs a fixed set of lists and searches
 * through statements built from the lookups and stores the texts under a label, so the two looks
 * can be compared label by label. The run and the switch of the pigmora object to coded values
 * must come between them, in that order.
 */
#include "data/PigmoraFixture.h"

#include "data/coding/CodingRun.h"
#include "search/ColourSearchStatement.h"
#include "search/CriteriaLookups.h"
#include "search/PickListStatements.h"

#include <functional>

namespace {

// Selection B on a database before and after the coding run: the operator types the same plain values
// and gets the same lists and results.
class CodedSearchTest : public PigmoraFixture
{
protected:
    struct Seen
    {
        QMap<QString, QStringList> lists;
        QMap<QString, QStringList> results;
    };

    using Criteria = std::function<TSelectionB(const CriteriaLookups &)>;

    // Collects one column as text in the order the rows arrive, so the later comparison also
    // notices a changed order.
    static QStringList column(DbConnection &connection, const BoundStatement &statement, const QString &name)
    {
        DbQuery query(connection, statement.sql);
        query.bindValues(statement.params);
        query.open();
        QStringList values;
        while (query.next())
            values << query.value(name).toString();
        return values;
    }

    Seen look()
    {
        const CriteriaLookups lookups(connection, pigmora.get());
        Seen seen;
        // The third text is what the operator types; "12a" is in lower case and must still find
        // "12A".
        const QList<std::tuple<QString, TFieldsB, QString>> lists = {
            {"boxes", TFieldsB::flBox, ""}, {"position codes 12", TFieldsB::flPigmkoda, "12"},
            {"position codes 1", TFieldsB::flPigmkoda, "1"}, {"position codes 12a", TFieldsB::flPigmkoda, "12a"},
            {"chips", TFieldsB::flChip, ""}, {"chips from 100", TFieldsB::flChip, "100"}};
        for (const auto &[name, box, typed] : lists) {
            const BoundStatement statement = PickListStatements::selectionB(box, TSelectionB(), typed, lookups.coding());
            seen.lists[name] = lookups.listValues(statement, box);
        }
        // The criteria are functions because the lookups that turn a plain value into a criterion
        // exist only inside a look.
        const QList<QPair<QString, Criteria>> searches = {
            {"chip 1001", [](const CriteriaLookups &l) { TSelectionB b; b.Chip = l.chipCriterion(1001); return b; }},
            {"position code 12a", [](const CriteriaLookups &l) { TSelectionB b; b.Pigmkoda = l.positionCodeCriterion(QStringLiteral(" 12a")); return b; }},
            {"box BOX A", [](const CriteriaLookups &l) { TSelectionB b; b.Box = l.boxKey(QStringLiteral("BOX A")); return b; }}};
        for (const auto &[name, criteria] : searches) {
            ColourSearchInput input;
            input.selectionB = criteria(lookups);
            input.language = lookups.languageKey(QStringLiteral("slv"));
            const BoundStatement search = *ColourSearchStatement::build(stSelectionB, input);
            seen.results[name] = column(connection, search, QStringLiteral("BAR_IME"));
            const int colourName = scalar(QStringLiteral("SELECT BARVA_IME FROM BARVE_IMENA WHERE BAR_IME = 'TORNADOROT'")).toInt();
            // The variants get the same position code and chip criteria as the search; those a
            // search does not set keep their defaults from TSelectionB.
            seen.results[name + " variants"] = column(
                connection, {QStringLiteral("select * from SELECT_VARIANTE(?, ?, ?, ?, ?) order by VARIANTA, KVALITETA_IME"),
                             {colourName, QStringLiteral("slv"), 0, input.selectionB.Pigmkoda, input.selectionB.Chip}},
                QStringLiteral("VARIANTA"));
        }
        return seen;
    }
};

TEST_F(CodedSearchTest, SelectionBFindsAndListsThePlainValuesOnACodedDatabase)
{
    const Seen plain = look();
    // Known hits are checked first, since two empty looks would also be equal.
    EXPECT_TRUE(plain.lists["boxes"].contains(QStringLiteral("BOX A")));
    EXPECT_TRUE(plain.lists["position codes 12a"].contains(QStringLiteral("12A")));
    EXPECT_TRUE(plain.lists["chips from 100"].contains(QStringLiteral("1001")));
    EXPECT_TRUE(plain.results["chip 1001"].contains(QStringLiteral("TORNADOROT")));
    EXPECT_TRUE(plain.results["position code 12a"].contains(QStringLiteral("TORNADOROT")));
    EXPECT_FALSE(plain.results["position code 12a variants"].isEmpty());
    EXPECT_FALSE(plain.results["box BOX A"].isEmpty());

    CodingRun::Observer quiet;
    ASSERT_EQ(CodingRun(connection, pigmora->storedValueCoder()).run({}, quiet), CodingRun::Outcome::Coded);
    pigmora->setCodedByRun();
    // The plain text is gone from the table, which shows that the second look really reads coded
    // rows.
    ASSERT_EQ(count(QStringLiteral("POZICIJE"), QStringLiteral("OPIS = '12A'")), 0);

    const Seen coded = look();
    // A label missing from the second look yields an empty list and so fails against a filled one.
    for (auto list = plain.lists.begin(); list != plain.lists.end(); ++list)
        EXPECT_EQ(coded.lists.value(list.key()), list.value()) << list.key().toStdString();
    for (auto result = plain.results.begin(); result != plain.results.end(); ++result)
        EXPECT_EQ(coded.results.value(result.key()), result.value()) << result.key().toStdString();
}

} // namespace
