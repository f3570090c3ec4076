#pragma once

#include <QString>

#include <stdexcept>

// A template that cannot be printed: which file, which line (0 when the file as a whole is at fault)
// and what was expected there. what() carries all three, ready for a message box.
class ReportError : public std::runtime_error
{
public:
    ReportError(const QString &file, int line, const QString &problem);

    const QString &file() const { return m_file; }
    int line() const { return m_line; }
    const QString &problem() const { return m_problem; }

private:
    QString m_file;
    int m_line;
    QString m_problem;
};
