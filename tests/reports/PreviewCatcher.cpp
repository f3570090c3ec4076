/*
 * Polls the top-level windows every 50 ms, which also works while a preview runs its own event
 * loop; a preview found open is printed to a numbered PDF and rejected, so its caller can go on.
 */
#include "PreviewCatcher.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

PreviewCatcher::PreviewCatcher(const QString &folder)
    : m_folder(folder)
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { catchOpenPreviews(); });
    m_timer.start(50);
}

void PreviewCatcher::catchOpenPreviews()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(window);
        if (!dialog || !dialog->isVisible())
            continue;
        const QString pdf = m_folder.filePath(QStringLiteral("preview-%1.pdf").arg(m_pdfs.size() + 1));
        // Set before print(), so the pages go to this file; the first preview gives preview-1.pdf.
        dialog->printer()->setOutputFileName(pdf);
        if (auto *pages = dialog->findChild<QPrintPreviewWidget *>())
            pages->print();
        m_pdfs << pdf;
        dialog->reject();
    }
}
