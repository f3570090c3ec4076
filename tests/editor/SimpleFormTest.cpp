/*
 * Drives a record form over a one-row local table through its own widgets and actions, and checks
 * both what the controls show and what reaches the file. The fixture writes the file, binds a line
 * edit and a combo box to two fields, then opens and shows the form. Tests type or trigger actions
 * by name and read the file again from disk. Message boxes run unattended, so a test queues its
 * answer before the step that asks and reads the text afterwards.
 */
#include "dataset/DatasetFile.h"
#include "dataset/RecordSet.h"
#include "ui/editor/TSimpleFormDx.h"
#include "ui/widgets/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A record form over scale types in a local file: a name typed in capitals and a parity chosen by its
// code.
class SimpleFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBox::setUnattended(true);
        path = dir.filePath(QStringLiteral("tehtnice.xml"));
        RecordSet scales({DatasetField::make(QStringLiteral("TEHTNICA"), FieldType::Integer),
                          DatasetField::make(QStringLiteral("TEH_OPIS"), FieldType::String, 30),
                          DatasetField::make(QStringLiteral("PARITYBITS"), FieldType::Integer)});
        scales.append();
        scales.setValue(QStringLiteral("TEHTNICA"), 1);
        scales.setValue(QStringLiteral("TEH_OPIS"), QStringLiteral("PRVA"));
        scales.setValue(QStringLiteral("PARITYBITS"), 0);
        scales.post();
        // Folds the appended row into the base data, so the file starts with one settled record
        // and no pending change.
        scales.mergeChangeLog();
        DatasetFile::write(path, scales.content(), DatasetFile::Form::XmlUtf8);

        form = std::make_unique<TSimpleFormDx>(QStringLiteral("frmTehtnicaEdit"), TableSource::localFile(path));
        name = new QLineEdit(form->body());
        name->setObjectName(QStringLiteral("edtNaziv"));
        parity = new QComboBox(form->body());
        auto *layout = new QVBoxLayout(form->body());
        layout->addWidget(name);
        layout->addWidget(parity);
        // The controls are bound before the dataset opens, so that opening can fill them. The last
        // argument asks for capitals: typing "druga" gives "DRUGA".
        form->binding().bind(name, QStringLiteral("TEH_OPIS"), true);
        // Each pair joins the text shown to the code stored, so choosing "Even" at index 2 stores
        // 2.
        form->binding().bind(parity, QStringLiteral("PARITYBITS"),
                             {{QStringLiteral("None"), 0}, {QStringLiteral("Odd"), 1}, {QStringLiteral("Even"), 2}});
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a form that
        // did not open.
        ASSERT_TRUE(form->OpenDataset());
        form->show();
    }

    // Reads the file anew on each call, so values held only in the open form cannot satisfy a
    // check.
    QVariant stored(int row, const QString &field) const
    {
        RecordSet records;
        records.assign(DatasetFile::read(path));
        return records.value(row, records.fieldIndex(field));
    }

    void trigger(const char *action) { form->action(QString::fromLatin1(action))->trigger(); }

    // Declared before the form and so destroyed after it: the directory with the file outlasts the
    // window that uses it.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<TSimpleFormDx> form;
    // Both controls are children of the form's body, which deletes them; these pointers only refer
    // to them.
    QLineEdit *name = nullptr;
    QComboBox *parity = nullptr;
};

TEST_F(SimpleFormTest, TypedValuesWaitForTheSaveAndStoreCodes)
{
    EXPECT_EQ(name->text(), QStringLiteral("PRVA"));
    EXPECT_EQ(parity->currentText(), QStringLiteral("None"));
    name->clear();
    QTest::keyClicks(name, QStringLiteral("druga"));
    EXPECT_EQ(name->text(), QStringLiteral("DRUGA")) << "typed in capitals";
    parity->setCurrentIndex(2);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it itself.
    emit parity->activated(2);
    EXPECT_TRUE(form->action(QStringLiteral("bitPost"))->isEnabled());
    EXPECT_EQ(stored(0, QStringLiteral("TEH_OPIS")).toString(), QStringLiteral("PRVA"));

    trigger("bitPost");
    EXPECT_EQ(stored(0, QStringLiteral("TEH_OPIS")).toString(), QStringLiteral("DRUGA"));
    EXPECT_EQ(stored(0, QStringLiteral("PARITYBITS")).toInt(), 2);
    EXPECT_TRUE(form->RequestRefresh());
}

TEST_F(SimpleFormTest, ALockedRecordRefusesTypingAndShowsItsValueAgain)
{
    form->form().setLocked(true);
    MessageBox::setNextAnswer(MessageBox::Ok);
    QTest::keyClicks(name, QStringLiteral("x"));
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Spreminjanje ni dovoljeno"));
    EXPECT_EQ(name->text(), QStringLiteral("PRVA"));
    EXPECT_FALSE(form->form().editing().isEditing());
}

TEST_F(SimpleFormTest, RequiredInputFocusesItsControl)
{
    form->form().editing().setRequiredInputs({{QStringLiteral("TEH_OPIS"), QStringLiteral("Naziv")}});
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    // Moves the focus away first; otherwise the check below would pass even if the refused post
    // left the focus alone.
    parity->setFocus();
    MessageBox::setNextAnswer(MessageBox::Ok);
    trigger("bitPost");
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Vnos za Nazivje obvezen!"));
    EXPECT_EQ(form->focusWidget(), name);
    EXPECT_EQ(stored(0, QStringLiteral("TEH_OPIS")).toString(), QStringLiteral("PRVA"));
}

TEST_F(SimpleFormTest, DeclinedDeleteSaysSoAndKeepsTheRecord)
{
    MessageBox::setNextAnswer(MessageBox::No);
    trigger("bitDelete");
    // The last text is the notice that follows the question, so the queued No has already been
    // used by then.
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Brisanje odpovedano !"));
    EXPECT_EQ(form->dsGlava().recordCount(), 1);
}

TEST_F(SimpleFormTest, ClosingWithChangesAsksWithTheDescription)
{
    form->setDescription(QStringLiteral("Tehtnica"));
    QTest::keyClicks(name, QStringLiteral("X"));
    MessageBox::setNextAnswer(MessageBox::Cancel);
    // The first reject is answered with Cancel and must leave the window open with its edit. The
    // second is answered with No and closes it without writing.
    form->reject();
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Shranim spremembe 'Tehtnica'?"));
    EXPECT_TRUE(form->isVisible());
    MessageBox::setNextAnswer(MessageBox::No);
    form->reject();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(stored(0, QStringLiteral("TEH_OPIS")).toString(), QStringLiteral("PRVA"));
}

} // namespace
