/*
 * Builds the message before the members exist, because std::runtime_error takes its text at
 * construction, and names the line only when it is positive.
 */
#include "reports/ReportError.h"

namespace {

QString describe(const QString &file, int line, const QString &problem)
{
    return line > 0 ? QStringLiteral("%1, line %2: %3").arg(file).arg(line).arg(problem)
                    : QStringLiteral("%1: %2").arg(file, problem);
}

} // namespace

ReportError::ReportError(const QString &file, int line, const QString &problem)
    : std::runtime_error(describe(file, line, problem).toStdString())
    , m_file(file)
    , m_line(line)
    , m_problem(problem)
{
}
