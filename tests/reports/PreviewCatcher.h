#pragma once

#include <QDir>
#include <QStringList>
#include <QTimer>

// Stands in for the person at the report preview: each preview that opens is printed from its own
// print command to a PDF file of `folder` (as the operator's printer would get it) and closed.
class PreviewCatcher
{
public:
    explicit PreviewCatcher(const QString &folder);

    // One PDF per preview shown, in the order they opened.
    const QStringList &pdfs() const { return m_pdfs; }

private:
    void catchOpenPreviews();

    QDir m_folder;
    QTimer m_timer;
    QStringList m_pdfs;
};
