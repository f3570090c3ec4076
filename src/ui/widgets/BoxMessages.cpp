#include "ui/widgets/BoxMessages.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QMessageBox::StandardButtons toStandard(UserMessages::Buttons buttons)
{
    QMessageBox::StandardButtons standard;
    if (buttons & UserMessages::Ok) standard |= QMessageBox::Ok;
    if (buttons & UserMessages::Cancel) standard |= QMessageBox::Cancel;
    if (buttons & UserMessages::Yes) standard |= QMessageBox::Yes;
    if (buttons & UserMessages::No) standard |= QMessageBox::No;
    return standard;
}

UserMessages::Button fromStandard(int button)
{
    switch (button) {
    case QMessageBox::Ok: return UserMessages::Ok;
    case QMessageBox::Yes: return UserMessages::Yes;
    case QMessageBox::No: return UserMessages::No;
    default: return UserMessages::Cancel;
    }
}

QMessageBox::Icon iconOf(UserMessages::Kind kind)
{
    switch (kind) {
    case UserMessages::Kind::Warning: return QMessageBox::Warning;
    case UserMessages::Kind::Error: return QMessageBox::Critical;
    case UserMessages::Kind::Information: return QMessageBox::Information;
    case UserMessages::Kind::Question: break;
    }
    return QMessageBox::Question;
}

QWidget *windowOf(QObject *parent)
{
    if (auto *window = qobject_cast<QWidget *>(parent))
        return window;
    return QApplication::activeWindow();
}

} // namespace

UserMessages::Button BoxMessages::ask(Kind kind, const QString &text, Buttons buttons, QObject *parent)
{
    QMessageBox box(iconOf(kind), QApplication::applicationDisplayName(), text, toStandard(buttons), windowOf(parent));
    return fromStandard(box.exec());
}

std::optional<QString> BoxMessages::askText(const QString &title, const QString &prompt, bool masked,
                                            const QString &initial, QObject *parent)
{
    bool ok = false;
    const QString text = QInputDialog::getText(windowOf(parent), title, prompt,
                                               masked ? QLineEdit::Password : QLineEdit::Normal, initial, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}
