#pragma once

#include "editor/RequiredInput.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <optional>

// One column a list shows: its field and heading. A heading with a text key is translated, the
// heading being the default.
struct ShownColumn
{
    QString field;
    QString heading;
    QString textKey = {};
};

// A column chosen from the rows of a data source: it stores `valueField` and shows `textField`.
struct PickListColumn
{
    QString field;
    QString provider;
    QString valueField;
    QString textField;
};

// How the fields of one grid behave beyond being shown.
struct GridRules
{
    QVector<ShownColumn> shown; // in order; every other field is hidden
    QString keyField;           // given by the database (never typed), unless typed on insert
    QStringList readOnly;       // never typed
    QStringList upperCase;      // typed in capitals
    QStringList checkBoxes;     // 1 checked, 0 not
    QStringList insertOnly;     // typed while the row is new, read-only after
    QVector<PickListColumn> pickLists;
    QString documentField; // a path chosen under the documents folder
    QVector<RequiredInput> required;
    QVariantMap defaults; // values a new row starts with
};

// The rows below a list's main grid that belong to its focused row (translations, models).
struct DetailGrid
{
    QString provider;
    QString joinField; // takes the key of the focused main row
    GridRules rules;
    QString description; // named in the question a half-typed row asks before the main row moves
    bool reReadAfterPost = false;
};

// A master-data list: the table editor over one data source, described by its columns, searches and
// rules. The windows are built from these descriptions alone.
struct MasterDataScreen
{
    QString name;
    QString title;
    QString titleAction; // the menu entry whose caption is the title, when it has one
    QString provider;
    GridRules rules;
    QString locateNumber;
    QString locateName;
    bool searchPanel = true;
    std::optional<DetailGrid> detail;
};

namespace MasterDataScreens {

const QVector<MasterDataScreen> &all();
// Throws AppError for a name that is not a master-data list.
const MasterDataScreen &named(const QString &name);

} // namespace MasterDataScreens
