#pragma once

#include "reports/LaidOutPage.h"

class QPainter;

// Paints laid-out pages on any paint device: printer, PDF writer or preview.
class ReportPainter
{
public:
    // `dotsPerMillimetre` of the device the painter works on.
    ReportPainter(QPainter &painter, double dotsPerMillimetre);

    void paint(const LaidOutPage &page, int pageNumber, int pageCount);

private:
    QRectF toDevice(const QRectF &rect) const;
    void paintText(const LaidOutItem &item, int pageNumber, int pageCount);
    void paintPicture(const LaidOutItem &item);
    void setPen(double thickness);

    QPainter &m_painter;
    double m_scale;
};
