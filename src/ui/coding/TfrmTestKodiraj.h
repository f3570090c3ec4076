#pragma once

#include <QDialog>

class QLineEdit;
class TdmPigmora;

// "Test kodiranja": codes and decodes a typed text with the running-key stream, whatever the coded
// flag says.
class TfrmTestKodiraj : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmTestKodiraj(const TdmPigmora &pigmora, QWidget *parent = nullptr);

    void btnKodirajClick();
    void btnDekodeClick();

private:
    QLineEdit *addRow(const QString &captionKey, const QString &caption, const QString &buttonKey,
                      const QString &buttonCaption, void (TfrmTestKodiraj::*click)(), QLineEdit **result);

    const TdmPigmora &m_pigmora;
    QLineEdit *m_edtKodiraj;
    QLineEdit *m_edtKodirajRezultat;
    QLineEdit *m_edtDekodiraj;
    QLineEdit *m_edtDekodirajRezultat;
};
