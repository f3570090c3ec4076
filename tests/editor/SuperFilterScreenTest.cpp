/*
 * Checks that the countries, vehicle types, qualities and boxes ticked on the filter screen are
 * saved in two stores, the user settings and the one read through dmMain, and that the colour
 * search follows them. Tests find list items by their text and press buttons by object name. The
 * screen takes its choice when it is built, so database changes must come before open(), and a
 * second open() shows what was saved.
 */
#include "core/context/AppContext.h"
#include "data/PigmoraFixture.h"
#include "search/SuperFilterChoice.h"
#include "ui/superfilter/TfrmSuperFilter.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

class SuperFilterScreenTest : public PigmoraFixture
{
protected:
    // Reads the choice anew at each call and hands the new form to the caller, who owns it.
    std::unique_ptr<TfrmSuperFilter> open()
    {
        return std::make_unique<TfrmSuperFilter>(SuperFilterChoice::read(*pigmora, dmMain, *userSettings, QStringLiteral("slv")),
                                                 *userSettings, dmMain);
    }

    // Needs the whole text to match and gives null when nothing does. Of several items with equal
    // names it returns the first, so a test with twins has to search the list itself.
    static QListWidgetItem *item(const TfrmSuperFilter &form, SuperFilterChoice::List list, const QString &name)
    {
        const QList<QListWidgetItem *> found = form.list(list)->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }

    // Looks the button up as QAbstractButton, the common base of push buttons and tool buttons, so
    // one helper serves both.
    static void press(const TfrmSuperFilter &form, const char *name)
    {
        form.findChild<QAbstractButton *>(QLatin1String(name))->click();
    }

    // The rows of the colour search for AUDI LY7W.
    std::vector<QVariantMap> audiLY7W()
    {
        // The key is looked up by name, so the test does not depend on the number the brand has in
        // the database.
        const int audi = scalar("select ZNAMKA from ZNAMKE where ZNA_IME = 'AUDI'").toInt();
        return rows("select * from SELECT_COLOR_A(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {audi, "LY7W", "", 0, 0, 0, 0, "", 1, 0});
    }

    // Counts the entries stored under a section; zero shows that nothing was saved there.
    int storedKeys(const QString &section)
    {
        return scalar("select count(*) from SYS_PARAMS_SECTION(?)", {section}).toInt();
    }
};

TEST_F(SuperFilterScreenTest, UncheckedCountryIsSavedInBothStoresAndTheSearchLosesIt)
{
    // Sets the starting point: two rows before the save and one after it, so the missing row is
    // due to the unchecked country.
    ASSERT_EQ(audiLY7W().size(), 2u);
    const auto form = open();
    const QString germany = scalar("select IME from DRZAVE where DRZAVA = 'DE'").toString().trimmed();
    ASSERT_NE(item(*form, SuperFilterChoice::Countries, germany), nullptr);
    item(*form, SuperFilterChoice::Countries, germany)->setCheckState(Qt::Unchecked);
    press(*form, "btnShrani");

    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The default given is the opposite of the expected value. A missing key would return true for
    // DE and false for GB, so both checks pass only if the entries were really written.
    EXPECT_FALSE(userSettings->readBool("SfDrzave", "DE", true));
    EXPECT_TRUE(userSettings->readBool("SfDrzave", "GB", false)) << "every entry is written";
    EXPECT_FALSE(dmMain.dsIniReadBool("SfDrzave", "DE", true));
    const auto result = audiLY7W();
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result.front()["BAR_IME"].toString(), "TORNADO RED");

    // The next opening shows the stored choice.
    EXPECT_EQ(item(*open(), SuperFilterChoice::Countries, germany)->checkState(), Qt::Unchecked);
}

TEST_F(SuperFilterScreenTest, ExitLeavesBothStoresAsTheyWere)
{
    const auto form = open();
    // Unchecks every country first, so there is a change that leaving the screen has to discard.
    press(*form, "lbDrzaveUnCheckAll");
    press(*form, "btnIzhod");
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_TRUE(userSettings->readBool("SfDrzave", "DE", true));
    for (const char *section : {"SfDrzave", "SfTipi_Vozil", "SfKvalitete", "SfBoksi"})
        EXPECT_EQ(storedKeys(section), 0) << section;
    EXPECT_EQ(audiLY7W().size(), 2u);
}

TEST_F(SuperFilterScreenTest, CheckAndUncheckAllWorkOnTheirOwnList)
{
    const auto form = open();
    press(*form, "lbKvaliteteUnCheckAll");
    for (int i = 0; i < form->list(SuperFilterChoice::Qualities)->count(); ++i)
        EXPECT_EQ(form->list(SuperFilterChoice::Qualities)->item(i)->checkState(), Qt::Unchecked);
    // The boxes have a list of their own, which must stay checked while the qualities are cleared.
    EXPECT_EQ(form->list(SuperFilterChoice::Boxes)->item(0)->checkState(), Qt::Checked);
    press(*form, "lbKvaliteteCheckAll");
    EXPECT_EQ(form->list(SuperFilterChoice::Qualities)->item(0)->checkState(), Qt::Checked);
}

