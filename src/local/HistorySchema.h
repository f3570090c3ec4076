#pragma once

#include "dataset/DatasetField.h"
#include "local/OwnDataSchema.h"

#include <QVector>

// The two files of the weighing history: one row per record and one row per mix of a record. The mix
// rows have the columns of the own formulas' line file (OwnDataSchema::LineColumn).
namespace HistorySchema {

inline const QString RecordFile = OwnDataSchema::HistoryFile;
inline const QString MixFile = OwnDataSchema::HistoryLineFile;

enum RecordColumn { zNaziv1, zNaziv2, zUlica, zPosta, zPostaIme, zVozilo, zRecept, zKolicina, zDatum, zKomentarUser, zEm };

// `EM` of a record: 1 litres, 0 kilograms.
enum Em { EmKilograms = 0, EmLitres = 1 };

QVector<DatasetField> recordFields();
// The types of the database columns the mixes come from: MIX_REC_ID, RECEPT, MIXI.IME as MIX and
// MIX_REC.KOLICINA as MIX_KOLICINA are required there.
QVector<DatasetField> mixFields();

} // namespace HistorySchema
