#pragma once

#include <QString>

class QWidget;

// The file dialog of a "Datoteka" input: it starts in the installation's documents folder (made when
// missing) and returns the path as it is stored (see DocumentPath), or nothing when cancelled.
QString ChooseDocument(QWidget *parent, const QString &installDir);
