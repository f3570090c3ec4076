#pragma once

#include <QString>

// What the stock tells the operator, through translation with its defaults.
namespace StockMessages {

// A mix the stock file does not hold: named with its own key.
QString mixNotUpdated(const QString &name, const QString &key);
// A stock file that exists but cannot be read; nothing is changed or written.
QString unreadable(const QString &cause);

} // namespace StockMessages
