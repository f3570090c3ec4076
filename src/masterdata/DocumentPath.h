#pragma once

#include <QString>

// The path of a brand's or model's document as stored: a file inside the documents folder is kept
// relative to it, any other file with its full path.
namespace DocumentPath {

// The installation's documents folder.
QString folder(const QString &installDir);

// `chosen` may use "\" or "/"; only a path that begins with the documents folder (same letter case)
// loses that beginning. A path that climbs with ".." is refused with AppError: stored relative, it
// would name a file outside the folder.
QString stored(const QString &documentsFolder, const QString &chosen);

} // namespace DocumentPath
