// The SQL script lexer: every token advances, and the walk ends.
#include "core/script/TSQLLexer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TSQLLexer lexer(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    const qsizetype bound = lexer.SQLText().size() * 2 + 4;
    for (qsizetype step = 0; lexer.NextToken() != tkEOF; ++step) {
        if (step > bound || lexer.position() > lexer.SQLText().size())
            std::abort(); // a lexer that does not advance or runs past the text
        lexer.TokenText();
    }
    return 0;
}
