/*
 * Puts captions, kept per column number, in place of the source model's horizontal display
 * headers; setCaption() announces each change so that attached views update, and other header
 * requests pass through to the source.
 */
#include "ui/local/CaptionedModel.h"

CaptionedModel::CaptionedModel(QObject *parent)
    : QIdentityProxyModel(parent)
{
}

void CaptionedModel::setCaption(int column, const QString &caption)
{
    m_captions.insert(column, caption);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QVariant CaptionedModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && m_captions.contains(section))
        return m_captions.value(section);
    return QIdentityProxyModel::headerData(section, orientation, role);
}
