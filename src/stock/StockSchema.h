#pragma once

#include "dataset/DatasetField.h"

#include <QVector>

// The two stock files of the own-data folder and the columns each carries.
namespace StockSchema {

enum StockColumn { sMix, sIme, sGostota, sDtstamp, sVoc, sVnesel, sZaloga, sMinZaloga, sTipMixa, sCena, sMixSkupina };
enum MovementColumn { mRecordId, mMix, mIme, mVezaTip, mVeza, mKolicina, mDatum, mVnesel, mDtstamp, mStatus };

QVector<DatasetField> stockFields();
QVector<DatasetField> movementFields();

} // namespace StockSchema
