#pragma once

#include "ui/editor/TTableFormDX.h"

class MixPriceBook;

// "Skupine mixov": the price groups. Each saved or deleted group goes to the database at once, and
// its mixes follow it in the price list and in the database in the same transaction.
class TfrmMixSkupine : public TTableFormDX
{
    Q_OBJECT

public:
    TfrmMixSkupine(MixPriceBook &book, UserSettings &settings, QWidget *parent = nullptr);
};
