#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// A text a person sees on a window, with where it stands.
struct ShownText
{
    QString where;
    QString text;
};

// Every text a window shows: its title, labels, buttons, check boxes, group box titles, tab texts,
// menu entries and tool bar actions, tooltips and the headers of its grids. Hidden parts are left out.
QList<ShownText> shownTexts(QWidget &window);

// What a text on a screen must not be in the interface language `language` ("S" or "E"): the reason,
// or empty when the text is fine.
QString languageFault(const QString &text, const QString &language);
