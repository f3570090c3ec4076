#include "reports/ReportTemplate.h"

#include "reports/TemplateReader.h"

QFont ReportFont::toQFont() const
{
    QFont font(family);
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QSizeF PageSetup::printableSize() const
{
    const QSizeF full = layout().fullRect(QPageLayout::Millimeter).size();
    return {full.width() - margins.left() - margins.right(), full.height() - margins.top() - margins.bottom()};
}

ReportTemplate ReportTemplate::load(const QString &path)
{
    return TemplateReader(path).read();
}

ReportBand *ReportTemplate::band(const QString &name)
{
    for (ReportBand &band : m_bands)
        if (band.name.compare(name, Qt::CaseInsensitive) == 0)
            return &band;
    return nullptr;
}

ReportObject *ReportTemplate::object(const QString &name)
{
    for (ReportBand &band : m_bands)
        for (ReportObject &object : band.objects)
            if (object.name.compare(name, Qt::CaseInsensitive) == 0)
                return &object;
    return nullptr;
}

bool ReportTemplate::setBandVisible(const QString &name, bool visible)
{
    ReportBand *found = band(name);
    if (found)
        found->visible = visible;
    return found;
}

bool ReportTemplate::setText(const QString &name, const QString &text)
{
    ReportObject *found = object(name);
    if (!found || !found->isText())
        return false;
    found->text = TextTemplate::literal(text);
    return true;
}

bool ReportTemplate::setFontSize(const QString &name, double points)
{
    ReportObject *found = object(name);
    if (!found || !found->isText())
        return false;
    found->font.size = points;
    return true;
}

void ReportTemplate::setFontSizeOfAllTexts(double points)
{
    for (ReportBand &band : m_bands)
        for (ReportObject &object : band.objects)
            if (object.isText())
                object.font.size = points;
}

QStringList ReportTemplate::tables() const
{
    QStringList names;
    for (const ReportBand &band : m_bands)
        if (band.visible && band.type == ReportBand::Type::MasterData && !names.contains(band.table, Qt::CaseInsensitive))
            names.append(band.table);
    return names;
}
