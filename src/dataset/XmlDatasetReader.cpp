#include "dataset/XmlDatasetReader.h"

#include "dataset/ChangeLogAssembler.h"
#include "core/text/CodePage.h"
#include "dataset/DatasetError.h"
#include "dataset/Utf8Check.h"
#include "dataset/XmlValueText.h"

#include <pugixml.hpp>

#include <QRegularExpression>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace XmlDatasetReader {

namespace {

// Texts repeat down a column (mix names) and cost a string each: a short text is converted once per
// distinct text of its field.
constexpr size_t MaxSharedTextLength = 40;
constexpr size_t MaxSharedTextsPerField = 4096;

bool isSharedText(FieldType type)
{
    return type == FieldType::String || type == FieldType::FixedChar || type == FieldType::WideString;
}

// Names are short; an inlined comparison beats a library call per attribute.
bool sameName(const char *a, const char *b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// A refused value is quoted in the message only as far as a reader needs to find it.
QString shortened(const char *text)
{
    constexpr qsizetype MaxQuoted = 40;
    const QByteArray start = QByteArray(text, qsizetype(qstrnlen(text, MaxQuoted + 1)));
    if (start.size() <= MaxQuoted)
        return QString::fromUtf8(start);
    return QString::fromUtf8(start.left(MaxQuoted)) + QStringLiteral("...");
}

class Reader
{
public:
    Reader(QByteArray data, const QString &fileName)
        : m_data(std::move(data))
        , m_fileName(fileName)
    {
    }

    DatasetContent read(const CodePage &defaultCodePage)
    {
        toUtf8(defaultCodePage);
        const qsizetype invalid = Utf8Check::firstInvalidByte(m_data);
        if (invalid >= 0)
            fail(int(invalid), QStringLiteral("the text is not valid UTF-8"));
        const qsizetype nullReference = Utf8Check::firstNullReference(m_data);
        if (nullReference >= 0)
            fail(int(nullReference), QStringLiteral("the text refers to character 0"));
        const pugi::xml_parse_result parsed = m_document.load_buffer_inplace(
            m_data.data(), size_t(m_data.size()), pugi::parse_minimal | pugi::parse_escapes, pugi::encoding_utf8);
        if (!parsed)
            fail(int(parsed.offset), QString::fromUtf8(parsed.description()));
        const pugi::xml_node packet = m_document.document_element();
        if (std::strcmp(packet.name(), "DATAPACKET") != 0)
            fail(int(packet.offset_debug()), QStringLiteral("not a dataset file (no DATAPACKET element)"));
        const pugi::xml_node metadata = packet.child("METADATA");
        const pugi::xml_node fields = metadata.child("FIELDS");
        if (!fields)
            fail(int(packet.offset_debug()), QStringLiteral("the packet has no METADATA with FIELDS"));
        DatasetContent content;
        for (const pugi::xml_node field : fields.children("FIELD"))
            content.fields.push_back(readField(field));
        readRows(packet.child("ROWDATA"), metadata.child("PARAMS"), content);
        return content;
    }

private:
    [[noreturn]] void fail(int offset, const QString &what) const
    {
        int line = 1;
        int column = 1;
        for (int i = 0; i < offset && i < m_data.size(); ++i) {
            if (m_data[i] == '\n') {
                ++line;
                column = 1;
            } else if ((uchar(m_data[i]) & 0xC0) != 0x80) {
                ++column;
            }
        }
        throw DatasetError(QStringLiteral("%1: line %2, column %3: %4").arg(m_fileName).arg(line).arg(column).arg(what));
    }

    // The declaration decides the encoding: UTF-8 when it says so, else a single-byte code page.
    void toUtf8(const CodePage &defaultCodePage)
    {
        if (m_data.startsWith("\xEF\xBB\xBF")) {
            m_data.remove(0, 3);
            return;
        }
        const qsizetype end = m_data.indexOf("?>");
        const QByteArray declaration = m_data.startsWith("<?xml") && end > 0 ? m_data.left(end) : QByteArray();
        static const QRegularExpression encodingPattern(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
        const QRegularExpressionMatch match = encodingPattern.match(QString::fromLatin1(declaration));
        const QByteArray encoding = match.hasMatch() ? match.captured(1).toLatin1().toUpper() : QByteArray();
        if (encoding == "UTF-8" || encoding == "UTF8")
            return;
        const CodePage *codePage = &defaultCodePage;
        if (!encoding.isEmpty()) {
            try {
                codePage = &CodePage::named(encoding);
            } catch (const AppError &error) {
                fail(0, error.message());
            }
        }
        const bool ascii = std::all_of(m_data.cbegin(), m_data.cend(), [](char c) { return uchar(c) < 0x80; });
        if (!ascii)
            m_data = codePage->toUtf8(m_data);
    }

    DatasetField readField(const pugi::xml_node node) const
    {
        DatasetField field;
        field.name = QString::fromUtf8(node.attribute("attrname").value());
        if (field.name.isEmpty())
            fail(int(node.offset_debug()), QStringLiteral("a FIELD without attrname"));
        const QByteArray type = node.attribute("fieldtype").value();
        field.subtype = QString::fromUtf8(node.attribute("SUBTYPE").value());
        field.size = node.attribute("WIDTH").as_int();
        field.required = node.attribute("required").as_bool();
        field.readOnly = node.attribute("readonly").as_bool();
        static const QList<QPair<QByteArray, FieldType>> types = {
            {"i2", FieldType::SmallInt}, {"ui2", FieldType::UnsignedSmall}, {"i4", FieldType::Integer},
            {"i8", FieldType::LargeInt}, {"r8", FieldType::Float}, {"boolean", FieldType::Boolean},
            {"string", FieldType::String}, {"string.uni", FieldType::WideString}, {"date", FieldType::Date},
            {"time", FieldType::Time}, {"dateTime", FieldType::DateTime}, {"SQLdateTime", FieldType::SqlTimestamp},
            {"bin.hex", FieldType::Blob}};
        const auto known = std::find_if(types.begin(), types.end(), [&](const auto &entry) { return entry.first == type; });
        if (known == types.end())
            fail(int(node.offset_debug()),
                 QStringLiteral("field %1 has the unknown type \"%2\"").arg(field.name, QString::fromUtf8(type)));
        field.type = known->second;
        const bool textSubtype = field.subtype.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0
            || field.subtype.compare(QLatin1String("WideText"), Qt::CaseInsensitive) == 0;
        if (field.type == FieldType::Blob && textSubtype)
            field.type = FieldType::Memo;
        if (field.type == FieldType::String && field.subtype.compare(QLatin1String("FixedChar"), Qt::CaseInsensitive) == 0)
            field.type = FieldType::FixedChar;
        if (field.type == FieldType::FixedChar || (field.type == FieldType::Blob && field.subtype == QLatin1String("Binary")))
            field.subtype.clear();
        if (field.type == FieldType::Memo && field.subtype == QLatin1String("Text"))
            field.subtype.clear();
        return field;
    }

    // Field names to indexes in one hash lookup per attribute; writers keep the field order, so the
    // field after the previous match is tried first.
    class FieldLookup
    {
    public:
        explicit FieldLookup(const QVector<QByteArray> &names)
            : m_names(names)
        {
            for (int i = 0; i < m_names.size(); ++i)
                m_indexes.emplace(std::string_view(m_names[i].constData(), size_t(m_names[i].size())), i);
        }

        // `value` is the attribute's value: in the parsed buffer it follows the name and `="`, which
        // gives the name's length without reading past it.
        int find(const char *name, const char *value, int expected) const
        {
            if (expected < m_names.size()) {
                const QByteArray &candidate = m_names[expected];
                const auto length = std::uintptr_t(value) - std::uintptr_t(name);
                if (length == std::uintptr_t(candidate.size()) + 2 && std::memcmp(name, candidate.constData(), size_t(candidate.size())) == 0)
                    return expected;
            }
            const auto found = m_indexes.find(std::string_view(name));
            return found == m_indexes.end() ? -1 : found->second;
        }

    private:
        const QVector<QByteArray> &m_names;
        std::unordered_map<std::string_view, int> m_indexes;
    };

    void readRows(const pugi::xml_node rowData, const pugi::xml_node params, DatasetContent &content) const
    {
        const int fieldCount = int(content.fields.size());
        QVector<QByteArray> names;
        for (const DatasetField &field : std::as_const(content.fields))
            names.push_back(field.name.toUtf8());
        const FieldLookup lookup(names);
        QVector<int> changeLog;
        for (const QByteArray &number : QByteArray(params.attribute("CHANGE_LOG").value()).split(' ')) {
            bool ok = true;
            if (!number.isEmpty())
                changeLog.push_back(number.toInt(&ok));
            if (!ok)
                fail(int(params.offset_debug()), QStringLiteral("the change log holds \"%1\"").arg(shortened(number.constData())));
        }
        // Record states and unchanged fields are kept only for packets that carry a change log.
        std::vector<int> states;
        std::vector<QVector<bool>> unchangedFields;
        bool logged = false;
        int rowNumber = 0;
        std::vector<char> present(static_cast<size_t>(fieldCount), 0);
        // Texts point into the parsed buffer, which lives as long as the reader.
        std::vector<std::unordered_map<std::string_view, QString>> sharedTexts(static_cast<size_t>(fieldCount));
        int rowCount = 0;
        for (pugi::xml_node row = rowData.first_child(); row; row = row.next_sibling())
            ++rowCount;
        content.prepareColumns(rowCount);
        for (pugi::xml_node row = rowData.first_child(); row; row = row.next_sibling()) {
            if (!sameName(row.name(), "ROW"))
                continue;
            ++rowNumber;
            std::fill(present.begin(), present.end(), 0);
            int state = 0;
            int expected = 0;
            for (pugi::xml_attribute attribute = row.first_attribute(); attribute; attribute = attribute.next_attribute()) {
                const char *name = attribute.name();
                const char *value = attribute.value();
                const int index = lookup.find(name, value, expected);
                if (index < 0) {
                    if (std::strcmp(name, "RowState") == 0)
                        state = attribute.as_int();
                    continue;
                }
                if (present[size_t(index)])
                    fail(int(row.offset_debug()), QStringLiteral("row %1 gives field %2 twice").arg(rowNumber).arg(content.fields[index].name));
                expected = index + 1;
                present[size_t(index)] = 1;
                const std::string_view text(value);
                ValueColumn &column = content.columns[size_t(index)];
                if (isSharedText(column.type())) {
                    auto &texts = sharedTexts[size_t(index)];
                    const auto found = texts.find(text);
                    if (found != texts.end()) {
                        column.appendText(found->second);
                        continue;
                    }
                }
                if (!XmlValueText::parse(text.data(), text.size(), column))
                    fail(int(row.offset_debug()), QStringLiteral("row %1, field %2: invalid value \"%3\"")
                                                      .arg(rowNumber)
                                                      .arg(content.fields[index].name, shortened(text.data())));
                if (isSharedText(column.type()) && text.size() <= MaxSharedTextLength
                    && sharedTexts[size_t(index)].size() < MaxSharedTextsPerField)
                    sharedTexts[size_t(index)].emplace(text, column.text(column.size() - 1));
            }
            for (int f = 0; f < fieldCount; ++f) {
                if (!present[size_t(f)])
                    content.columns[size_t(f)].appendNull();
            }
            content.log.emplace_back();
            if (state != 0 && !logged) {
                logged = true;
                states.resize(content.log.size() - 1, 0);
                unchangedFields.resize(content.log.size() - 1);
            }
            if (logged) {
                states.push_back(state);
                QVector<bool> unchanged;
                if (state & ChangeLogAssembler::Modified) {
                    for (const char has : present)
                        unchanged.push_back(!has);
                }
                unchangedFields.push_back(std::move(unchanged));
            }
        }
        if (!logged)
            return;
        try {
            ChangeLogAssembler::assemble(content, changeLog, states, unchangedFields);
        } catch (const DatasetError &error) {
            fail(int(params.offset_debug()), error.message());
        }
    }

    QByteArray m_data;
    QString m_fileName;
    pugi::xml_document m_document;
};

} // namespace

DatasetContent read(QByteArray data, const QString &fileName, const CodePage &defaultCodePage)
{
    return Reader(std::move(data), fileName).read(defaultCodePage);
}

} // namespace XmlDatasetReader
