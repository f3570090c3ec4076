#pragma once

#include <QHash>
#include <QIdentityProxyModel>

// A model under the captions a grid shows for its columns, so that no column name reaches the
// operator. Columns without a caption keep the source's header.
class CaptionedModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit CaptionedModel(QObject *parent = nullptr);

    void setCaption(int column, const QString &caption);
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QHash<int, QString> m_captions;
};
