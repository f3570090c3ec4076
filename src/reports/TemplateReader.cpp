/*
 * Reads an XML template into a ReportTemplate and refuses it at the first mistake, with the line
 * where it stands. The file is parsed by pugixml, then the root, page, bands and objects are read
 * from the outside in, each through small helpers that check one attribute. Rules that span
 * several bands, their order and the uniqueness of names, are checked once everything is read. The
 * file's bytes stay in m_content for the whole run, because line numbers are counted in them.
 */
#include "reports/TemplateReader.h"

#include "reports/ReportError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstring>
#include <stdexcept>

namespace {

struct BandTypeName
{
    const char *name;
    ReportBand::Type type;
};

const BandTypeName bandTypes[] = {
    {"ReportTitle", ReportBand::Type::ReportTitle}, {"PageHeader", ReportBand::Type::PageHeader},
    {"ColumnHeader", ReportBand::Type::ColumnHeader}, {"GroupHeader", ReportBand::Type::GroupHeader},
    {"MasterData", ReportBand::Type::MasterData}, {"GroupFooter", ReportBand::Type::GroupFooter},
    {"Summary", ReportBand::Type::Summary}, {"PageFooter", ReportBand::Type::PageFooter},
};

struct PageSizeName
{
    const char *name;
    QPageSize::PageSizeId id;
};

const PageSizeName pageSizes[] = {
    {"A3", QPageSize::A3}, {"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"A6", QPageSize::A6},
    {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal},
};

QString quoted(const char *name)
{
    return QLatin1Char('"') + QLatin1String(name) + QLatin1Char('"');
}

} // namespace

TemplateReader::TemplateReader(const QString &path)
    : m_path(path)
    , m_fileName(QFileInfo(path).fileName())
{
}

ReportTemplate TemplateReader::read()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(m_path, 0, QStringLiteral("cannot open the template (%1)").arg(file.errorString()));
    m_content = file.readAll();

    pugi::xml_document document;
    // load_buffer parses a copy, so m_content stays unchanged and the offsets pugixml reports can
    // be looked up in it. Naming the encoding keeps pugixml from guessing one and converting the
    // text, which would shift those offsets.
    const pugi::xml_parse_result parsed = document.load_buffer(m_content.constData(), size_t(m_content.size()),
                                                               pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        throw ReportError(m_fileName, lineOf(parsed.offset),
                          QStringLiteral("expected a well-formed XML template (%1)").arg(QLatin1String(parsed.description())));
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "report") != 0)
        fail(root, QStringLiteral("expected the root element <report>, found <%1>").arg(QLatin1String(root.name())));

    // The template keeps the full path, while error messages about its content carry the file name
    // alone.
    m_result.m_fileName = m_path;
    readRoot(root);
    // Both checks compare bands with each other, so they need the complete list.
    checkStructure();
    checkUniqueNames();
    // The result is moved out, so a reader is good for one call of read().
    return std::move(m_result);
}

// Never returns. Callers rely on that: choice and flag end with this call instead of a return
// value.
void TemplateReader::fail(const pugi::xml_node &node, const QString &problem) const
{
    throw ReportError(m_fileName, lineOf(node.offset_debug()), problem);
}

int TemplateReader::lineOf(ptrdiff_t offset) const
{
    if (offset < 0)
        return 0;
    // The line is one more than the line breaks before the offset: in "<a>", a line break and
    // "<b>", the name b is at offset 5, one break comes before it, and the result is 2. The clamp
    // keeps the count inside the content.
    const qsizetype end = std::min<qsizetype>(offset, m_content.size());
    return int(QByteArrayView(m_content.constData(), end).count('\n')) + 1;
}

