#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The text of a PDF file as pdftotext reads it (layout kept, pages separated by form feeds);
// empty when the file cannot be read.
QString pdfText(const QString &path);
// pdfinfo's "Pages:" and "Page size:" lines.
QString pdfInfo(const QString &path);
// Per font of the PDF: whether pdffonts finds it embedded and with a Unicode map.
QList<QPair<bool, bool>> pdfFontsEmbeddedAndUnicode(const QString &path);
