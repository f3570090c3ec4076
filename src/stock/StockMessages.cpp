/*
 * Builds the stock's two operator messages: the one about a mix is fixed text around its name and
 * key, the other looks its heading up with GetTextDef and puts the cause on a second line.
 */
#include "stock/StockMessages.h"

#include "core/context/AppContext.h"

namespace StockMessages {

QString mixNotUpdated(const QString &name, const QString &key)
{
    return QStringLiteral("Internal problem: Mix ") + name + QStringLiteral("(id=") + key + QStringLiteral(") not updated");
}

QString unreadable(const QString &cause)
{
    return GetTextDef(QStringLiteral("StockUnreadable"),
                      QStringLiteral("Zaloge ni mogoče prebrati, zato ostaja nespremenjena:"))
        + QLatin1Char('\n') + cause;
}

} // namespace StockMessages
