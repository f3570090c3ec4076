#pragma once

#include "stock/MixStockStore.h"

class TdmPigmora;

// The formula database as the stock's source: the stock seeded from all mixes, the movements from
// the database's journal, names decoded; read only when a file is missing or a mix is unknown.
MixStockStore::Source databaseStockSource(TdmPigmora &pigmora);
