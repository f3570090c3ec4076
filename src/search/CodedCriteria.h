#pragma once

#include <QString>
#include <QStringList>

class TdmPigmora;

// Selection B against a coded database: boxes, position codes and chips are stored coded, so what the
// operator types is coded before the database compares it, and the lists show the plain values. With
// no module, or while the database is plain, every value passes unchanged.
class CodedCriteria
{
public:
    explicit CodedCriteria(const TdmPigmora *pigmora = nullptr) : m_pigmora(pigmora) {}

    bool active() const;
    // A box description or position code as the database stores it.
    QString storedText(const QString &plain) const;
    // What the stored form of a text that begins with `prefix` begins with (texts of two or more
    // characters; a single character is stored as it is).
    QString storedPrefix(const QString &prefix) const;
    int storedChip(int chip) const;
    QStringList plainTexts(const QStringList &stored) const;
    // An SQL expression of the plain chip number of the stored `column`; the coding keeps their order.
    QString plainChipSql(const QString &column) const;

private:
    const TdmPigmora *m_pigmora;
};
