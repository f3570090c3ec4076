#pragma once

#include "editor/TableEditor.h"

#include <QString>
#include <QVariantList>

#include <functional>

class DbConnection;
class RecordSet;
class TdmPigmora;

// Where a list comes from and where its changes go: a named data source of the formula database, or
// a local dataset file written whole after every change.
struct TableSource
{
    std::function<void(RecordSet &records)> open;
    TableEditor::ChangeWriter write;
    // What the login may do with the rows, asked when the list opens; unset for a local file, which
    // every login may change.
    std::function<EditorRights()> loginRights;

    static TableSource provider(TdmPigmora &pigmora, const QString &providerName);
    // A source whose statement takes parameters, asked for at each opening (the key of a master row).
    static TableSource provider(TdmPigmora &pigmora, const QString &providerName, std::function<QVariantList()> params);
    static TableSource localFile(const QString &path);
    // What the login's grants allow on the rows of a table.
    static EditorRights grantedOn(DbConnection &connection, const QString &table);
};