void TemplateReader::readRoot(const pugi::xml_node &root)
{
    allowOnly(root, {"version", "font-family"});
    const QString version = text(root, "version", QStringLiteral("1"));
    if (version != QLatin1String("1"))
        fail(root, QStringLiteral("expected template version 1, found \"%1\"").arg(version));
    // Must be read before the bands, since every text or memo without a font of its own takes this
    // family.
    m_result.m_fontFamily = text(root, "font-family", QStringLiteral("DejaVu Sans"));

    // The page may stand before, between or after the bands. Without one the defaults of PageSetup
    // hold: A4 portrait with margins of 10.
    bool pageSeen = false;
    for (const pugi::xml_node &child : root.children()) {
        // Loose text between the elements is skipped without an error.
        if (child.type() != pugi::node_element)
            continue;
        if (std::strcmp(child.name(), "page") == 0) {
            if (pageSeen)
                fail(child, QStringLiteral("expected one <page> only"));
            pageSeen = true;
            readPage(child);
        } else if (std::strcmp(child.name(), "band") == 0) {
            m_result.m_bands.push_back(readBand(child));
        } else {
            fail(child, QStringLiteral("expected <page> or <band>, found <%1>").arg(QLatin1String(child.name())));
        }
    }
}

void TemplateReader::readPage(const pugi::xml_node &node)
{
    allowOnly(node, {"size", "width", "height", "orientation", "margin", "margin-left", "margin-top", "margin-right",
                     "margin-bottom"});
    PageSetup &page = m_result.m_page;
    // Either of the two attributes selects a custom size and makes both compulsory; "size" is then
    // not looked at. ExactMatch keeps the measures as written instead of taking a standard size
    // close to them.
    if (node.attribute("width") || node.attribute("height")) {
        page.size = QPageSize(QSizeF(length(node, "width", 0, true), length(node, "height", 0, true)),
                              QPageSize::Millimeter, QStringLiteral("Custom"), QPageSize::ExactMatch);
    } else {
        const QString name = text(node, "size", QStringLiteral("A4"));
        bool known = false;
        // Page sizes are matched without regard to case, so "a4" works, unlike band types and
        // orientations, which must be spelled exactly.
        for (const PageSizeName &size : pageSizes)
            if (name.compare(QLatin1String(size.name), Qt::CaseInsensitive) == 0) {
                page.size = QPageSize(size.id);
                known = true;
            }
        if (!known)
            fail(node, QStringLiteral("expected a page size A3, A4, A5, A6, Letter or Legal, or width and height, found \"%1\"").arg(name));
    }
    const QString orientation = text(node, "orientation", QStringLiteral("portrait"));
    if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
        fail(node, QStringLiteral("expected orientation \"portrait\" or \"landscape\", found \"%1\"").arg(orientation));
    // Landscape swaps the sides of a custom size too: width 50 and height 30 give a sheet 30 wide
    // and 50 high. A label that is wider than high is therefore written as portrait.
    page.orientation = orientation == QLatin1String("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The common margin is the fallback for each side: margin 5 with margin-left 15 gives 15 on
    // the left and 5 on the other three.
    const double margin = length(node, "margin", 10);
    page.margins = QMarginsF(length(node, "margin-left", margin), length(node, "margin-top", margin),
                             length(node, "margin-right", margin), length(node, "margin-bottom", margin));
    // Needs size, orientation and margins all set. A sheet 20 wide with margins of 10 leaves 0 and
    // is refused.
    const QSizeF printable = page.printableSize();
    if (printable.width() <= 0 || printable.height() <= 0)
        fail(node, QStringLiteral("expected margins that leave room on the page"));
}

ReportBand TemplateReader::readBand(const pugi::xml_node &node)
{
    allowOnly(node, {"type", "name", "height", "data", "condition", "stretch", "visible"});
    ReportBand band;
    band.line = lineOf(node.offset_debug());
    const QString type = required(node, "type");
    bool known = false;
    for (const BandTypeName &candidate : bandTypes)
        if (type == QLatin1String(candidate.name)) {
            band.type = candidate.type;
            known = true;
        }
    if (!known)
        fail(node, QStringLiteral("expected a band type (ReportTitle, PageHeader, ColumnHeader, GroupHeader, MasterData, "
                                  "GroupFooter, Summary, PageFooter), found \"%1\"").arg(type));
    band.name = text(node, "name");
    // The height must be written, but 0 is accepted.
    band.height = length(node, "height", 0, true);
    band.stretch = flag(node, "stretch", false);
    band.visible = flag(node, "visible", true);
    // The attribute is refused elsewhere rather than ignored, even when empty, so a band of the
    // wrong type shows up on loading.
    if (band.type == ReportBand::Type::MasterData)
        band.table = required(node, "data");
    else if (node.attribute("data"))
        fail(node, QStringLiteral("expected \"data\" on MasterData bands only"));
    if (band.type == ReportBand::Type::GroupHeader) {
        // The text parser knows neither file nor line; its message is passed on through fail,
        // which adds both.
        try {
            band.condition = TextTemplate::parse(required(node, "condition"));
        } catch (const std::invalid_argument &e) {
            fail(node, QStringLiteral("in \"condition\", %1").arg(QString::fromStdString(e.what())));
        }
    } else if (node.attribute("condition")) {
        fail(node, QStringLiteral("expected \"condition\" on GroupHeader bands only"));
    }
    for (const pugi::xml_node &child : node.children())
        if (child.type() == pugi::node_element)
            band.objects.push_back(readObject(child));
    return band;
}

ReportObject TemplateReader::readObject(const pugi::xml_node &node)
{
    ReportObject object;
    object.line = lineOf(node.offset_debug());
    object.name = text(node, "name");
    object.visible = flag(node, "visible", true);
    const char *element = node.name();
    if (std::strcmp(element, "text") == 0 || std::strcmp(element, "memo") == 0) {
        // Only "text" and "memo" get here, so the first letter tells them apart.
        object.kind = element[0] == 't' ? ReportObject::Kind::Text : ReportObject::Kind::Memo;
        readTextObject(node, object);
    } else if (std::strcmp(element, "line") == 0) {
        allowOnly(node, {"name", "x1", "y1", "x2", "y2", "thickness", "visible"});
        object.kind = ReportObject::Kind::Line;
        // Each coordinate must be 0 or more, but the second point may lie above or to the left of
        // the first.
        object.stroke = QLineF(length(node, "x1", 0, true), length(node, "y1", 0, true), length(node, "x2", 0, true),
                               length(node, "y2", 0, true));
        object.thickness = length(node, "thickness", 0.2);
    } else if (std::strcmp(element, "frame") == 0) {
        allowOnly(node, {"name", "x", "y", "width", "height", "thickness", "visible"});
        object.kind = ReportObject::Kind::Frame;
        object.rect = box(node);
        object.thickness = length(node, "thickness", 0.2);
    } else if (std::strcmp(element, "picture") == 0) {
        allowOnly(node, {"name", "x", "y", "width", "height", "file", "visible"});
        object.kind = ReportObject::Kind::Picture;
        object.rect = box(node);
        const QString file = required(node, "file");
        // The file is looked up from the template's folder, not from the program's working
        // directory.
        const QString picturePath = QFileInfo(m_path).dir().filePath(file);
        if (!object.picture.load(picturePath))
            fail(node, QStringLiteral("expected a readable picture \"%1\" beside the template").arg(file));
    } else {
        fail(node, QStringLiteral("expected <text>, <memo>, <line>, <frame> or <picture>, found <%1>").arg(QLatin1String(element)));
    }
    return object;
}

void TemplateReader::readTextObject(const pugi::xml_node &node, ReportObject &object)
{
    allowOnly(node, {"name", "x", "y", "width", "height", "visible", "font-family", "font-size", "bold", "italic", "align",
                     "valign", "border", "number-format", "date-format"});
    object.rect = box(node);
    object.font.family = text(node, "font-family", m_result.m_fontFamily);
    // The helper for lengths also reads points. It lets 0 through, which is no usable font size,
    // hence the test that follows.
    object.font.size = length(node, "font-size", 10);
    if (object.font.size <= 0)
        fail(node, QStringLiteral("expected a font size above 0"));
    object.font.bold = flag(node, "bold", false);
    object.font.italic = flag(node, "italic", false);
    object.border = flag(node, "border", false);
    object.numberFormat = text(node, "number-format");
    object.dateFormat = text(node, "date-format");

    // The horizontal and the vertical flag are combined into one value. The first option of each
    // list is the default, so a text without either attribute stands at the top left.
    object.alignment = choice(node, "align", {{"left", Qt::AlignLeft}, {"center", Qt::AlignHCenter}, {"right", Qt::AlignRight}})
        | choice(node, "valign", {{"top", Qt::AlignTop}, {"center", Qt::AlignVCenter}, {"bottom", Qt::AlignBottom}});

    // node.text() gives only the first run of text, so "Total <b>x</b> due" would quietly shrink
    // to "Total ". Refusing inner elements prevents that.
    for (const pugi::xml_node &child : node.children())
        if (child.type() == pugi::node_element)
            fail(child, QStringLiteral("expected only text inside <%1>, found <%2>").arg(QLatin1String(node.name()),
                                                                                          QLatin1String(child.name())));
    try {
        object.text = TextTemplate::parse(QString::fromUtf8(node.text().get()));
    } catch (const std::invalid_argument &e) {
        fail(node, QString::fromStdString(e.what()));
    }
}

// Walks the bands once with two counters: headers waiting for their master data band, and footers
// that band still allows. Two headers, a master data band and two footers take openHeaders to 2
// and back to 0, and footersLeft from 2 down to 0; a third footer is refused.
void TemplateReader::checkStructure()
{
    // Group headers stand right before their master data band, group footers right after it (or after
    // its other footers), never more footers than headers.
    using Type = ReportBand::Type;
    int openHeaders = 0;
    int footersLeft = -1; // -1: no master data band just before
    for (const ReportBand &band : m_result.m_bands) {
        const auto failAt = [&](const QString &problem) { throw ReportError(m_fileName, band.line, problem); };
        // Tested before the switch, so that a band between a header and its master data is refused
        // whatever its type.
        if (openHeaders > 0 && band.type != Type::GroupHeader && band.type != Type::MasterData)
            failAt(QStringLiteral("expected a MasterData band after the GroupHeader band"));
        switch (band.type) {
        case Type::GroupHeader:
            ++openHeaders;
            footersLeft = -1;
            break;
        case Type::MasterData:
            // The headers collected so far belong to this band: their number becomes its allowance
            // of footers, and counting starts again for the next one.
            footersLeft = openHeaders;
            openHeaders = 0;
            break;
        case Type::GroupFooter:
            if (footersLeft <= 0)
                failAt(QStringLiteral("expected a GroupFooter only after a MasterData band with a GroupHeader"));
            --footersLeft;
            break;
        default:
            // Any other band ends the run, so a footer after it is refused even if some were still
            // allowed.
            footersLeft = -1;
            break;
        }
    }
    // Headers at the very end have no following band to trigger the test in the loop. A count
    // above 0 also means that the list is not empty, so back() exists.
    if (openHeaders > 0)
        throw ReportError(m_fileName, m_result.m_bands.back().line,
                          QStringLiteral("expected a MasterData band after the GroupHeader band"));
}

void TemplateReader::checkUniqueNames()
{
    // Bands and objects share one set of names, so a band "Total" and an object "total" clash.
    // Case is ignored because ReportTemplate looks names up that way, and a second match would
    // never be found. Unnamed ones may repeat freely.
    QSet<QString> names;
    const auto check = [&](const QString &name, int line) {
        if (name.isEmpty())
            return;
        if (names.contains(name.toLower()))
            throw ReportError(m_fileName, line, QStringLiteral("expected a unique name, \"%1\" is used before").arg(name));
        names.insert(name.toLower());
    };
    for (const ReportBand &band : m_result.m_bands) {
        check(band.name, band.line);
        for (const ReportObject &object : band.objects)
            check(object.name, object.line);
    }
}

void TemplateReader::allowOnly(const pugi::xml_node &node, std::initializer_list<const char *> names) const
{
    // A misspelt attribute would otherwise fall back to its default unnoticed. The message lists
    // the permitted names in the order the caller gave them.
    for (const pugi::xml_attribute &attribute : node.attributes()) {
        bool allowed = false;
        for (const char *name : names)
            allowed = allowed || std::strcmp(attribute.name(), name) == 0;
        if (!allowed) {
            QStringList expected;
            for (const char *name : names)
                expected.append(quoted(name));
            fail(node, QStringLiteral("expected one of the attributes %1 on <%2>, found \"%3\"")
                           .arg(expected.join(QStringLiteral(", ")), QLatin1String(node.name()),
                                QLatin1String(attribute.name())));
        }
    }
}

QString TemplateReader::text(const pugi::xml_node &node, const char *name, const QString &fallback) const
{
    // The fallback is for a missing attribute only; one that is present but empty gives an empty
    // string.
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? QString::fromUtf8(attribute.value()) : fallback;
}

QString TemplateReader::required(const pugi::xml_node &node, const char *name) const
{
    // An attribute of blanks alone counts as missing, and the value returned has no blanks around
    // it.
    const QString value = text(node, name).trimmed();
    if (value.isEmpty())
        fail(node, QStringLiteral("expected the attribute %1 on <%2>").arg(quoted(name), QLatin1String(node.name())));
    return value;
}

double TemplateReader::length(const pugi::xml_node &node, const char *name, double fallback, bool isRequired) const
{
    // An optional length that is missing or empty takes the fallback. A required one never reaches
    // it, because required throws first.
    const QString value = isRequired ? required(node, name) : text(node, name);
    if (value.isEmpty())
        return fallback;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || number < 0)
        fail(node, QStringLiteral("expected a number of millimetres (or points) of 0 or more for %1, found \"%2\"")
                       .arg(quoted(name), value));
    return number;
}

