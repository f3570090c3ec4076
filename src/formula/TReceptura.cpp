/*
 * Builds the one-line header from the filled texts, adding "/ " only after text that is not empty,
 * and positions last.
 */
#include "formula/TReceptura.h"

namespace {

QString withSlash(const QString &text)
{
    return text.isEmpty() ? QString() : text + QStringLiteral("/ ");
}

} // namespace

QString TReceptura::headerText() const
{
    QString header = withSlash(Zna_Ime) + withSlash(Bar_Koda) + Bar_Ime;
    if (!Var_Ime.isEmpty())
        header += QStringLiteral(", ") + Var_Ime;
    return withSlash(header) + withSlash(Kvaliteta_Ime) + withSlash(Sloj) + Pozicije;
}
