#pragma once

#include <QString>

// The text of a PDF file as pdftotext reads it (layout kept, pages separated by form feeds);
// empty when the file cannot be read.
QString pdfText(const QString &path);
// pdfinfo's "Pages:" and "Page size:" lines.
QString pdfInfo(const QString &path);
