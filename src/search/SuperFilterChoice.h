#pragma once

#include <QString>
#include <QVector>

#include <array>

class TdmMain;
class TdmPigmora;
class UserSettings;

// One entry of a super filter list: the key it is stored under, the name shown, whether it is admitted.
struct SuperFilterItem
{
    QString key;
    QString name;
    bool admitted = true;
};

// The workstation's super filter as the operator edits it: the countries, vehicle types, qualities
// and boxes with their check states. Each item keeps the key it was read with, so two entries with
// the same shown name (or an untranslated vehicle type) still write under their own keys.
class SuperFilterChoice
{
public:
    enum List { Countries, VehicleTypes, Qualities, Boxes };
    static constexpr int ListCount = 4;

    // The settings section of a list ("SfDrzave", ...).
    static QString section(List list);

    // Reads the four lists from the database, names decoded on a coded database, each item checked
    // as the local settings say (an entry without a setting is admitted).
    static SuperFilterChoice read(TdmPigmora &pigmora, TdmMain &dm, const UserSettings &settings,
                                  const QString &languageId);

    QVector<SuperFilterItem> &items(List list) { return m_lists[list]; }
    const QVector<SuperFilterItem> &items(List list) const { return m_lists[list]; }

    // Writes every item's state to the local settings (qualities, vehicle types, countries, boxes),
    // then copies the local settings into the database parameter store.
    void save(UserSettings &settings, TdmMain &dm) const;

private:
    std::array<QVector<SuperFilterItem>, ListCount> m_lists;
};
