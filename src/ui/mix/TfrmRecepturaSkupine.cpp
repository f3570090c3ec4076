/*
 * Shows group totals that are already worked out, without any file or database behind the table.
 * groupTable turns the totals into records when the form opens, and its write part does nothing.
 * The constructor switches editing off and sets formats and captions on each reset.
 */
#include "ui/mix/TfrmRecepturaSkupine.h"

#include "core/context/AppContext.h"
#include "dataset/RecordSet.h"
#include "weighing/WeighingSession.h"

namespace {

TableSource groupTable(const QVector<MixGroupTotal> &groups)
{
    // The totals are captured by copy, so the table can be opened again even after the caller's
    // vector has changed or gone.
    return {[groups](RecordSet &records) {
                DatasetContent content;
                content.fields = {DatasetField::make(QStringLiteral("mix_skupina"), FieldType::String, 50),
                                  DatasetField::make(QStringLiteral("KolLit"), FieldType::Float),
                                  DatasetField::make(QStringLiteral("CenaSkupine"), FieldType::Float)};
                for (const MixGroupTotal &group : groups)
                    content.appendRow({group.mix_skupina, group.KolLit, group.CenaSkupine});
                records.assign(std::move(content));
            },
            [](RecordSet &) {}};
}

} // namespace

// 1 and 3 have their own masks, and any other value, such as 2 or 0, gives two decimals.
QString TfrmRecepturaSkupine::litreFormat(int litreDecimals)
{
    switch (litreDecimals) {
    case 1:
        return QStringLiteral("###0.0");
    case 3:
        return QStringLiteral("###0.000");
    default:
        return QStringLiteral("###0.00");
    }
}

TfrmRecepturaSkupine::TfrmRecepturaSkupine(const QVector<MixGroupTotal> &groups, const QString &title, int litreDecimals,
                                           UserSettings &settings, QWidget *parent)
    : TTableFormDX(QStringLiteral("frmRecepturaSkupine"), groupTable(groups), settings, parent)
{
    // The button text may carry a shortcut mark: "&Groups" becomes "Groups".
    setWindowTitle(QString(title).remove(QLatin1Char('&')));
    editor().setRights({false, false, false, true});
    connect(&dsTabela(), &RecordSet::resetDone, this, [this, litreDecimals] {
        dsTabela().setFieldFormats(QStringLiteral("KolLit"), litreFormat(litreDecimals));
        dsTabela().setFieldFormats(QStringLiteral("CenaSkupine"), QStringLiteral("#,###.00"));
        setCaption(QStringLiteral("mix_skupina"), GetTextDef(QStringLiteral("MixSkupina"), QStringLiteral("Skupina")));
        setCaption(QStringLiteral("KolLit"), GetTextDef(QStringLiteral("KolLit"), QStringLiteral("Litri")));
        setCaption(QStringLiteral("CenaSkupine"), GetTextDef(QStringLiteral("CenaSkupine"), QStringLiteral("Cena skupine")));
    });
}
