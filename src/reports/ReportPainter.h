#pragma once

#include "reports/LaidOutPage.h"

#include <optional>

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
    void setTextState(const ReportFont &font);

    QPainter &m_painter;
    double m_scale;
    // What the painter holds now: a PDF grows and slows with every change of font or pen.
    std::optional<ReportFont> m_font;
    double m_penWidth = -1;
};
