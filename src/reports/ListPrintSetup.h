#pragma once

#include <QString>

#include <functional>

// Where list screens find their templates and the company's texts for them. Installed once the
// database is open; until then lists print their grids and find no templates.
struct ListPrintSetup
{
    QString reportDir;
    std::function<QString(const QString &key)> companyParameter; // the user's company, by parameter name
    std::function<QString()> userFullName;

    static const ListPrintSetup &current();
    static void install(ListPrintSetup setup);
};
