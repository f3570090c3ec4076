/*
 * Builds the four editable super filter lists and stores their check states. read() runs one query
 * per list, decodes the names and takes each state from the local settings. save() writes the
 * states back under the same section and key, then has SuperFilterMirror carry them on to the
 * database.
 */
#include "search/SuperFilterChoice.h"

#include "core/db/DbQuery.h"
#include "core/dm/TdmMain.h"
#include "core/settings/UserSettings.h"
#include "data/TdmPigmora.h"
#include "search/SuperFilterMirror.h"

namespace {

struct ListSource
{
    const char *section;
    const char *sql; // key, shown name
    ColumnCodings codings;
};

// The array is indexed by the list's enum value, so its order must follow SuperFilterChoice::List.
// The outer join keeps a vehicle type that has no translation in the language, with an empty name.
ListSource sourceOf(SuperFilterChoice::List list)
{
    const ListSource sources[SuperFilterChoice::ListCount] = {
        {"SfDrzave", "SELECT trim(DRZAVA), IME FROM DRZAVE ORDER BY IME", {}},
        {"SfTipi_Vozil",
         "SELECT TZ.TIP_ZNAMKE, TP.PREVOD AS IME FROM TIPI_ZNAMK TZ LEFT OUTER JOIN TIPI_PREVODI TP "
         "ON TP.TIP_ZNAMKE = TZ.TIP_ZNAMKE AND TP.JEZIK_ISO = ? ORDER BY TP.PREVOD",
         {}},
        {"SfKvalitete", "SELECT KVALITETA, IME FROM KVALITETE ORDER BY IME",
         {{QStringLiteral("IME"), CodingMethod::RunningKey, CodedFieldType::Text}}},
        {"SfBoksi", "SELECT BOKS, OPIS FROM BOKSI ORDER BY OPIS",
         {{QStringLiteral("OPIS"), CodingMethod::Shift, CodedFieldType::Text}}},
    };
    return sources[list];
}

} // namespace

QString SuperFilterChoice::section(List list)
{
    return QLatin1String(sourceOf(list).section);
}

SuperFilterChoice SuperFilterChoice::read(TdmPigmora &pigmora, TdmMain &dm, const UserSettings &settings,
                                          const QString &languageId)
{
    SuperFilterChoice choice;
    for (int i = 0; i < ListCount; ++i) {
        const auto list = List(i);
        const ListSource source = sourceOf(list);
        DbQuery query(dm.dbConnection(), QLatin1String(source.sql));
        // The vehicle type statement is the one with a placeholder; the others take no parameter.
        if (list == VehicleTypes)
            query.bindValue(0, languageId);
        query.open();
        // The second column keeps the query's own name, IME or OPIS, since the codings refer to it
        // by that name.
        const QStringList columns = {QStringLiteral("KEY"), query.columns().at(1).name};
        while (query.next()) {
            QVector<QVariant> row = query.row();
            pigmora.DecodeRow(columns, row, source.codings);
            const QString key = row.at(0).toString().trimmed();
            choice.m_lists[i].append({key, row.at(1).toString().trimmed(),
                                      settings.readBool(section(list), key, true)});
        }
    }
    return choice;
}

void SuperFilterChoice::save(UserSettings &settings, TdmMain &dm) const
{
    for (List list : {Qualities, VehicleTypes, Countries, Boxes})
        for (const SuperFilterItem &item : m_lists[list])
            settings.writeBool(section(list), item.key, item.admitted);
    // Comes last because the mirror reads the states back from the settings written above.
    SuperFilterMirror::mirrorToParams(settings, dm);
}
