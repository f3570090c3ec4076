/*
 * Drives the master-data lists, the brand record form and the menu entries against the fixture's
 * database. A typical test opens a list, triggers prNovZapis, types into the last row, triggers
 * bitPost and lets queued events run before it looks at the focus, the records and the table
 * itself. Answers to message boxes are set before the step that raises them, and the text shown is
 * read back afterwards. The index of a field in dsTabela() also serves as its column in the grid's
 * source model.
 */
#include "data/PigmoraFixture.h"

#include "core/context/AppContext.h"
#include "core/db/DbQuery.h"
#include "masterdata/MasterDataScreen.h"
#include "ui/main/MainMenu.h"
#include "ui/masterdata/MasterDataCommands.h"
#include "ui/masterdata/MasterDataForm.h"
#include "ui/masterdata/TfrmZnamkeEdit.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace {

// Stand-ins for values that must exist in the database: a language and a vehicle type.
const QString AnyLanguage = QStringLiteral("@language");
const QString AnyVehicleType = QStringLiteral("@vehicleType");

class MasterDataScreensTest : public PigmoraFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, so whatever mode it leaves, the tests run with unattended
        // mode off.
        PigmoraFixture::SetUp();
        MessageBox::setUnattended(false);
    }

    // Dereferences pigmora at each call, so a form opened after createModule() works with the
    // module of that moment.
    MasterDataContext context() { return {*pigmora, connection, *userSettings, userDir.path()}; }

    // The caller owns the form; references taken from it, such as *form->detail(), are valid only
    // while it lives.
    std::unique_ptr<MasterDataForm> open(const QString &name)
    {
        auto form = std::make_unique<MasterDataForm>(MasterDataScreens::named(name), context(), name);
        form->OpenDataset();
        form->show();
        return form;
    }

    // Both queries are ordered, so repeated calls give the same value as long as the table is
    // unchanged. The list test relies on this: it types resolved(x) and later compares the shown
    // cell with a second resolved(x).
    QVariant resolved(const QVariant &value)
    {
        if (value.toString() == AnyLanguage)
            return scalar(QStringLiteral("SELECT FIRST 1 JEZIK_ISO FROM JEZIKI ORDER BY JEZIK"));
        if (value.toString() == AnyVehicleType)
            return scalar(QStringLiteral("SELECT FIRST 1 TIP_ZNAMKE FROM TIPI_ZNAMK ORDER BY TIP_ZNAMKE"));
        return value;
    }

    // Types the values into the row being inserted, as the grid's editors do.
    void type(RuledTable &table, const QVariantMap &values)
    {
        QAbstractItemModel *model = table.grid()->sourceModel();
        // The row being inserted is taken to be the last one of the source model, so prNovZapis
        // must have been triggered before.
        const int row = model->rowCount() - 1;
        for (auto value = values.begin(); value != values.end(); ++value) {
            const int column = table.dsTabela().fieldIndex(value.key());
            // A failing ASSERT leaves only this method, not the test that called it; the checks
            // after the call still run.
            ASSERT_GE(column, 0) << value.key().toStdString();
            ASSERT_TRUE(model->setData(model->index(row, column), resolved(value.value())))
                << value.key().toStdString();
        }
    }

    static void trigger(RuledTable &table, const char *name) { table.action(QString::fromLatin1(name))->trigger(); }

    // Takes the table from the provider's update rules, so rows are counted where a save writes
    // them.
    QString tableOf(const QString &provider) const { return pigmora->dataSource(provider).updateRules().table(); }
};

// The maps are sorted by field name, not in the order written: for TfrmZnamke the first key is
// TIP_ZNAMKE, although ZNA_IME stands first in the case.
struct ScreenCase
{
    const char *screen;
    QVariantMap row;       // a new main row
    QVariantMap detailRow; // a new detail row, when the screen has a detail grid
};

