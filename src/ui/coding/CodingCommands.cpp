#include "ui/coding/CodingCommands.h"

#include "core/context/AppContext.h"
#include "data/TdmPigmora.h"
#include "ui/coding/TfrmKodiranje.h"
#include "ui/coding/TfrmTestKodiraj.h"
#include "ui/widgets/MessageBox.h"

CodingCommands::CodingCommands(QWidget *window, TdmPigmora &pigmora, DbConnection &connection)
    : QObject(window)
    , m_window(window)
    , m_pigmora(pigmora)
    , m_connection(connection)
{
}

void CodingCommands::codeDatabase()
{
    // The stored setting shows a run of this session only after a restart; the module's flag at once.
    if (m_pigmora.Encripted() || m_pigmora.bEncripted()) {
        MessageBox::error(m_window, GetTextDef(QStringLiteral("txtBazaZeKodirana"), QStringLiteral("Baza je že kodirana!")));
        return;
    }
    TfrmKodiranje dialog(m_connection, m_pigmora, m_window);
    dialog.exec();
}

void CodingCommands::testCoding()
{
    TfrmTestKodiraj dialog(m_pigmora, m_window);
    dialog.exec();
}
