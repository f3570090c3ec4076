#pragma once

#include <QString>

// The texts the own-data archive commands end with, through translation with their defaults.
namespace OwnDataMessages {

QString nothingToExport();
QString exported(const QString &archivePath);
QString restoreQuestion();
QString addQuestion();
QString finished();
QString wrongVersion();
QString canceled();
// `MsgPrenosLastnih` with the number of formulas and then of lines in its "%d" places.
QString transferred(int headers, int lines);
QString error(const QString &cause);

} // namespace OwnDataMessages