// Every list opens, refuses a new row without its first required input, saves a complete one, shows
// it re-read and focused, and gives a new detail row the key of its main row.
TEST_F(MasterDataScreensTest, EveryListInsertsSavesReReadsAndJoinsItsDetail)
{
    const QString language = AnyLanguage;
    const ScreenCase cases[] = {
        {"TfrmJeziki", {{"JEZIK_ISO", "TS"}, {"IME", "Testni jezik"}}, {}},
        {"TfrmKvalitete", {{"IME", "TQ"}, {"OPIS", "Testna kvaliteta"}}, {}},
        {"TfrmDrzave", {{"DRZAVA", "QQ"}, {"IME", "Testna država"}}, {}},
        {"TfrmBoksi", {{"OPIS", "TBOKS"}}, {}},
        {"TfrmDopolnila", {{"OPIS", "TDOP"}}, {}},
        {"TfrmVARIANTE_IMENA", {{"VAR_IME", "TVAR"}, {"OPIS", "Testna varianta"}}, {}},
        {"TfrmSloji", {{"IME", "TSLOJ"}}, {{"JEZIK_ISO", language}, {"PREVOD", "Sloj"}}},
        {"TfrmLastnosti", {{"OPIS", "Testna lastnost"}}, {{"JEZIK_ISO", language}, {"PREVOD", "Lastnost"}}},
        {"TfrmTipInfo", {{"VRSTA", "TINFO"}, {"JEZIK_ISO", language}}, {}},
        {"TfrmKomentarji", {{"OPIS", "Testni komentar"}}, {{"JEZIK_ISO", language}, {"PREVOD", "Komentar"}}},
        {"TfrmBarveOsnovne", {{"OPIS", "Testna osnovna"}}, {{"JEZIK_ISO", language}, {"PREVOD", "Osnovna"}}},
        {"TfrmZnamke", {{"ZNA_IME", "TZNAMKA"}, {"TIP_ZNAMKE", AnyVehicleType}}, {{"MODEL_IME", "TMODEL"}}},
        {"TfrmZnamkeTipi", {{"TIP_IME", "Testni tip"}}, {{"JEZIK_ISO", language}, {"PREVOD", "Tip"}}},
    };
    // A screen added to MasterDataScreens without a case here fails at once, instead of going
    // untested.
    ASSERT_EQ(std::size(cases), size_t(MasterDataScreens::all().size()));
    for (const ScreenCase &c : cases) {
        SCOPED_TRACE(c.screen);
        const MasterDataScreen &screen = MasterDataScreens::named(QLatin1String(c.screen));
        const QString table = tableOf(screen.provider);
        const int before = count(table);
        auto form = open(screen.name);
        ASSERT_TRUE(form->editor().isOpen());
        const int listed = form->dsTabela().recordCount();

        trigger(*form, "prNovZapis");
        // The box appears while bitPost runs, so its answer has to be ready beforehand.
        MessageBox::setNextAnswer(MessageBox::Ok);
        trigger(*form, "bitPost");
        // With nothing typed, the message must name the first entry of the screen's required list,
        // so the order of that list matters.
        EXPECT_EQ(MessageBox::lastText(),
                  QStringLiteral("Vnos za %1je obvezen!").arg(screen.rules.required.first().displayName));
        EXPECT_TRUE(form->editor().isEditing());
        EXPECT_EQ(count(table), before) << "nothing written";

        // The refused save left the inserted row in edit, so the values go into that same row; a
        // second prNovZapis is not needed.
        type(*form, c.row);
        trigger(*form, "bitPost");
        QCoreApplication::processEvents();
        EXPECT_FALSE(form->editor().isEditing());
        EXPECT_EQ(count(table), before + 1);
        const QVariant key = form->focusedKey();
        ASSERT_FALSE(key.isNull()) << "the new row is focused with its key";
        const QString shownField = c.row.firstKey();
        EXPECT_EQ(form->dsTabela().value(form->grid()->currentRow(), form->dsTabela().fieldIndex(shownField)),
                  resolved(c.row.first()));
        EXPECT_EQ(form->dsTabela().recordCount(), listed + 1) << "re-read from the database";

        if (!screen.detail)
            continue;
        RuledTable &detail = *form->detail();
        const QString detailTable = tableOf(screen.detail->provider);
        // Becomes the condition for count(), with the main row's key bound to the question mark.
        const QString joined = screen.detail->joinField + QStringLiteral(" = ?");
        EXPECT_EQ(detail.dsTabela().recordCount(), 0) << "a new row has no details yet";
        trigger(detail, "prNovZapis");
        type(detail, c.detailRow);
        trigger(detail, "bitPost");
        QCoreApplication::processEvents();
        // If the save was refused, the last message box text tells why.
        EXPECT_FALSE(detail.editor().isEditing()) << MessageBox::lastText().toStdString();
        EXPECT_EQ(count(detailTable, joined, {key}), 1);
        ASSERT_EQ(detail.dsTabela().recordCount(), 1);
        // The test typed no key of the main row into the detail, so a match shows that the join
        // was filled in for it.
        EXPECT_EQ(detail.dsTabela().value(0, detail.dsTabela().fieldIndex(screen.detail->joinField)), key);
    }
}

