#pragma once

#include <string>
#include <string_view>

// Reads the rows of a packet's ROWDATA straight from the text, as writers of the form lay them out:
// `<ROW name="value" .../>` (or `<ROW ...></ROW>`) separated by white space, up to `</ROWDATA>`.
// Anything else in the section (comments, other elements, text, entities other than the five and
// character references) raises NotPlain: the caller then reads the file through the full XML parser,
// so the two readings never disagree. Building no tree is what makes the common file cheap.
class XmlRowScanner
{
public:
    struct NotPlain
    {
    };

    XmlRowScanner(const char *begin, const char *end);

    // Moves to the next row; false at `</ROWDATA>`, and position() is then just past it.
    bool nextRow();
    const char *rowStart() const { return m_rowStart; }
    const char *position() const { return m_p; }

    struct Attribute
    {
        std::string_view name;
        std::string_view value;
        bool inText = true; // false: the value was unescaped into a scratch buffer valid until the next call
    };
    // The current row's next attribute; false at the row's end. Writers keep the order of the fields:
    // a name equal to `expectedName` comes back as that very view, so the caller need not look it up.
    bool nextAttribute(Attribute &attribute, std::string_view expectedName);

private:
    void expect(std::string_view text);
    std::string_view unescape(std::string_view value);

    const char *m_p;
    const char *m_end;
    const char *m_rowStart = nullptr;
    std::string m_scratch;
};
