/*
 * Lets the administrator try the coding on a typed text without touching the database. Two calls
 * of addRow build the same block of entry, button and read-only result, one for coding and one for
 * decoding. The coded text is also put into the decoding entry, so pressing the two buttons in
 * turn shows a round trip.
 */
#include "ui/coding/TfrmTestKodiraj.h"

#include "core/context/AppContext.h"
#include "data/TdmPigmora.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmTestKodiraj::TfrmTestKodiraj(const TdmPigmora &pigmora, QWidget *parent)
    : QDialog(parent)
    , m_pigmora(pigmora)
{
    setObjectName(QStringLiteral("frmTestKodiraj"));
    setWindowTitle(GetTextDef(QStringLiteral("frmTestKodiraj"), QStringLiteral("Test kodiranja")));
    // Must exist before the first addRow, which casts layout() to a grid.
    new QGridLayout(this);
    m_edtKodiraj = addRow(QStringLiteral("lblVnesiZaKodiranje"), QStringLiteral("Vnesi za kodiranje"),
                          QStringLiteral("btnKodiraj"), QStringLiteral("Kodiraj"), &TfrmTestKodiraj::btnKodirajClick,
                          &m_edtKodirajRezultat);
    m_edtKodiraj->setText(QStringLiteral("AC KOD"));
    m_edtDekodiraj = addRow(QStringLiteral("lblVnesiZaDekodiranje"), QStringLiteral("Vnesi za dekodirnaje"),
                            QStringLiteral("btnDekode"), QStringLiteral("Dekode"), &TfrmTestKodiraj::btnDekodeClick,
                            &m_edtDekodirajRezultat);
}

// Returns the entry field and hands the result field back through `result`; `click` is the member
// run by the button.
QLineEdit *TfrmTestKodiraj::addRow(const QString &captionKey, const QString &caption, const QString &buttonKey,
                                   const QString &buttonCaption, void (TfrmTestKodiraj::*click)(), QLineEdit **result)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    // Read before anything is added, so each call goes below the last: at a row count of 3 the
    // entry takes row 3 and the result row 4.
    const int row = grid->rowCount();
    auto *edit = new QLineEdit(this);
    // Drops the "btn" prefix: "btnKodiraj" gives "edtKodiraj" and "edtRezultatKodiraj". Keys
    // passed in need a prefix of three letters.
    edit->setObjectName(QStringLiteral("edt") + buttonKey.mid(3));
    auto *button = new QPushButton(GetTextDef(buttonKey, buttonCaption), this);
    button->setObjectName(buttonKey);
    *result = new QLineEdit(this);
    (*result)->setObjectName(QStringLiteral("edtRezultat") + buttonKey.mid(3));
    (*result)->setReadOnly(true);
    grid->addWidget(new QLabel(GetTextDef(captionKey, caption), this), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(button, row, 2);
    grid->addWidget(new QLabel(GetTextDef(QStringLiteral("lblRezultat"), QStringLiteral("Rezultat")), this), row + 1, 0);
    grid->addWidget(*result, row + 1, 1);
    connect(button, &QPushButton::clicked, this, click);
    return edit;
}

void TfrmTestKodiraj::btnKodirajClick()
{
    // Method and field type must stay the same as in btnDekodeClick for the two results to be
    // comparable.
    const QString coded = m_pigmora.Encrypt(m_edtKodiraj->text(), CodingMethod::RunningKey, CodedFieldType::Text);
    m_edtKodirajRezultat->setText(coded);
    m_edtDekodiraj->setText(coded);
}

void TfrmTestKodiraj::btnDekodeClick()
{
    m_edtDekodirajRezultat->setText(m_pigmora.Decrypt(m_edtDekodiraj->text(), CodingMethod::RunningKey, CodedFieldType::Text));
}
