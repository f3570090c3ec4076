#pragma once

#include "core/db/DbQuery.h"
#include "core/dm/TdmMain.h"
#include "core/settings/UserSettings.h"
#include "data/TdmPigmora.h"
#include "dataset/RecordSet.h"
#include "support/DatabaseFixture.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// A copy of the demo database behind TdmMain and the formula data module, with a per-user store of
// the test's own.
class PigmoraFixture : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userDir.path());
        DatabaseFixture::SetUp();
        dmMain.setDbConnection(connection);
        userSettings = std::make_unique<UserSettings>();
        createModule();
    }

    // A new module over the same connection, as at the next start.
    void createModule()
    {
        dmMain.RefreshParams();
        pigmora = std::make_unique<TdmPigmora>(dmMain, *userSettings);
        pigmora->DataModuleCreate();
    }

    // Opens a source, lets `change` edit what it delivered, and applies the changes.
    template <typename Change>
    void changeThrough(const QString &source, const QVariantList &params, Change &&change)
    {
        RecordSet set;
        pigmora->Open(source, set, params);
        change(set);
        pigmora->ApplyUpdates(source, set);
    }

    // Appends one record with the given values, its key left to the database.
    static void appendRecord(RecordSet &set, const QString &keyField, const QVariantMap &values)
    {
        set.setFieldRequired(keyField, false);
        set.append();
        for (auto value = values.begin(); value != values.end(); ++value)
            set.setValue(value.key(), value.value());
        set.post();
    }

    QTemporaryDir userDir;
    TdmMain dmMain;
    std::unique_ptr<UserSettings> userSettings;
    std::unique_ptr<TdmPigmora> pigmora;
};
