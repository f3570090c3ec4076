#pragma once

#include <QObject>

class DbConnection;
class QWidget;
class TdmPigmora;

// The administrator's coding commands of the menu: "Zakodiraj bazo" and "Preveri kodiranje". Each
// shows its screen modally over `window`.
class CodingCommands : public QObject
{
    Q_OBJECT

public:
    CodingCommands(QWidget *window, TdmPigmora &pigmora, DbConnection &connection);

    // Refused once the database is coded, also when this session coded it.
    void codeDatabase();
    void testCoding();

private:
    QWidget *m_window;
    TdmPigmora &m_pigmora;
    DbConnection &m_connection;
};