TEST_F(MasterDataScreensTest, TheBasicColourWithKeyZeroIsNeverListed)
{
    auto form = open(QStringLiteral("TfrmBarveOsnovne"));
    const int keys = form->dsTabela().fieldIndex(QStringLiteral("BARVA_OSNOVNA"));
    // Without any rows the loop below would pass without checking anything.
    ASSERT_GT(form->dsTabela().recordCount(), 0);
    for (int row = 0; row < form->dsTabela().recordCount(); ++row)
        EXPECT_NE(form->dsTabela().value(row, keys).toInt(), 0);
    // Comparing with the table's own count shows that only the key-zero row is left out, not
    // others with it.
    EXPECT_EQ(form->dsTabela().recordCount(),
              count(QStringLiteral("BARVE_OSNOVNE"), QStringLiteral("BARVA_OSNOVNA <> 0")));
}

TEST_F(MasterDataScreensTest, ACountryCodeIsTypedOnInsertAndFixedAfterwards)
{
    auto form = open(QStringLiteral("TfrmDrzave"));
    QAbstractItemModel *model = form->grid()->sourceModel();
    const int code = form->dsTabela().fieldIndex(QStringLiteral("DRZAVA"));
    ASSERT_GT(model->rowCount(), 0);
    // The code is the key of a stored country, so its cell is locked, while the same column in a
    // new row must accept typing.
    EXPECT_FALSE(model->flags(model->index(0, code)) & Qt::ItemIsEditable);
    trigger(*form, "prNovZapis");
    const int newRow = model->rowCount() - 1;
    EXPECT_TRUE(model->flags(model->index(newRow, code)) & Qt::ItemIsEditable);
    type(*form, {{"DRZAVA", "QZ"}, {"IME", "Q"}});
    trigger(*form, "bitPost");
    QCoreApplication::processEvents();
    EXPECT_EQ(form->focusedKey().toString(), QStringLiteral("QZ"));
    // The row is looked up again through the grid, because the list was re-read and the new
    // country need not be last any more.
    EXPECT_FALSE(model->flags(model->index(form->grid()->currentRow(), code)) & Qt::ItemIsEditable);
}

// A half-typed translation is never dropped without a question: Cancel keeps it and returns the
// main grid to its row; No drops it; closing asks too.
TEST_F(MasterDataScreensTest, AHalfTypedDetailRowAsksBeforeItIsDropped)
{
    // Guarantees a second main row to move to; with only one row the question could not be
    // provoked.
    exec(QStringLiteral("INSERT INTO SLOJI (IME) VALUES ('DRUGI')"));
    auto form = open(QStringLiteral("TfrmSloji"));
    ASSERT_GE(form->dsTabela().recordCount(), 2);
    form->grid()->setCurrentRow(0);
    const QVariant first = form->focusedKey();
    RuledTable &detail = *form->detail();
    trigger(detail, "prNovZapis");
    type(detail, {{"PREVOD", "napol"}});

    MessageBox::setNextAnswer(MessageBox::Cancel);
    form->grid()->setCurrentRow(1);
    // Runs what the row change has queued, so that the focus is checked only after it has settled.
    QCoreApplication::processEvents();
    EXPECT_EQ(MessageBox::lastText(),
              GetTextDef(QStringLiteral("askSaveChanges"), QStringLiteral("Shranim spremembe?"))
                  + QStringLiteral(" 'Prevodi'"));
    EXPECT_TRUE(detail.editor().isEditing()) << "Cancel keeps the half-typed row";
    EXPECT_EQ(form->focusedKey(), first) << "and the main row it belongs to";

    // The answer is set anew for every question: one for the first move, one for closing and one
    // for the second move.
    MessageBox::setNextAnswer(MessageBox::Cancel);
    form->reject();
    EXPECT_TRUE(form->isVisible()) << "closing asks as well";

    MessageBox::setNextAnswer(MessageBox::No);
    // The same move as before, now answered with No: the detail row is given up and the main grid
    // may leave its row.
    form->grid()->setCurrentRow(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(detail.editor().isEditing());
    EXPECT_NE(form->focusedKey(), first);
}

// The brand record form: a name typed in capitals, a refused save keeps it open with nothing written,
// and a new brand reports its key.
TEST_F(MasterDataScreensTest, ANewBrandFromTheRecordFormReportsItsKey)
{
    const int before = count(QStringLiteral("ZNAMKE"));
    TfrmZnamkeEdit brand(context());
    brand.Insert(QStringLiteral("nova znamka"));
    brand.show();
    EXPECT_EQ(brand.findChild<QLineEdit *>(QStringLiteral("edtZnaIme"))->text(), QStringLiteral("NOVA ZNAMKA"));

    // No vehicle type has been chosen yet, so this first save has to fail on that input.
    MessageBox::setNextAnswer(MessageBox::Ok);
    brand.saveAndClose();
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Vnos za Tip znamkeje obvezen!"));
    EXPECT_TRUE(brand.isVisible());
    EXPECT_EQ(count(QStringLiteral("ZNAMKE")), before);

    auto *type = brand.findChild<QComboBox *>(QStringLiteral("cbTipZnamke"));
    ASSERT_GT(type->count(), 0);
    type->setCurrentIndex(0);
    // QComboBox emits activated only when a user picks an item, not on setCurrentIndex, so the
    // test sends the signal itself.
    emit type->activated(0);
    brand.saveAndClose();
    EXPECT_EQ(brand.result(), QDialog::Accepted);
    ASSERT_GT(brand.Znamka(), 0);
    // Reads the brand back by the reported key, which proves that the key belongs to the row just
    // written.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZNA_IME FROM ZNAMKE WHERE ZNAMKA = ?"), {brand.Znamka()}).toString(),
              QStringLiteral("NOVA ZNAMKA"));
}

