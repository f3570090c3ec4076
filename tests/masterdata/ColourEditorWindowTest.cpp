/*
 * Works the windows for colours and variants over a test database and checks both what they show
 * and what they store. Answers for input and message boxes are set before the action that asks for
 * them, and the modal colour seek is worked by timers queued before it opens. A colour is opened
 * with Init, after which its names and linked colours are edited in grids whose new rows are saved
 * or dropped depending on whether they were filled. The variant window is tested alone, from a
 * preset name to its stored row.
 */
#include "data/PigmoraFixture.h"

#include "dataset/RecordSet.h"
#include "ui/entry/TfrmColorSeek.h"
#include "ui/masterdata/RuledTable.h"
#include "ui/masterdata/TfrmBarvaEdit.h"
#include "ui/masterdata/TfrmVariantaEdit.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

class ColourEditorWindowTest : public PigmoraFixture
{
protected:
    void SetUp() override
    {
        PigmoraFixture::SetUp();
        // Set after the base set-up so that it holds for the test itself, where setNextAnswer
        // supplies the replies to the boxes.
        MessageBox::setUnattended(false);
        audi = scalar(QStringLiteral("SELECT ZNAMKA FROM ZNAMKE WHERE ZNA_IME = 'AUDI'")).toInt();
    }

    MasterDataContext context() { return {*pigmora, connection, *userSettings, userDir.path()}; }
    // The action must exist under this name in the window; the pointer found is used unchecked.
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

    // Reading the key settles the row being edited: an empty name is dropped and gives 0, and a
    // name with text is saved and gives its new key. Callers can therefore change the table just
    // by asking.
    EXPECT_EQ(editor.Barva_Ime(), 0);
    EXPECT_FALSE(editor.names()->editor().isEditing()) << "the empty name is dropped";
    EXPECT_EQ(count(QStringLiteral("BARVE_IMENA"), QStringLiteral("BARVA = ?"), {editor.Barva()}), 0);

    // The accented letter shows that capitals are made for the whole alphabet in use, not for
    // plain ASCII alone.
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
    // The rename asks for the new code while the action runs, so the answer has to be waiting
    // already.
    InputBox::setNextAnswer(QStringLiteral("abc"));
    trigger(editor, "btnPreimenuj");
    EXPECT_EQ(scalar(QStringLiteral("SELECT BAR_KODA FROM BARVE WHERE BARVA = ?"), {editor.Barva()}).toString(),
              QStringLiteral("ABC"));
    EXPECT_EQ(editor.findChild<QComboBox *>(QStringLiteral("cbKoda"))->currentText(), QStringLiteral("ABC"));

    // Two answers are needed this time: the code typed into the input box and the Ok for the
    // refusal that follows.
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
    // Counts the colours of all brands, so a row created under a wrong brand would be noticed too.
    const int before = count(QStringLiteral("BARVE"));
    MessageBox::setNextAnswer(MessageBox::Ok);
    // Without a code there is nothing to fall back on. Where ColourCodes::Init throws, the window
    // shows the message and returns false.
    EXPECT_FALSE(editor.Init(audi, 987654, QString()));
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Ne najdem barve 987654"));
    EXPECT_EQ(count(QStringLiteral("BARVE")), before);
}

// Each pass of the colour seek: look for a code and a name and leave with a button, or close it.
struct SeekPass
{
    QString code;
    QString name;
    const char *button; // nullptr closes the seek without a choice
};

// Works the passes in the seek windows that open modally, one after another.
void workSeekPasses(std::vector<SeekPass> passes, std::function<void()> afterLast)
{
    // A zero timer waits for the next event loop, which is the one the modal seek runs. By then
    // the seek is the active modal widget and can be worked from inside.
    QTimer::singleShot(0, [passes = std::move(passes), afterLast = std::move(afterLast)]() mutable {
        auto *seek = qobject_cast<TfrmColorSeek *>(QApplication::activeModalWidget());
        if (!seek) {
            ADD_FAILURE() << "the colour seek did not open";
            return;
        }
        const SeekPass pass = passes.front();
        passes.erase(passes.begin());
        // The next pass is queued before this one presses its button, because that button may lead
        // straight to another modal seek, whose event loop then finds the timer waiting.
        if (passes.empty())
            afterLast();
        else
            workSeekPasses(passes, afterLast);
        if (!pass.button) {
            seek->reject();
            return;
        }
        // The search has to run before the choice, as the choosing button takes a colour from what
        // was found.
        seek->findChild<QLineEdit *>(QStringLiteral("eBarKoda"))->setText(pass.code);
        seek->findChild<QLineEdit *>(QStringLiteral("eBarva"))->setText(pass.name);
        seek->findChild<QPushButton *>(QStringLiteral("btnNajdi"))->click();
        seek->findChild<QPushButton *>(QLatin1String(pass.button))->click();
    });
}

