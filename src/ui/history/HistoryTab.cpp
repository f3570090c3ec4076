#include "ui/history/HistoryTab.h"

#include "core/context/AppContext.h"
#include "core/error/AppError.h"
#include "local/HistorySchema.h"
#include "local/HistoryStore.h"
#include "ui/widgets/CriteriaComboBox.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The earliest date stands for "no date" and shows empty.
const QDate NoDate(1900, 1, 1);

// The calendar of a date box that is empty opens at today, not at the date that stands for "no date".
// Today is only highlighted: the box takes a date when the operator picks one.
class TodayCalendar : public QCalendarWidget
{
protected:
    void showEvent(QShowEvent *event) override
    {
        if (selectedDate() <= NoDate) {
            const QDate today = QDate::currentDate();
            const QSignalBlocker quiet(this);
            setSelectedDate(today);
            setCurrentPage(today.year(), today.month());
        }
        QCalendarWidget::showEvent(event);
    }
};

QDateEdit *dateEdit(const char *name, QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumDate(NoDate);
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setCalendarPopup(true);
    edit->setCalendarWidget(new TodayCalendar); // the box's popup holds it
    edit->setDisplayFormat(AppContext::instance().formats.dateFormat());
    edit->setDate(NoDate);
    return edit;
}

} // namespace

HistoryTab::HistoryTab(HistoryStore &store, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_naziv(new CriteriaComboBox(this))
    , m_vozilo(new CriteriaComboBox(this))
    , m_od(dateEdit("edtHistoryDatumOd", this))
    , m_do(dateEdit("edtHistoryDatumDo", this))
    , m_lblNaziv(new QLabel(this))
    , m_lblVozilo(new QLabel(this))
    , m_lblOd(new QLabel(this))
    , m_lblDo(new QLabel(this))
    , m_edit(new QPushButton(this))
{
    setObjectName(QStringLiteral("pnlHistory"));
    m_naziv->setObjectName(QStringLiteral("cbHistoryNaziv1"));
    m_vozilo->setObjectName(QStringLiteral("cbHistoryVozilo"));
    m_lblNaziv->setObjectName(QStringLiteral("lblHistoryNaziv"));
    m_lblVozilo->setObjectName(QStringLiteral("lblHistoryVozilo"));
    m_lblOd->setObjectName(QStringLiteral("lblHistoryOd"));
    m_lblDo->setObjectName(QStringLiteral("lblHistoryDo"));
    m_edit->setObjectName(QStringLiteral("btnHistoryEdit"));
    m_lblNaziv->setBuddy(m_naziv);
    m_lblVozilo->setBuddy(m_vozilo);
    for (CriteriaComboBox *box : {m_naziv, m_vozilo})
        box->lineEdit()->setMaxLength(50);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_lblNaziv, 0, 0);
    grid->addWidget(m_naziv, 0, 1, 1, 3);
    grid->addWidget(m_lblVozilo, 1, 0);
    grid->addWidget(m_vozilo, 1, 1, 1, 3);
    grid->addWidget(m_lblOd, 2, 0);
    grid->addWidget(m_od, 2, 1);
    grid->addWidget(m_lblDo, 2, 2);
    grid->addWidget(m_do, 2, 3);
    grid->addWidget(m_edit, 0, 4);
    grid->setColumnStretch(5, 1);

    connect(m_naziv, &CriteriaComboBox::entered, this, [this] { fillList(m_naziv, HistorySchema::zNaziv1, m_vozilo); });
    connect(m_vozilo, &CriteriaComboBox::entered, this, [this] { fillList(m_vozilo, HistorySchema::zVozilo, m_naziv); });
    for (CriteriaComboBox *box : {m_naziv, m_vozilo})
        connect(box, &CriteriaComboBox::returnPressed, this, [this] { emit searchRequested(); });
    for (QWidget *input : std::initializer_list<QWidget *>{m_naziv, m_vozilo, m_od, m_do})
        input->installEventFilter(this);
    connect(m_edit, &QPushButton::clicked, this, &HistoryTab::editRequested);
    translateCaptions();
}

void HistoryTab::translateCaptions()
{
    m_lblNaziv->setText(GetTextDef(QStringLiteral("lblZgodovinaNaziv"), QStringLiteral("Naziv:")));
    m_lblVozilo->setText(GetTextDef(QStringLiteral("lblZgodovinaVozilo"), QStringLiteral("&Vozilo:")));
    m_lblOd->setText(GetTextDef(QStringLiteral("lblZgodovinaDatumOd"), QStringLiteral("Datum od:")));
    m_lblDo->setText(GetTextDef(QStringLiteral("lblZgodovinaDatumDo"), QStringLiteral("do:")));
    m_edit->setText(GetTextDef(QStringLiteral("heButtonCaption"), QStringLiteral("Urejanje")));
}

QDate HistoryTab::dateOf(const QDateEdit *edit) const
{
    return edit->date() == NoDate ? QDate() : edit->date();
}

HistorySelection HistoryTab::selection() const
{
    return {m_naziv->currentText().trimmed(), m_vozilo->currentText().trimmed(), dateOf(m_od), dateOf(m_do)};
}

void HistoryTab::clear()
{
    m_naziv->clearText();
    m_vozilo->clearText();
    m_od->setDate(NoDate);
    m_do->setDate(NoDate);
}

void HistoryTab::forgetLists()
{
    m_naziv->setListItems({});
    m_vozilo->setListItems({});
}

void HistoryTab::fillList(CriteriaComboBox *box, int column, CriteriaComboBox *other)
{
    other->clearText();
    QStringList values;
    try {
        m_store.load();
        values = HistorySearch::pickList(m_store.records(), column);
    } catch (const AppError &) {
        // an unreadable history leaves the list empty; the list command tells why
    }
    box->setListItems(values);
    emit listCountChanged(int(values.size()));
}

bool HistoryTab::typedIntoDate(QDateEdit *edit, QChar typed)
{
    // The blank that stands for "no date" takes no typing: the first key starts on today's date with
    // the day chosen, so what is typed replaces it section by section.
    if (edit->date() == NoDate) {
        edit->setDate(QDate::currentDate());
        edit->setSelectedSection(QDateTimeEdit::DaySection);
    }
    // A separator typed after a full day or month, where the box has moved on by itself already,
    // would land in the next section: it is skipped.
    const QLineEdit *text = edit->findChild<QLineEdit *>();
    const int at = text->hasSelectedText() ? text->selectionStart() : text->cursorPosition();
    return typed.isDigit() || at == 0 || text->text().at(at - 1).isDigit();
}

void HistoryTab::showEvent(QShowEvent *event)
{
    translateCaptions();
    QWidget::showEvent(event);
}

bool HistoryTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        emit entered();
    else if (event->type() == QEvent::KeyPress && (watched == m_od || watched == m_do)) {
        auto *edit = static_cast<QDateEdit *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            edit->setDate(NoDate); // a date is emptied as a whole
            return true;
        }
        if (!key->text().trimmed().isEmpty())
            return !typedIntoDate(edit, key->text().at(0));
    }
    return QWidget::eventFilter(watched, event);
}