// On a coded database a comment typed plain is stored coded and shows plain again.
TEST_F(MasterDataScreensTest, ACodedDatabaseStoresTypedTextCodedAndShowsItPlain)
{
    // The parameter is written before createModule(), so that the new module starts with coding
    // switched on; the assertion below confirms it.
    exec(QStringLiteral("execute procedure SYSPARAMWRITE('Nastavitve', 'Crypt', '1')"));
    createModule();
    ASSERT_TRUE(pigmora->bEncripted());
    auto form = open(QStringLiteral("TfrmKomentarji"));
    trigger(*form, "prNovZapis");
    type(*form, {{"OPIS", "Rdeča kovinska"}});
    trigger(*form, "bitPost");
    QCoreApplication::processEvents();
    const QVariant key = form->focusedKey();
    ASSERT_FALSE(key.isNull());

    // Reads the column directly, past the list, to see the text as the database holds it.
    const QString stored = scalar(QStringLiteral("SELECT OPIS FROM KOMENTARJI WHERE KOMENTAR = ?"), {key}).toString();
    EXPECT_NE(stored, QStringLiteral("Rdeča kovinska"));
    EXPECT_EQ(pigmora->Decrypt(stored, CodingMethod::RunningKey, CodedFieldType::Text),
              QStringLiteral("Rdeča kovinska"));
    EXPECT_EQ(form->dsTabela()
                  .value(form->grid()->currentRow(), form->dsTabela().fieldIndex(QStringLiteral("OPIS")))
                  .toString(),
              QStringLiteral("Rdeča kovinska"));
}

// The menu's master-data entries are enabled once connected, and each opens its own list with its data.
TEST_F(MasterDataScreensTest, EveryMenuEntryOpensItsList)
{
    QMainWindow window;
    MainMenu menu(window.menuBar());
    MasterDataCommands commands(&window, context());
    const auto entries = MasterDataCommands::menuEntries();
    for (const auto &[entry, screen] : entries) {
        EXPECT_FALSE(menu.action(entry)->isEnabled()) << entry.toStdString() << " waits for its screen";
        commands.connectEntry(menu.action(entry), screen);
    }
    // What the administrator unlock shows.
    menu.setAdminVisible(true);
    // Qt treats a hidden action as disabled, so entries are made visible before isEnabled() is
    // checked.
    for (const char *shown : {"prKomentarji", "prSifranti"})
        menu.action(QLatin1String(shown))->setVisible(true);
    for (const auto &[entry, screen] : entries) {
        SCOPED_TRACE(entry.toStdString());
        EXPECT_TRUE(menu.action(entry)->isEnabled());
        QString opened;
        bool hadData = false;
        // Queued before the trigger, because a modal list keeps trigger() from returning. The
        // timer fires inside the list's event loop, notes its name and state and closes it. If no
        // list comes up, opened stays empty and the comparison fails.
        QTimer::singleShot(0, [&] {
            if (auto *list = qobject_cast<MasterDataForm *>(QApplication::activeModalWidget())) {
                opened = list->objectName();
                hadData = list->editor().isOpen();
                list->reject();
            }
        });
        menu.action(entry)->trigger();
        EXPECT_EQ(opened, screen);
        EXPECT_TRUE(hadData);
    }
}

} // namespace