TEST_F(SuperFilterScreenTest, EqualNamesAndUntranslatedTypesWriteUnderTheirOwnKeys)
{
    const QString name = scalar("select IME from KVALITETE where KVALITETA = 1").toString().trimmed();
    // Makes a second quality with the same name, so that only the key can tell the two apart.
    exec("insert into KVALITETE (IME, OPIS) values (?, 'copy')", {name});
    // The highest key is taken as that of the row just inserted; the same is done for the vehicle
    // type below.
    const QString copy = scalar("select max(KVALITETA) from KVALITETE").toString();
    exec("insert into TIPI_ZNAMK (TIP_IME) values ('NO NAME')");
    const QString untranslated = scalar("select max(TIP_ZNAMKE) from TIPI_ZNAMK").toString();

    const auto form = open();
    const QList<QListWidgetItem *> twins = form->list(SuperFilterChoice::Qualities)->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(twins.size(), 2);
    const int copyRow = form->list(SuperFilterChoice::Qualities)->row(twins.back());
    // Which of the twins is the copy: the one read with the copy's key.
    const SuperFilterChoice choice = SuperFilterChoice::read(*pigmora, dmMain, *userSettings, "slv");
    // Rows of the list and entries of the choice come in the same order, so the row of the last
    // twin leads straight to its key. If that key is not the copy's, the first twin is the copy.
    const bool lastIsCopy = choice.items(SuperFilterChoice::Qualities).at(copyRow).key == copy;
    (lastIsCopy ? twins.back() : twins.front())->setCheckState(Qt::Unchecked);
    QListWidgetItem *blank = item(*form, SuperFilterChoice::VehicleTypes, QString());
    ASSERT_NE(blank, nullptr) << "an untranslated type shows an empty item";
    blank->setCheckState(Qt::Unchecked);
    press(*form, "btnShrani");

    EXPECT_FALSE(userSettings->readBool("SfKvalitete", copy, true));
    EXPECT_TRUE(userSettings->readBool("SfKvalitete", "1", false));
    EXPECT_FALSE(userSettings->readBool("SfTipi_Vozil", untranslated, true));
    // The default is true, so this fails only if a false was stored under key 0, where an entry
    // without a usable key might end up.
    EXPECT_TRUE(userSettings->readBool("SfTipi_Vozil", "0", true)) << "nothing goes under key 0";
    EXPECT_FALSE(dmMain.dsIniReadBool("SfKvalitete", copy, true));
    EXPECT_TRUE(dmMain.dsIniReadBool("SfKvalitete", "1", true));
}

TEST_F(SuperFilterScreenTest, AThousandExcludedBoxesLeaveTheSearchRunning)
{
    // Groups the thousand inserts into one commit, done before the screen reads the boxes.
    connection.startTransaction();
    for (int i = 0; i < 1000; ++i)
        exec("insert into BOKSI (KODA, IME, OPIS) values (?, ?, ?)",
             {QStringLiteral("X%1").arg(i), QStringLiteral("X%1").arg(i), QStringLiteral("Extra box %1").arg(i)});
    connection.commit();
    const auto form = open();
    for (int i = 0; i < form->list(SuperFilterChoice::Boxes)->count(); ++i) {
        QListWidgetItem *box = form->list(SuperFilterChoice::Boxes)->item(i);
        // Items show the OPIS text, so the prefix picks out "Extra box 0" to "Extra box 999" and
        // leaves the other boxes checked.
        if (box->text().startsWith("Extra box"))
            box->setCheckState(Qt::Unchecked);
    }
    press(*form, "btnShrani");
    EXPECT_EQ(storedKeys("SfBoksi"), 1000) << "admitted entries need no key";
    EXPECT_EQ(audiLY7W().size(), 2u) << "the demo's own boxes are still admitted";
}

TEST_F(SuperFilterScreenTest, ACodedDatabaseShowsDecodedNames)
{
    // The plain names are read before the updates, because afterwards the columns hold coded text
    // and there would be nothing to compare with.
    const QString quality = scalar("select IME from KVALITETE where KVALITETA = 1").toString().trimmed();
    const QString box = scalar("select first 1 OPIS from BOKSI order by BOKS").toString().trimmed();
    // The two columns are coded by different methods, a running key for the quality and a shift
    // for the box, so the screen has to decode each by its own.
    exec("update KVALITETE set IME = ? where KVALITETA = 1",
         {pigmora->Encrypt(quality, CodingMethod::RunningKey, CodedFieldType::Text)});
    exec("update BOKSI set OPIS = ? where BOKS = (select min(BOKS) from BOKSI)",
         {pigmora->Encrypt(box, CodingMethod::Shift, CodedFieldType::Text)});
    // Has to be set before open(), since that is when the names are read and decoded.
    pigmora->setEncripted(true);
    const auto form = open();
    EXPECT_NE(item(*form, SuperFilterChoice::Qualities, quality), nullptr);
    EXPECT_NE(item(*form, SuperFilterChoice::Boxes, box), nullptr);
}

} // namespace
