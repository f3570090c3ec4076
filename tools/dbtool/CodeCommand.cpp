#include "CodeCommand.h"

#include "DbToolOptions.h"

#include "core/db/DbConnection.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingKeys.h"
#include "core/text/CodePage.h"
#include "data/coding/CodingRun.h"
#include "data/coding/ColumnCoder.h"
#include "data/coding/FieldCoder.h"

#include <QDateTime>
#include <QTextStream>

namespace {

// The log on the standard output; the status only at the ends of the tables, where the log has it.
class ConsoleObserver : public CodingRun::Observer
{
public:
    void log(const QString &text) override
    {
        QTextStream(stdout) << QDateTime::currentDateTime().toString(Qt::ISODate) << ' ' << text << Qt::endl;
    }
};

// The installation's code page: the stream coding must match the program's, or the names read back wrong.
QByteArray codePageOf(const DbToolOptions &options)
{
    if (options.settingsFile.isEmpty())
        return CodePage::defaultName();
    const IniFile settings = IniFile::load(options.settingsFile, CodePage::named(CodePage::defaultName()));
    const QString name = settings.read(InstallationKeys::CodePage);
    return name.isEmpty() ? CodePage::defaultName() : name.toLatin1();
}

} // namespace

int RunCodingRun(const DbToolOptions &options)
{
    DbConnection connection;
    connection.open(options.connectionParams());
    const FieldCoder fieldCoder(CodePage::named(codePageOf(options)), QLatin1Char('.'));
    const ColumnCoder coder(fieldCoder);
    CodingRun run(connection, coder);
    ConsoleObserver observer;
    const CodingRun::Outcome outcome = run.run({options.verify, 100}, observer);
    QTextStream err(stderr);
    switch (outcome) {
    case CodingRun::Outcome::Coded:
        observer.log(QStringLiteral("ok:%1 err:%2").arg(run.okCount()).arg(run.errorCount()));
        return 0;
    case CodingRun::Outcome::AlreadyCoded:
        err << "pigmora-dbtool: the database is coded already" << Qt::endl;
        return 1;
    case CodingRun::Outcome::Stopped:
    case CodingRun::Outcome::Failed:
        err << "pigmora-dbtool: " << run.failure() << "; nothing was changed" << Qt::endl;
        return 1;
    }
    return 1;
}
