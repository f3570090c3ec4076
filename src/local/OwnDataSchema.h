#pragma once

#include "dataset/DatasetField.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The files of the own-data folder and the columns each one carries.
namespace OwnDataSchema {

inline const QString FolderName = QStringLiteral("lastne");

inline const QString HeaderFile = QStringLiteral("qryRecepti_Lastni.xml");
inline const QString LineFile = QStringLiteral("qryMix_rec.xml");
inline const QString CommentFile = QStringLiteral("qryRecepti_komentar.xml");
inline const QString MixPriceFile = QStringLiteral("qryMixi.xml");
inline const QString MixGroupFile = QStringLiteral("qryMixiSkupine.xml");
inline const QString HistoryFile = QStringLiteral("qryZgodovina.xml");
inline const QString HistoryLineFile = QStringLiteral("qryZgodovina_rec.xml");
inline const QString StockFile = QStringLiteral("MixZaloge.cds");
inline const QString StockMovementFile = QStringLiteral("MixGibanje.cds");

// Every file that an own-data archive carries, in the order an export writes them.
QStringList archiveFiles();
// The archive name of `name` compared without regard to case; empty when it is none of them.
QString archiveFileFor(const QString &name);

// Positions of the columns in the header and line rows.
enum HeaderColumn {
    hRecept, hZnaIme, hVarIme, hBarKoda, hBarIme, hBazaOd, hBazaDo, hAktualnost, hKomentarUser, hAktivnost,
    hKvalitetaIme, hBarvaOsnovna, hBarvaOsnovnaOpis, hTipIme, hVnesel, hDtstamp
};
enum LineColumn { lMixRecId, lRecept, lMix, lMixKolicina, lMixSuma, lMixTehtanje, lDtstamp, lVoc, lCena, lZaloga };

QVector<DatasetField> headerFields();
QVector<DatasetField> lineFields();
QVector<DatasetField> commentFields();
QVector<DatasetField> mixPriceFields();
QVector<DatasetField> mixGroupFields();

} // namespace OwnDataSchema
