/*
 * Builds a frameless tool window around one read-only line edit and keeps its text in step with
 * the scale link. The constructor takes the link's current text and then follows displayChanged;
 * showEvent() places the window once, so later shows leave it where it is.
 */
#include "scale/TfrmTehtanje.h"

#include "scale/ScaleLink.h"

#include <QLineEdit>
#include <QVBoxLayout>

TfrmTehtanje::TfrmTehtanje(const ScaleLink &link, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_display(new QLineEdit(this))
    , m_mainWindow(mainWindow)
{
    setWindowTitle(QStringLiteral("Tehtanje"));
    m_display->setObjectName(QStringLiteral("edtDisplay"));
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = m_display->font();
    font.setPointSize(font.pointSize() * 2);
    font.setBold(true);
    m_display->setFont(font);
    // Without this the display would stay blank until the next displayChanged.
    m_display->setText(link.displayText());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_display);
    connect(&link, &ScaleLink::displayChanged, m_display, &QLineEdit::setText);
}

void TfrmTehtanje::showEvent(QShowEvent *event)
{
    if (!m_placed && m_mainWindow) {
        QRect frame = geometry();
        frame.moveCenter(m_mainWindow->geometry().center());
        move(frame.topLeft());
        m_placed = true;
    }
    QWidget::showEvent(event);
}
