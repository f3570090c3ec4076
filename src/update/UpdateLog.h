#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The update log: each line the date and time, a blank and the text. A listener (the window's memo,
// the tool's output) sees each line as it is added.
class UpdateLog
{
public:
    using Listener = std::function<void(const QString &line)>;

    void setListener(Listener listener) { m_listener = std::move(listener); }
    void clear() { m_lines.clear(); }
    void add(const QString &text);

    const QStringList &lines() const { return m_lines; }
    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    // Whether some line ends with `text` (the texts, without their time).
    bool has(const QString &text) const;

private:
    QStringList m_lines;
    Listener m_listener;
};
