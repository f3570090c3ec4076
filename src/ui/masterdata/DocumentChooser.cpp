/*
 * Makes sure the documents folder exists, opens the file dialog there and converts the chosen path
 * to its stored form.
 */
#include "ui/masterdata/DocumentChooser.h"

#include "masterdata/DocumentPath.h"

#include <QDir>
#include <QFileDialog>

QString ChooseDocument(QWidget *parent, const QString &installDir)
{
    const QString folder = DocumentPath::folder(installDir);
    QDir().mkpath(folder);
    const QString chosen = QFileDialog::getOpenFileName(parent, QString(), folder);
    return chosen.isEmpty() ? QString() : DocumentPath::stored(folder, chosen);
}
