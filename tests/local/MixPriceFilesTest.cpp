#include "data/PigmoraFixture.h"

#include "local/MixPriceFiles.h"
#include "local/OwnDataSchema.h"

#include <QTemporaryDir>

namespace {

class MixPriceFilesTest : public PigmoraFixture
{
};

int rowOf(const DatasetContent &list, const QString &name)
{
    for (int i = 0; i < int(list.rows.size()); ++i) {
        if (list.rows[i].values[0].toString() == name)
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
    ASSERT_EQ(int(list.rows.size()), count("MIXI"));
    EXPECT_EQ(int(folder.read(OwnDataSchema::MixGroupFile).rows.size()), count("MIX_SKUPINE"));

    const QString first = list.rows[0].values[0].toString();
    const QString second = list.rows[1].values[0].toString();
    list.rows[0].values[0] = first.toLower();
    list.rows[0].values[3] = 987.5;
    list.rows.erase(list.rows.begin() + 1);
    folder.write(OwnDataSchema::MixPriceFile, list);

    files.UpdateMixCeneXML(QStringLiteral("E"));
    EXPECT_NE(scalar("SELECT CENA FROM MIXI WHERE IME = ?", {first}).toDouble(), 987.5);
    EXPECT_EQ(rowOf(folder.read(OwnDataSchema::MixPriceFile), second), -1);

    files.UpdateMixCeneXML(QStringLiteral("S"));
    EXPECT_EQ(scalar("SELECT CENA FROM MIXI WHERE IME = ?", {first}).toDouble(), 987.5);
    const DatasetContent after = folder.read(OwnDataSchema::MixPriceFile);
    const int added = rowOf(after, second);
    ASSERT_GE(added, 0);
    EXPECT_EQ(after.rows[added].values[3].toDouble(), scalar("SELECT CENA FROM MIXI WHERE IME = ?", {second}).toDouble());
}

} // namespace
