#pragma once

#include "local/OwnDataFolder.h"

class DbConnection;
class TdmPigmora;

// The local mix price list and price groups against the formula database.
class MixPriceFiles
{
public:
    MixPriceFiles(const OwnDataFolder &folder, TdmPigmora &dm, DbConnection &connection);

    // (Re)writes the price list from all mixes of the database, names decoded.
    void CreateXMLMixi();
    // (Re)writes the price groups from MIX_SKUPINE.
    void CreateXMLMixiSkupine();
    // For the Slovenian interface only: the list's prices go to the database, in one transaction,
    // and mixes the list lacks join it. Nothing happens without a list.
    void UpdateMixCeneXML(const QString &language);

private:
    OwnDataFolder m_folder;
    TdmPigmora &m_dm;
    DbConnection &m_connection;
};
