/*
 * Exercises the table editor without a window, on a record set held in memory. The write callback
 * counts its calls, throws when refuseWrites is set and otherwise merges the change log, which
 * marks the changes as written. Tests set field values directly on the records and leave
 * inserting, posting, cancelling, filtering, closing and searching to the editor. Both work on the
 * same record set, so the effect of a command can be read from the records.
 */
#include "core/error/AppError.h"
#include "dataset/RecordSet.h"
#include "editor/TableEditor.h"

#include <gtest/gtest.h>

namespace {

// Input for fill(), with members in the order of the fields ARTIKEL, IME and TIP.
struct Row
{
    int id;
    const char *name;
    int kind;
};

// A small list of boxes: key, name, kind.
class TableEditorTest : public ::testing::Test
{
protected:
    TableEditorTest()
        : records({DatasetField::make(QStringLiteral("ARTIKEL"), FieldType::Integer),
                   DatasetField::make(QStringLiteral("IME"), FieldType::String, 40),
                   DatasetField::make(QStringLiteral("TIP"), FieldType::Integer)})
        , editor(records, [this](RecordSet &changed) {
            // Counts before the refusal, so a refused write is counted too. The throw skips the
            // merge, and the change stays in the log.
            ++writes;
            if (refuseWrites)
                throw AppError(QStringLiteral("refused"));
            changed.mergeChangeLog();
        })
    {
        // Keys are out of order and "beta" occurs with kind 1 and kind 2, which the filter tests
        // rely on. The rows are posted on the record set, not through the editor, so writes is
        // still 0 when a test begins.
        fill({{3, "beta", 1}, {1, "Alfa", 1}, {2, "alfa 2", 2}, {4, "gama", 1}, {5, "beta", 2}});
        editor.setOpen(true);
    }

    void fill(const std::vector<Row> &rows)
    {
        for (const Row &row : rows) {
            records.append();
            records.setValue(QStringLiteral("ARTIKEL"), row.id);
            records.setValue(QStringLiteral("IME"), QString::fromUtf8(row.name));
            records.setValue(QStringLiteral("TIP"), row.kind);
            records.post();
        }
        records.mergeChangeLog();
    }

