#include "data/PigmoraFixture.h"

#include "dataset/RecordSet.h"
#include "ui/masterdata/RuledTable.h"
#include "ui/masterdata/TfrmBarvaEdit.h"
#include "ui/masterdata/TfrmVariantaEdit.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

namespace {

class ColourEditorWindowTest : public PigmoraFixture
{
protected:
    void SetUp() override
    {
        PigmoraFixture::SetUp();
        MessageBox::setUnattended(false);
        audi = scalar(QStringLiteral("SELECT ZNAMKA FROM ZNAMKE WHERE ZNA_IME = 'AUDI'")).toInt();
    }

    MasterDataContext context() { return {*pigmora, *userSettings, userDir.path()}; }
    void trigger(QWidget &window, const char *name)
    {
        window.findChild<QAction *>(QString::fromLatin1(name))->trigger();
    }

    int audi = 0;
};

TEST_F(ColourEditorWindowTest, ANewCodeOpensWithAnEmptyNameThatReadingTheNameDiscards)
{
    TfrmBarvaEdit editor(context());
    EXPECT_FALSE(editor.Init(audi, 0, QString())) << "neither key nor code";
    ASSERT_TRUE(editor.Init(audi, 0, QStringLiteral("novak")));
    EXPECT_EQ(editor.Bar_koda(), QStringLiteral("NOVAK"));
    EXPECT_EQ(editor.findChild<QComboBox *>(QStringLiteral("cbKoda"))->currentText(), QStringLiteral("NOVAK"));
    EXPECT_TRUE(editor.windowTitle().startsWith(QStringLiteral("Znamka: AUDI")));
    EXPECT_TRUE(editor.names()->editor().isEditing()) << "a colour without names starts a new one";

    EXPECT_EQ(editor.Barva_Ime(), 0);
    EXPECT_FALSE(editor.names()->editor().isEditing()) << "the empty name is dropped";
    EXPECT_EQ(count(QStringLiteral("BARVE_IMENA"), QStringLiteral("BARVA = ?"), {editor.Barva()}), 0);

    editor.Ime_Dodaj(QStringLiteral("rdeča"));
    const int name = editor.Barva_Ime();
    ASSERT_GT(name, 0) << "a name with a text is saved first";
    EXPECT_EQ(scalar(QStringLiteral("SELECT BAR_IME FROM BARVE_IMENA WHERE BARVA_IME = ?"), {name}).toString(),
              QStringLiteral("RDEČA"));
}

TEST_F(ColourEditorWindowTest, RenameStoresCapitalsAndRefusesAnExistingCode)
{
    TfrmBarvaEdit editor(context());
    ASSERT_TRUE(editor.Init(audi, 0, QStringLiteral("STARA")));
    editor.show();
    InputBox::setNextAnswer(QStringLiteral("abc"));
    trigger(editor, "btnPreimenuj");
    EXPECT_EQ(scalar(QStringLiteral("SELECT BAR_KODA FROM BARVE WHERE BARVA = ?"), {editor.Barva()}).toString(),
              QStringLiteral("ABC"));
    EXPECT_EQ(editor.findChild<QComboBox *>(QStringLiteral("cbKoda"))->currentText(), QStringLiteral("ABC"));

    InputBox::setNextAnswer(QStringLiteral("LY7W"));
    MessageBox::setNextAnswer(MessageBox::Ok);
    trigger(editor, "btnPreimenuj");
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Znamka že ima kodo barve LY7W"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BAR_KODA FROM BARVE WHERE BARVA = ?"), {editor.Barva()}).toString(),
              QStringLiteral("ABC"));
}

TEST_F(ColourEditorWindowTest, AVanishedKeyIsReportedNotCreated)
{
    TfrmBarvaEdit editor(context());
    const int before = count(QStringLiteral("BARVE"));
    MessageBox::setNextAnswer(MessageBox::Ok);
    EXPECT_FALSE(editor.Init(audi, 987654, QString()));
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Ne najdem barve 987654"));
    EXPECT_EQ(count(QStringLiteral("BARVE")), before);
}

TEST_F(ColourEditorWindowTest, ANewVariantIsSavedForItsColourNameAndReportsItsKey)
{
    const int name = scalar(QStringLiteral("SELECT FIRST 1 BARVA_IME FROM BARVE_IMENA ORDER BY BARVA_IME")).toInt();
    TfrmVariantaEdit editor(context());
    editor.setBarva_Ime(name);
    editor.Insert(QStringLiteral("nova"));
    editor.show();
    EXPECT_EQ(editor.findChild<QLineEdit *>(QStringLiteral("edtVarIme"))->text(), QStringLiteral("NOVA"));
    editor.saveAndClose();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    ASSERT_GT(editor.Varianta(), 0);
    const auto stored =
        rows(QStringLiteral("SELECT BARVA_IME, NIANSA, VAR_IME FROM VARIANTE WHERE VARIANTA = ?"), {editor.Varianta()});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].value(QStringLiteral("BARVA_IME")).toInt(), name);
    EXPECT_EQ(stored[0].value(QStringLiteral("NIANSA")).toInt(), 0);
    EXPECT_EQ(stored[0].value(QStringLiteral("VAR_IME")).toString(), QStringLiteral("NOVA"));
}

} // namespace
