#pragma once

#include "ui/editor/TTableFormDX.h"

#include <QVector>

struct MixGroupTotal;

// The weighing's litres and price per mix group of the formula, read-only.
class TfrmRecepturaSkupine : public TTableFormDX
{
    Q_OBJECT

public:
    // `title`: the weighing's group button text; `litreDecimals`: the setting numMixKol.
    TfrmRecepturaSkupine(const QVector<MixGroupTotal> &groups, const QString &title, int litreDecimals,
                         UserSettings &settings, QWidget *parent = nullptr);

    // The display format of the group litres for the setting numMixKol.
    static QString litreFormat(int litreDecimals);
};