Qt::Alignment TemplateReader::choice(const pugi::xml_node &node, const char *name,
                                     std::initializer_list<std::pair<const char *, Qt::Alignment>> options) const
{
    // The list must not be empty, since its first entry is the default. An attribute written but
    // left empty matches no option and is refused.
    const QString value = text(node, name, QLatin1String(options.begin()->first));
    QStringList names;
    for (const auto &[optionName, alignment] : options) {
        if (value == QLatin1String(optionName))
            return alignment;
        names.append(QLatin1Char('"') + QLatin1String(optionName) + QLatin1Char('"'));
    }
    fail(node, QStringLiteral("expected %1 %2, found \"%3\"").arg(QLatin1String(name), names.join(QStringLiteral(", ")), value));
}

bool TemplateReader::flag(const pugi::xml_node &node, const char *name, bool fallback) const
{
    // Empty counts as missing here, unlike in choice. Only the lower-case words are accepted, so
    // "True" or "1" is an error.
    const QString value = text(node, name);
    if (value.isEmpty())
        return fallback;
    if (value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("false"))
        return false;
    fail(node, QStringLiteral("expected \"true\" or \"false\" for %1, found \"%2\"").arg(quoted(name), value));
}

QRectF TemplateReader::box(const pugi::xml_node &node) const
{
    // All four must be written; a box has no default position or size.
    return {length(node, "x", 0, true), length(node, "y", 0, true), length(node, "width", 0, true),
            length(node, "height", 0, true)};
}
