/*
 * Turns the items of a laid-out page, measured in millimetres, into QPainter calls in device dots,
 * in the order the page holds them. The kind of each item's object picks the drawing; text first
 * gets its page number and page count filled in. The pen and the font last set are remembered so
 * that a repeated one is skipped, which holds only as long as nothing else changes them on the
 * same painter.
 */
#include "reports/ReportPainter.h"

#include <QPainter>

ReportPainter::ReportPainter(QPainter &painter, double dotsPerMillimetre)
    : m_painter(painter)
    , m_scale(dotsPerMillimetre)
{
}

QRectF ReportPainter::toDevice(const QRectF &rect) const
{
    return {rect.x() * m_scale, rect.y() * m_scale, rect.width() * m_scale, rect.height() * m_scale};
}

void ReportPainter::setPen(double thickness)
{
    // Nothing gets thinner than one dot: at 10 dots per millimetre a thickness of 0.2 gives 2
    // dots, while 0.05 gives 0.5 and is raised to 1. The remembered width starts at -1, so the
    // first call sets the pen and clears the brush.
    const double width = std::max(thickness * m_scale, 1.0);
    if (width == m_penWidth)
        return;
    QPen pen(Qt::black);
    pen.setWidthF(width);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_penWidth = width;
}

void ReportPainter::setTextState(const ReportFont &font)
{
    const bool same = m_font && m_font->family == font.family && m_font->size == font.size && m_font->bold == font.bold
        && m_font->italic == font.italic;
    if (!same) {
        m_painter.setFont(font.toQFont());
        m_font = font;
    }
}

void ReportPainter::paint(const LaidOutPage &page, int pageNumber, int pageCount)
{
    for (const LaidOutItem &item : page.items) {
        switch (item.object->kind) {
        case ReportObject::Kind::Text:
        case ReportObject::Kind::Memo:
            paintText(item, pageNumber, pageCount);
            break;
        case ReportObject::Kind::Line:
            setPen(item.object->thickness);
            // QRectF keeps a negative width or height, so the two corners still give the line's
            // ends when it runs upwards or to the left.
            m_painter.drawLine(QLineF(item.rect.topLeft() * m_scale, item.rect.bottomRight() * m_scale));
            break;
        case ReportObject::Kind::Frame:
            setPen(item.object->thickness);
            m_painter.drawRect(toDevice(item.rect));
            break;
        case ReportObject::Kind::Picture:
            paintPicture(item);
            break;
        }
    }
}

void ReportPainter::paintText(const LaidOutItem &item, int pageNumber, int pageCount)
{
    const ReportObject &object = *item.object;
    QString text = item.text;
    for (const TextPiece &piece : item.pieces) {
        switch (piece.kind) {
        case TextPiece::Kind::PageNumber: text += QString::number(pageNumber); break;
        case TextPiece::Kind::PageCount: text += QString::number(pageCount); break;
        default: text += piece.name; break;
        }
    }
    const QRectF rect = toDevice(item.rect);
    if (object.border) {
        setPen(object.thickness);
        m_painter.drawRect(rect);
    }
    if (text.isEmpty())
        return;
    setPen(0);
    setTextState(object.font);
    const int wrap = object.kind == ReportObject::Kind::Memo ? Qt::TextWordWrap : Qt::TextSingleLine;
    m_painter.drawText(rect, int(object.alignment) | wrap, text);
}

void ReportPainter::paintPicture(const LaidOutItem &item)
{
    const QImage &image = item.object->picture;
    const QRectF box = toDevice(item.rect);
    QSizeF size = image.size();
    // A picture of 400 x 200 in a box of 100 x 100 becomes 100 x 50 and is centred, with 25 left
    // free above and below.
    size.scale(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
    m_painter.drawImage(target, image);
}
