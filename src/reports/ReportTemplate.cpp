/*
 * Holds a template in memory and lets the program adjust it before printing. A template comes
 * either from a file through TemplateReader or ready-made through assemble, which takes the bands
 * as given without the reader's checks. The setters find a band or object by name, ignoring case,
 * and change it in place, so changes must be made before the layout reads the bands.
 */
#include "reports/ReportTemplate.h"

#include "reports/ReportError.h"
#include "reports/TemplateReader.h"

#include <QDir>
#include <QFileInfo>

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
    // The full rectangle already has the orientation applied: A4 landscape is 297 x 210, which
    // margins of 10 reduce to 277 x 190. Margins that are too wide give zero or less, which
    // TemplateReader::readPage refuses.
    const QSizeF full = layout().fullRect(QPageLayout::Millimeter).size();
    return {full.width() - margins.left() - margins.right(), full.height() - margins.top() - margins.bottom()};
}

ReportTemplate ReportTemplate::load(const QString &path)
{
    return TemplateReader(path).read();
}

ReportTemplate ReportTemplate::assemble(const QString &name, const QString &fontFamily, const PageSetup &page,
                                        std::vector<ReportBand> bands)
{
    ReportTemplate result;
    result.m_fileName = name;
    result.m_fontFamily = fontFamily;
    result.m_page = page;
    result.m_bands = std::move(bands);
    return result;
}

// Comparing the name with its own last part refuses anything with a folder in it, such as
// "sub/list.xml". The name ".." has no separator and passes that comparison, so it is tested
// separately.
QString ReportTemplate::pathInFolder(const QString &folder, const QString &name)
{
    // Only files of the report folder itself.
    if (QFileInfo(name).fileName() != name || name == QLatin1String(".."))
        throw ReportError(name, 0, QStringLiteral("expected the name of a template in the report folder"));
    return QDir(folder).filePath(name);
}

ReportBand *ReportTemplate::band(const QString &name)
{
    // The pointer leads into m_bands and is valid only while that vector is neither changed nor
    // moved away with its template.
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
    // Stored as a literal, so characters that would mark a field in a template file are printed as
    // they are.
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
    // Tables keep the order of their bands and the spelling of the first one: bands on "Items" and
    // "ITEMS" give the single entry "Items".
    for (const ReportBand &band : m_bands)
        if (band.visible && band.type == ReportBand::Type::MasterData && !names.contains(band.table, Qt::CaseInsensitive))
            names.append(band.table);
    return names;
}