TEST_F(ColourEditorWindowTest, LinkedColoursArePickedInTheColourSeekAndStoredForTheFocusedName)
{
    // Takes the AUDI colour name with the lowest key as the one to be picked, so the test does not
    // depend on particular demo names.
    const auto other =
        rows(QStringLiteral("SELECT FIRST 1 B.BAR_KODA, BI.BAR_IME, BI.BARVA_IME FROM BARVE_IMENA BI "
                            "JOIN BARVE B ON B.BARVA = BI.BARVA WHERE B.ZNAMKA = ? ORDER BY BI.BARVA_IME"),
             {audi});
    ASSERT_EQ(other.size(), 1u);
    const QString code = other[0].value(QStringLiteral("BAR_KODA")).toString();
    const QString name = other[0].value(QStringLiteral("BAR_IME")).toString();
    const int chosen = other[0].value(QStringLiteral("BARVA_IME")).toInt();
    // ownField receives the focused name and chosenField the one picked in the seek. The second
    // case searches in lower case, which must find the same name.
    const struct
    {
        const char *grid;
        const char *table;
        const char *ownField;
        const char *chosenField;
        std::vector<SeekPass> passes;
    } cases[] = {
        // "Izberi + Ponovi" stores and opens the seek again; closing it then adds nothing more.
        {"grdPomozne", "BAR_POMOZNE", "BARVA_1", "BARVA_2", {{code, name, "btnIzberiPonovi"}, {{}, {}, nullptr}}},
        {"grdSestavljene", "BAR_SESTAVLJENE", "BARVA_A", "BARVA_B", {{code, name.toLower(), "btnIzberi"}}},
    };
    for (const auto &linked : cases) {
        SCOPED_TRACE(linked.grid);
        TfrmBarvaEdit editor(context());
        ASSERT_TRUE(editor.Init(audi, 0, QStringLiteral("POVEZAVA")));
        editor.show();
        editor.Ime_Dodaj(QStringLiteral("temelj"));
        const int own = editor.Barva_Ime();
        ASSERT_GT(own, 0);
        QCoreApplication::processEvents(); // the saved name is read again and focused
        auto *grid = editor.findChild<RuledTable *>(QLatin1String(linked.grid));
        ASSERT_NE(grid, nullptr);
        QAction *insert = grid->action(QStringLiteral("prNovZapis"));
        // Triggering a disabled action does nothing, so the seek would not open and the queued
        // pass would be left over.
        ASSERT_TRUE(insert->isEnabled());

        bool seekDone = false;
        // The flag is captured by reference, which works because the trigger below returns after
        // the seek has closed, while the flag is still alive.
        workSeekPasses(linked.passes, [&seekDone] { seekDone = true; });
        insert->trigger();
        EXPECT_TRUE(seekDone);
        QCoreApplication::processEvents();

        // Table and column names cannot be bound as parameters, so they are put into the text from
        // the fixed table above; the key itself is bound.
        const QString stored =
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                .arg(QLatin1String(linked.chosenField), QLatin1String(linked.table), QLatin1String(linked.ownField));
        const auto links = rows(stored, {own});
        // In the repeating case the first pass stores the link and the closing pass must add none,
        // so exactly one is expected in both cases.
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0].value(QLatin1String(linked.chosenField)).toInt(), chosen);
        EXPECT_FALSE(grid->editor().isEditing()) << "the row appended for the closing pass is dropped";
        ASSERT_EQ(grid->dsTabela().recordCount(), 1);
        // The linked row stores just a key, so seeing the name and code here shows that the grid
        // was read again with the chosen colour's details.
        EXPECT_EQ(grid->dsTabela().value(0, grid->dsTabela().fieldIndex(QStringLiteral("BAR_IME"))).toString(), name);
        EXPECT_EQ(grid->dsTabela().value(0, grid->dsTabela().fieldIndex(QStringLiteral("BAR_KODA"))).toString(), code);
        editor.close();
    }
}

TEST_F(ColourEditorWindowTest, ANewVariantIsSavedForItsColourNameAndReportsItsKey)
{
    const int name = scalar(QStringLiteral("SELECT FIRST 1 BARVA_IME FROM BARVE_IMENA ORDER BY BARVA_IME")).toInt();
    TfrmVariantaEdit editor(context());
    // The colour name is set before Insert, so the new variant knows which name it belongs to when
    // it is saved.
    editor.setBarva_Ime(name);
    editor.Insert(QStringLiteral("nova"));
    editor.show();
    EXPECT_EQ(editor.findChild<QLineEdit *>(QStringLiteral("edtVarIme"))->text(), QStringLiteral("NOVA"));
    editor.saveAndClose();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    // The key exists once the row has been saved, and the window keeps it available after closing
    // for its caller.
    ASSERT_GT(editor.Varianta(), 0);
    const auto stored =
        rows(QStringLiteral("SELECT BARVA_IME, NIANSA, VAR_IME FROM VARIANTE WHERE VARIANTA = ?"), {editor.Varianta()});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].value(QStringLiteral("BARVA_IME")).toInt(), name);
    // No shade was chosen. A NULL also reads as 0 through toInt(), so this accepts either form of
    // "none".
    EXPECT_EQ(stored[0].value(QStringLiteral("NIANSA")).toInt(), 0);
    EXPECT_EQ(stored[0].value(QStringLiteral("VAR_IME")).toString(), QStringLiteral("NOVA"));
}

} // namespace