    // Collects the keys in column 0 of the rows the current filter lets through. Sorting them
    // makes the comparison independent of the order of the list.
    QList<int> visibleKeys() const
    {
        QList<int> keys;
        for (int row = 0; row < records.recordCount(); ++row)
            keys << records.value(row, 0).toInt();
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    // The order of these members matters. The editor is built on the records and its callback uses
    // writes and refuseWrites, so it comes last: the others exist before it and are destroyed
    // after it.
    RecordSet records;
    int writes = 0;
    bool refuseWrites = false;
    TableEditor editor;
};

TEST_F(TableEditorTest, RightsLevelsOpenTheirCommands)
{
    struct Case
    {
        int level;
        bool edit, insert, remove;
    };
    // Levels 0 and 1 open nothing, 2 adds editing, 3 inserting and 4 deleting; level 5 gives no
    // more than 4 here.
    for (const Case &c : {Case{0, false, false, false}, Case{1, false, false, false}, Case{2, true, false, false},
                          Case{3, true, true, false}, Case{4, true, true, true}, Case{5, true, true, true}}) {
        editor.setRights(EditorRights::fromLevel(c.level));
        EXPECT_EQ(editor.rights().canEdit, c.edit) << c.level;
        EXPECT_EQ(editor.commands().insert, c.insert) << c.level;
        EXPECT_EQ(editor.commands().remove, c.remove) << c.level;
    }
}

TEST_F(TableEditorTest, CommandsFollowTheStateOfTheList)
{
    TableEditor::Commands browse = editor.commands();
    EXPECT_TRUE(browse.insert && browse.remove && browse.print && browse.open);
    EXPECT_FALSE(browse.post || browse.cancel);

    editor.insert();
    TableEditor::Commands editing = editor.commands();
    EXPECT_FALSE(editing.insert || editing.remove);
    EXPECT_TRUE(editing.post && editing.cancel);
    editor.cancel();

    // Empties the list while the editor stays open, so only the lack of a record can withdraw the
    // delete command.
    records.clear();
    EXPECT_FALSE(editor.commands().remove) << "nothing to delete in an empty list";

    editor.setOpen(false);
    TableEditor::Commands closed = editor.commands();
    EXPECT_FALSE(closed.insert || closed.remove || closed.print || closed.open || closed.post);
}

TEST_F(TableEditorTest, FilterBySelectionKeepsTheBaseFilter)
{
    editor.setBaseFilter(QStringLiteral("TIP = 1"));
    EXPECT_EQ(visibleKeys(), QList<int>({1, 3, 4}));

    ASSERT_TRUE(editor.filterBySelection(1, QStringLiteral("beta")));
    ASSERT_TRUE(editor.filterBySelection(1, QStringLiteral("gama")));
    // (beta OR gama) AND TIP = 1: beta of kind 2 stays out.
    EXPECT_EQ(visibleKeys(), QList<int>({3, 4}));
    // Selections are joined by OR in their own parentheses and the base filter is added by AND.
    // Without the parentheses AND would bind first, and "beta" of kind 2 would get through.
    EXPECT_EQ(editor.filter().text(), QStringLiteral("(IME = 'beta' OR IME = 'gama') AND (TIP = 1)"));

    // Drops the selections but not the base filter, so key 2 and the "beta" with key 5, both of
    // kind 2, stay hidden.
    editor.clearFilter();
    EXPECT_EQ(visibleKeys(), QList<int>({1, 3, 4}));
}

TEST_F(TableEditorTest, FilterLiteralsAreQuotedAndNumbersCompareAsNumbers)
{
    // The apostrophe would end a text literal early if the filter did not quote it.
    fill({{6, "O'Hara", 3}});
    ASSERT_TRUE(editor.filterBySelection(1, QStringLiteral("O'Hara")));
    // Selections on different fields are joined by OR as well: O'Hara gives key 6, and kind 2
    // gives keys 2 and 5.
    ASSERT_TRUE(editor.filterBySelection(2, 2));
    EXPECT_EQ(visibleKeys(), QList<int>({2, 5, 6}));
}

TEST_F(TableEditorTest, RequiredInputRefusesThePostWithItsWarning)
{
    editor.setRequiredInputs({{QStringLiteral("IME"), QStringLiteral("Ime")}});
    editor.insert();
    records.setValue(QStringLiteral("ARTIKEL"), 9);
    // Blanks alone count as empty, so this value must be refused like a missing one.
    records.setValue(QStringLiteral("IME"), QStringLiteral("   "));
    // The exception is caught by hand because its warning, message and field are checked, not just
    // its type.
    try {
        editor.post();
        FAIL() << "an empty required input was posted";
    } catch (const MissingInput &missing) {
        EXPECT_EQ(missing.warning(), QStringLiteral("Vnos za Imeje obvezen!"));
        EXPECT_EQ(missing.message(), QStringLiteral("Aborting Post: mandatory field is null."));
        EXPECT_EQ(missing.input().field, QStringLiteral("IME"));
    }
    EXPECT_TRUE(editor.isEditing()) << "the record stays in edit for the user to complete";
    EXPECT_EQ(writes, 0);

    // The refused record is still in edit, so filling the field is enough and the second post goes
    // through with a single write.
    records.setValue(QStringLiteral("IME"), QStringLiteral("delta"));
    editor.post();
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(editor.requestRefresh());
}

TEST_F(TableEditorTest, EveryPostAndDeleteIsWrittenAtOnceAndNothingElse)
{
    editor.edit();
    editor.cancel();
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(editor.requestRefresh());

    editor.edit();
    records.setValue(QStringLiteral("IME"), QStringLiteral("changed"));
    editor.post();
    editor.removeCurrent();
    // One write comes from the post and one from the delete, which needs no post of its own.
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(records.hasChanges());
}

TEST_F(TableEditorTest, ClosingAnswersDecideWhatHappensToAPendingEdit)
{
    EXPECT_TRUE(editor.close(TableEditor::CloseAnswer::Cancel)) << "nothing pending: nothing to ask";

    editor.insert();
    records.setValue(QStringLiteral("ARTIKEL"), 7);
    records.setValue(QStringLiteral("IME"), QStringLiteral("novi"));
    ASSERT_TRUE(editor.closeNeedsAnswer());
    EXPECT_FALSE(editor.close(TableEditor::CloseAnswer::Cancel));
    EXPECT_TRUE(editor.isEditing()) << "Cancel keeps the window and the pending insert";

    // The write fails after the record was posted into the list, so the exception leaves row 7
    // there with its change still in the log.
    refuseWrites = true;
    EXPECT_THROW(editor.close(TableEditor::CloseAnswer::Yes), AppError) << "a failing post keeps the window";
    EXPECT_TRUE(records.hasChanges());

    refuseWrites = false;
    editor.insert();
    EXPECT_TRUE(editor.close(TableEditor::CloseAnswer::No));
    EXPECT_FALSE(editor.isEditing());
    // Five rows from the fixture and row 7, kept after the refused write, make six; the insert
    // answered with No is gone.
    EXPECT_EQ(records.recordCount(), 6) << "No drops only the pending insert";
}

TEST_F(TableEditorTest, CloseQuestionNamesTheTable)
{
    EXPECT_EQ(TableEditor::closeQuestion(QStringLiteral("Boksi")), QStringLiteral("Shranim spremembe? 'Boksi'"));
    EXPECT_EQ(TableEditor::closeQuestion({}), QStringLiteral("Shranim spremembe? "));
}

TEST_F(TableEditorTest, SearchOrdersByTheModeFieldAndFocusesTheFirstMatch)
{
    // One search and its outcome; focusedField is -1 for the modes that take their field from the
    // editor.
    struct Case
    {
        TableEditor::SearchMode mode;
        const char *text;
        int focusedField;
        bool found;
        int key; // of the focused row when found
    };
    // "ALF" finds "Alfa", so case is ignored and the start of the name is enough. Both "Alfa" and
    // "alfa 2" match it, and ordering by name puts key 1 first. In column 2 the text "2" fits keys
    // 2 and 5, and the first of them gets the focus.
    for (const Case &c : {Case{TableEditor::SearchMode::ByName, "ALF", -1, true, 1},
                          Case{TableEditor::SearchMode::ByName, "alfa 2", -1, true, 2},
                          Case{TableEditor::SearchMode::ByNumber, "4", -1, true, 4},
                          Case{TableEditor::SearchMode::ByColumn, "2", 2, true, 2},
                          Case{TableEditor::SearchMode::ByName, "zeta", -1, false, 0}}) {
        EXPECT_EQ(editor.search(c.mode, QString::fromUtf8(c.text), c.focusedField), c.found) << c.text;
        if (c.found)
            EXPECT_EQ(records.value(QStringLiteral("ARTIKEL")).toInt(), c.key) << c.text;
    }
    // The last search found nothing, yet its ordering by name stays in force.
    EXPECT_EQ(records.order().front().field, QStringLiteral("IME"));
}

TEST_F(TableEditorTest, MissingLocateFieldsFallBackToTheFirstAndSecondField)
{
    // The records have no field STEVILKA and the second name is empty, so neither can be used. The
    // number search then falls back to the first field and the name search to the second.
    editor.setLocateFields(QStringLiteral("STEVILKA"), {});
    EXPECT_EQ(editor.locateField(TableEditor::SearchMode::ByNumber, -1), QStringLiteral("ARTIKEL"));
    EXPECT_EQ(editor.locateField(TableEditor::SearchMode::ByName, -1), QStringLiteral("IME"));
}

} // namespace
