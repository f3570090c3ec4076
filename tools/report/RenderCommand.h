#pragma once

#include <QString>
#include <QStringList>

// `render TEMPLATE --data FOLDER [--var NAME=VALUE ...] --pdf OUT`: every dataset file of FOLDER is
// a table named after the file; the variables are texts. Throws with a message for the operator.
struct RenderCommand
{
    QString templatePath;
    QString dataFolder;
    QStringList variables; // NAME=VALUE
    QString pdfPath;
    QString codePage = QStringLiteral("windows-1250");

    void run() const;
};
