#pragma once

#include "editor/TableEditor.h"

#include <QString>

#include <functional>

class RecordSet;
class TdmPigmora;

// Where a list comes from and where its changes go: a named data source of the formula database, or
// a local dataset file written whole after every change.
struct TableSource
{
    std::function<void(RecordSet &records)> open;
    TableEditor::ChangeWriter write;

    static TableSource provider(TdmPigmora &pigmora, const QString &providerName);
    static TableSource localFile(const QString &path);
};
