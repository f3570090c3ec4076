#include "search/ColourSearchStatement.h"

namespace ColourSearchStatement {

QString fieldsArgument(const bool fields[3])
{
    QString text;
    for (int i = 0; i < 3; ++i)
        text += fields[i] ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// Results read by brand, country, code and name. SELECT_COLOR_A sorts only its keys and builds the rows
// as they are fetched, so a large result shows its first page without building every row first.
const QString ResultOrder = QStringLiteral(" order by ZNA_IME, DRZAVA, BAR_KODA, BAR_IME");

std::optional<BoundStatement> build(TSearchType kind, const ColourSearchInput &in)
{
    const QVariant skipCount = 0;
    switch (kind) {
    case stSelectionA: {
        const TSelectionA &a = in.selectionA;
        // A typed colour name that is no entry of the list (a fragment, a "*" pattern) is a criterion
        // of its own: the procedure matches the text.
        if (!a.anySet() && in.colourNameText.trimmed().isEmpty())
            return std::nullopt;
        return BoundStatement{QStringLiteral("select * from SELECT_COLOR_A(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {a.Znamka, a.Bar_Koda, in.colourNameText, a.Barva_Osnovna, a.Tip_Vozila, a.Model,
                               a.Leto, a.Drzava, in.language, skipCount}};
    }
    case stSelectionB: {
        const TSelectionB &b = in.selectionB;
        if (!b.anySet())
            return std::nullopt;
        return BoundStatement{QStringLiteral("select * from SELECT_COLOR_B(?, ?, ?, ?, ?, ?)") + ResultOrder,
                              {b.Box, b.Pigmkoda, b.Chip, b.Recept, in.language, skipCount}};
    }
    case stFullSearch: {
        const QString fields = fieldsArgument(in.fullSearchFields);
        if (!fields.contains(QLatin1Char('1')))
            return std::nullopt;
        return BoundStatement{QStringLiteral("select * from SELECT_COLOR_C(?, ?, ?, ?)") + ResultOrder,
                              {in.fullSearchText, fields, in.language, skipCount}};
    }
    case stLastne:
    case stHistory:
        return BoundStatement{QStringLiteral("select * from SELECT_COLOR_B(?, ?, ?, ?, ?, ?)"),
                              {0, QStringLiteral("x"), 0, 0, in.language, skipCount}};
    case stNone:
        break;
    }
    return std::nullopt;
}

} // namespace ColourSearchStatement
