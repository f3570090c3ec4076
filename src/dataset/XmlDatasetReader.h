#pragma once

#include "dataset/DatasetContent.h"

#include <QByteArray>
#include <QString>

class CodePage;

// Reads a data packet in the XML form, from this system or any other writer of the form: UTF-8 when
// the declaration says so, else the given single-byte code page (or the one the declaration names).
// Attributes may come in any order, unknown ones are ignored, rows may still carry RowState.
// A broken file raises DatasetError naming the file and the line.
namespace XmlDatasetReader {

// Rows are read straight from the text when they are laid out plainly; Tree reads every file through
// the parser's tree, which gives the same content (tests compare the two).
enum class RowReading { Streamed, Tree };

DatasetContent read(QByteArray data, const QString &fileName, const CodePage &defaultCodePage,
                    RowReading mode = RowReading::Streamed);

} // namespace XmlDatasetReader
