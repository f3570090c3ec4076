/*
 * Shows the local group file in a table form and sends changes through MixPriceBook instead of
 * writing the file directly. groupSource supplies the three parts: how to open, how to write and
 * which rights apply. The constructor then adds captions, required inputs and the price format.
 */
#include "ui/mix/TfrmMixSkupine.h"

#include "core/context/AppContext.h"
#include "dataset/RecordSet.h"
#include "local/MixPriceBook.h"
#include "local/OwnDataSchema.h"

namespace {

// The lambdas keep a reference to the book, so it must outlive the form.
TableSource groupSource(MixPriceBook &book)
{
    // A group's change is written to MIX_SKUPINE with the file, so the login's grants there decide.
    return {TableSource::localFile(book.folder().filePath(OwnDataSchema::MixGroupFile)).open,
            [&book](RecordSet &groups) { book.writeGroupChanges(groups); },
            [&book] { return TableSource::grantedOn(book.connection(), QStringLiteral("MIX_SKUPINE")); }};
}

} // namespace

TfrmMixSkupine::TfrmMixSkupine(MixPriceBook &book, UserSettings &settings, QWidget *parent)
    : TTableFormDX(QStringLiteral("frmMixSkupine"), groupSource(book), settings, parent)
{
    setWindowTitle(GetTextDef(QStringLiteral("MixSkupine"), QStringLiteral("Skupine mixov")));
    setTableDescription(windowTitle());
    const QString name = GetTextDef(QStringLiteral("MixSkupina"), QStringLiteral("Skupina"));
    const QString price = GetTextDef(QStringLiteral("Cenalit"), QStringLiteral("Cena/liter"));
    editor().setLocateFields(QStringLiteral("NAZIV"), QStringLiteral("NAZIV"));
    editor().setRequiredInputs({{QStringLiteral("NAZIV"), name}, {QStringLiteral("CENA"), price}});
    // Format, captions and the hidden column are applied again on each reset, so they also hold
    // after the records are reloaded.
    connect(&dsTabela(), &RecordSet::resetDone, this, [this, name, price] {
        dsTabela().setFieldFormats(QStringLiteral("CENA"), QStringLiteral("#,##0.00"), QStringLiteral("#0.00"));
        setCaption(QStringLiteral("NAZIV"), name);
        setCaption(QStringLiteral("CENA"), price);
        setColumnHidden(QStringLiteral("DTSTAMP"), true);
    });
}
