#pragma once

#include "UpdateTestSupport.h"

#include "update/OnlineServiceSettings.h"
#include "update/OnlineUpdate.h"

#include "core/dm/TdmMain.h"
#include "support/DatabaseFixture.h"

#include <QTemporaryDir>

#include <memory>

class CodePage;

// The installation's single-byte code page.
const CodePage &codePage();

// A local database behind TdmMain and the reference online service over a folder of the test's own:
// its accounts, scripts, tables and a source database made from the demo database.
class OnlineServiceFixture : public DatabaseFixture
{
protected:
    static constexpr const char *password = "Geslo čez 8!";

    void SetUp() override;

    void setScript(int recordId, int updateId, const QString &script);
    void setTables(const QStringList &tables);
    // Statements run on the source database; before startService, which serves a copy of it.
    void fillSource(const QStringList &statements);
    void startService();
    // The service started with `count` boxes (keys 5001 on) as its only table to copy.
    void serveBoxes(int count);
    void stopService() { m_service.reset(); }

    // The settings of this service; `password` of the online update's user.
    OnlineServiceSettings settings(const QString &userPassword = QString::fromUtf8(password)) const;
    // One online update through a new logon.
    OnlineUpdate::Result run(OnlineUpdateProgress progress = {});
    bool recorded(int updateId);

    TdmMain m_local;

private:
    QTemporaryDir m_private;
    QTemporaryDir m_serviceDir;
    QString m_folder;
    std::unique_ptr<TestDatabase> m_source;
    std::unique_ptr<UpdateServerProcess> m_service;
};
