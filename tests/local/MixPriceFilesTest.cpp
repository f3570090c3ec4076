/*
 * Checks how MixPriceFiles carries prices between the price list file in the local folder and the
 * MIXI table of the database. The files are first created from the database, then the list is
 * edited on disk, and an update is run with "E" and with "S" to compare both sides after each.
 */
#include "data/PigmoraFixture.h"

#include "local/MixPriceFiles.h"
#include "local/OwnDataSchema.h"

#include <QTemporaryDir>

namespace {

class MixPriceFilesTest : public PigmoraFixture
{
};

// Compares the first column exactly, letter case included, and gives -1 when no row has the name.
int rowOf(const DatasetContent &list, const QString &name)
{
    for (int i = 0; i < list.rowCount(); ++i) {
        if (list.value(i, 0).toString() == name)
            return i;
    }
    return -1;
}

TEST_F(MixPriceFilesTest, TheLocalPriceListReachesTheDatabaseInSlovenianOnly)
{
    QTemporaryDir dir;
    const OwnDataFolder folder(dir.path());
    MixPriceFiles files(folder, *pigmora, connection);
    files.UpdateMixCeneXML(QStringLiteral("S")); // no list yet: nothing happens
    files.CreateXMLMixi();
    files.CreateXMLMixiSkupine();
    DatasetContent list = folder.read(OwnDataSchema::MixPriceFile);
    ASSERT_EQ(list.rowCount(), count("MIXI"));
    EXPECT_EQ(folder.read(OwnDataSchema::MixGroupFile).rowCount(), count("MIX_SKUPINE"));

    const QString first = list.value(0, 0).toString();
    const QString second = list.value(1, 0).toString();
    // Prepares three differences at once: a name in lower case that must still match its mix, a
    // new price in column 3, and a mix that is absent from the list.
    list.setValue(0, 0, first.toLower());
    list.setValue(0, 3, 987.5);
    list.removeRow(1);
    folder.write(OwnDataSchema::MixPriceFile, list);

    // With "E" neither side may change: the database keeps its price and the removed mix stays out
    // of the list.
    files.UpdateMixCeneXML(QStringLiteral("E"));
    EXPECT_NE(scalar("SELECT CENA FROM MIXI WHERE IME = ?", {first}).toDouble(), 987.5);
    EXPECT_EQ(rowOf(folder.read(OwnDataSchema::MixPriceFile), second), -1);

    files.UpdateMixCeneXML(QStringLiteral("S"));
    EXPECT_EQ(scalar("SELECT CENA FROM MIXI WHERE IME = ?", {first}).toDouble(), 987.5);
    const DatasetContent after = folder.read(OwnDataSchema::MixPriceFile);
    // The update also works in the other direction, so the removed mix is back in the list with
    // the database's price.
    const int added = rowOf(after, second);
    ASSERT_GE(added, 0);
    EXPECT_EQ(after.value(added, 3).toDouble(), scalar("SELECT CENA FROM MIXI WHERE IME = ?", {second}).toDouble());
}

} // namespace
