/*
 * Runs the table editor window over a local file of three boxes and checks when edits reach the
 * disk. Values go in through the grid's model and commands through the form's named actions, while
 * namesOnDisk() reads the file independently of the window. A pending edit is held back until it
 * is posted, by the action, by moving to another row or by answering Yes on closing. Answers to
 * message boxes are queued before the step that asks.
 */
#include "core/settings/UserSettings.h"
#include "dataset/DatasetFile.h"
#include "dataset/RecordSet.h"
#include "ui/editor/TTableFormDX.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridTableView.h"
#include "ui/widgets/MessageBox.h"

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A list of boxes kept in a local file, edited in the table editor window.
class TableFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBox::setUnattended(true);
        // Comes before UserSettings is made, because QSettings applies the path only to objects
        // created afterwards. It keeps the test away from the settings of the person running it.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        path = dir.filePath(QStringLiteral("boksi.xml"));
        RecordSet boxes({DatasetField::make(QStringLiteral("ARTIKEL"), FieldType::Integer),
                         DatasetField::make(QStringLiteral("IME"), FieldType::String, 40)});
        for (const auto &[key, name] : {std::pair{1, "A1"}, std::pair{2, "B2"}, std::pair{3, "C3"}}) {
            boxes.append();
            boxes.setValue(QStringLiteral("ARTIKEL"), key);
            boxes.setValue(QStringLiteral("IME"), QString::fromLatin1(name));
            boxes.post();
        }
        boxes.mergeChangeLog();
        DatasetFile::write(path, boxes.content(), DatasetFile::Form::XmlUtf8);
        settings = std::make_unique<UserSettings>();
        form = std::make_unique<TTableFormDX>(QStringLiteral("frmBoksi"), TableSource::localFile(path), *settings);
        form->OpenDataset();
        form->show();
    }

    // Reads the file anew and sorts the names, so checks compare what is stored and not the order
    // of the rows.
    QStringList namesOnDisk() const
    {
        RecordSet stored;
        stored.assign(DatasetFile::read(path));
        QStringList names;
        for (int row = 0; row < stored.recordCount(); ++row)
            names << stored.value(row, 1).toString();
        names.sort();
        return names;
    }

    // Sets a cell through the model, with row and column counted as in the source data and not as
    // sorted on screen. A failed assertion ends only this helper, and the test itself goes on.
    void type(int row, int column, const QVariant &value)
    {
        QAbstractItemModel *model = form->grid()->sourceModel();
        ASSERT_TRUE(model->setData(model->index(row, column), value));
    }

    void trigger(const char *name) { form->action(QString::fromLatin1(name))->trigger(); }

    // Members are destroyed from the last to the first: the form goes before the settings it was
    // given by reference, and the directory goes last.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<UserSettings> settings;
    std::unique_ptr<TTableFormDX> form;
};

TEST_F(TableFormTest, AnInsertIsBufferedUntilPostedAndThenWrittenToTheFile)
{
    trigger("prNovZapis");
    EXPECT_EQ(form->grid()->sourceModel()->rowCount(), 4) << "the new record shows as a last row";
    // The three boxes take rows 0 to 2, so the new record is row 3.
    type(3, 0, 4);
    type(3, 1, QStringLiteral("D4"));
    EXPECT_EQ(namesOnDisk(), QStringList({"A1", "B2", "C3"})) << "nothing written before the post";
    EXPECT_TRUE(form->action(QStringLiteral("bitPost"))->isEnabled());
    EXPECT_FALSE(form->action(QStringLiteral("prNovZapis"))->isEnabled());

    trigger("bitPost");
    EXPECT_EQ(namesOnDisk(), QStringList({"A1", "B2", "C3", "D4"}));
    EXPECT_TRUE(form->RequestRefresh());
    EXPECT_FALSE(form->action(QStringLiteral("bitPost"))->isEnabled());
}

TEST_F(TableFormTest, LeavingAnEditedRowPostsItAndCancelDropsIt)
{
    type(0, 1, QStringLiteral("A1 changed"));
    EXPECT_EQ(namesOnDisk(), QStringList({"A1", "B2", "C3"}));
    // Moving from the edited row to another one posts the edit, with no action triggered.
    form->grid()->setCurrentRow(2);
    EXPECT_EQ(namesOnDisk(), QStringList({"A1 changed", "B2", "C3"}));

    type(1, 1, QStringLiteral("dropped"));
    trigger("bitCancel");
    // Looks at the model, since the file would hold B2 whether or not the cancel had worked.
    EXPECT_EQ(form->grid()->sourceModel()->index(1, 1).data().toString(), QStringLiteral("B2"));
}

TEST_F(TableFormTest, RequiredInputWarnsAndKeepsTheEdit)
{
    form->editor().setRequiredInputs({{QStringLiteral("IME"), QStringLiteral("Ime")}});
    trigger("prNovZapis");
    // Only the key is filled in, so the name is still missing when the post is tried.
    type(3, 0, 9);
    MessageBox::setNextAnswer(MessageBox::Ok);
    trigger("bitPost");
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Vnos za Imeje obvezen!"));
    EXPECT_TRUE(form->editor().isEditing());
    EXPECT_EQ(form->grid()->view()->currentIndex().column(), 1) << "the empty input gets the focus";
    EXPECT_EQ(namesOnDisk().size(), 3);
}

TEST_F(TableFormTest, ClosingWithAPendingInsertFollowsTheAnswer)
{
    trigger("prNovZapis");
    type(3, 0, 5);
    type(3, 1, QStringLiteral("E5"));
    MessageBox::setNextAnswer(MessageBox::Cancel);
    form->reject();
    EXPECT_TRUE(form->isVisible()) << "Cancel keeps the window";
    EXPECT_TRUE(form->editor().isEditing()) << "and the pending insert";

    // Yes posts the insert that Cancel had kept, writes it and then closes the window.
    MessageBox::setNextAnswer(MessageBox::Yes);
    form->reject();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(namesOnDisk(), QStringList({"A1", "B2", "C3", "E5"}));
}

TEST_F(TableFormTest, DeleteAsksAndWritesAtOnce)
{
    form->grid()->setCurrentRow(1);
    MessageBox::setNextAnswer(MessageBox::No);
    trigger("bitDelete");
    EXPECT_EQ(namesOnDisk().size(), 3);
    // The declined delete leaves row 1 current, so the second try removes B2.
    MessageBox::setNextAnswer(MessageBox::Yes);
    trigger("bitDelete");
    EXPECT_EQ(namesOnDisk(), QStringList({"A1", "C3"}));
}

TEST_F(TableFormTest, RightsLevelTwoEditsButNeitherInsertsNorDeletes)
{
    // The rights change while the window is open, and the actions have to follow without the
    // dataset being opened again.
    form->editor().setRights(EditorRights::fromLevel(2));
    EXPECT_FALSE(form->action(QStringLiteral("prNovZapis"))->isEnabled());
    EXPECT_FALSE(form->action(QStringLiteral("bitDelete"))->isEnabled());
    EXPECT_TRUE(form->action(QStringLiteral("tbIzpis"))->isEnabled()) << "printing needs no editing rights";
}

} // namespace
