/*
 * Asks whether to update now, in a frameless window. The two buttons end the dialog as accepted or
 * rejected, and the check box is a separate answer, read through SkipVersion() after either of
 * them.
 */
#include "ui/update/TfrmUpdateNotify.h"

#include "core/context/AppContext.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The check box is made before the frame exists, so the dialog is its first parent; adding it to
// the frame's layout moves it into the frame.
TfrmUpdateNotify::TfrmUpdateNotify(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_skip(new QCheckBox(GetTextDef(QStringLiteral("verNewSkipVer"), QStringLiteral("Preskoči to verzijo")), this))
{
    setObjectName(QStringLiteral("frmUpdateNotify"));
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto *text = new QLabel(GetTextDef(QStringLiteral("verNewVerPopup"),
                                       QStringLiteral("xObstaja nova verzija. Želite zaleti posodobitev takoj?")), frame);
    text->setObjectName(QStringLiteral("lblNewVersion"));
    text->setWordWrap(true);
    m_skip->setObjectName(QStringLiteral("chkSkipVersion"));
    auto *update = new QPushButton(GetTextDef(QStringLiteral("btnVerUpdate"), QStringLiteral("Posodobi")), frame);
    update->setObjectName(QStringLiteral("btnVerUpdate"));
    // Enter presses this button, so it accepts the update.
    update->setDefault(true);
    auto *close = new QPushButton(GetTextDef(QStringLiteral("btnVerCancel"), QStringLiteral("Izhod")), frame);
    close->setObjectName(QStringLiteral("btnVerCancel"));
    connect(update, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(update);
    buttons->addWidget(close);
    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(text);
    inner->addWidget(m_skip);
    inner->addLayout(buttons);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    setMinimumWidth(360);
}

bool TfrmUpdateNotify::SkipVersion() const
{
    return m_skip->isChecked();
}

void TfrmUpdateNotify::showEvent(QShowEvent *event)
{
    // Borderless, so centred on the window that asked.
    if (QWidget *owner = parentWidget()) {
        // The size must be settled before rect() is used for centring. With the owner's centre at
        // (500, 400) and a notice of 360 x 120, rect().center() is (179, 59) and the window moves
        // to (321, 341).
        adjustSize();
        move(owner->geometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}
