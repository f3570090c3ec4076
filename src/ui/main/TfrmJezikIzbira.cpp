/*
 * Lets the user pick a language from a list that opens on the current one. Rows are added in the
 * order of the language vector, and chosenCode() relies on that to turn the selected row back into
 * a code. An event filter on the list handles typed letters and digits as a jump to a language.
 */
#include "ui/main/TfrmJezikIzbira.h"

#include "core/context/AppContext.h"
#include "ui/widgets/DialogButtons.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmJezikIzbira::TfrmJezikIzbira(const QVector<LanguageRow> &languages, const QString &caption, QWidget *parent)
    : QDialog(parent)
    , m_languages(languages)
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("frmJezikIzbira"));
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Jeziki") : caption);
    m_list->setObjectName(QStringLiteral("lstJeziki"));
    for (const LanguageRow &row : languages)
        m_list->addItem(row.ime);
    // Must follow the filling of the list, since a row can only be selected once it exists.
    m_list->setCurrentRow(IndexOfLanguage(languages, CurrentLanguage()));
    // The focused list gets key presses first, so the dialog has to filter them there.
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setToolTip(GetText(QStringLiteral("Potrdi")));
    QPushButton *exit = buttons->addButton(QDialogButtonBox::Cancel);
    exit->setObjectName(QStringLiteral("btnIzhod"));
    exit->setToolTip(GetTextDef(QStringLiteral("Izhod"), QStringLiteral("Iz&hod")));
    CaptionDialogButtons(*buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(GetText(QStringLiteral("Jezik")), this));
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

// Gives the code of the selected row, or an empty string when none is selected. It doesn't tell
// whether the dialog was accepted, so the caller must check that separately.
QString TfrmJezikIzbira::chosenCode() const
{
    const int row = m_list->currentRow();
    return row >= 0 && row < m_languages.size() ? m_languages.at(row).koda : QString();
}

bool TfrmJezikIzbira::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const QString typed = static_cast<QKeyEvent *>(event)->text();
    // Arrow keys, Enter and the like carry no single letter or digit; returning false leaves them
    // to the list.
    if (typed.size() != 1 || !typed.at(0).isLetterOrNumber())
        return false;
    const int row = IndexOfLanguageStartingWith(m_languages, typed.at(0));
    if (row >= 0)
        m_list->setCurrentRow(row);
    // The key is consumed even when no language matches, so the list's own keyboard search doesn't
    // move the selection as well.
    return true;
}
