#pragma once

#include "reports/ReportTemplate.h"

#include <QRectF>
#include <QString>
#include <QVector>

// One object placed on a page, its references filled in. Page numbers stay pieces until painting,
// when the page count is known.
struct LaidOutItem
{
    const ReportObject *object = nullptr;
    QRectF rect;                // on the page, relative to the printable area's top left, millimetres
    QString text;               // for texts without page numbers
    QVector<TextPiece> pieces;  // for texts with page numbers
};

struct LaidOutPage
{
    QVector<LaidOutItem> items;
};
