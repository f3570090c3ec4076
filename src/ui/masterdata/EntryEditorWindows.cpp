/*
 * Supplies the formula entry with functions that open the brand, colour and variant editors. Each
 * call builds its window on the stack, sets it up, runs it modally and reads the result before the
 * window is destroyed. The functions keep the window pointer and a copy of the context, whose
 * members are references, so the window and the objects behind the context must outlive them.
 */
#include "ui/masterdata/EntryEditorWindows.h"

#include "ui/masterdata/TfrmBarvaEdit.h"
#include "ui/masterdata/TfrmVariantaEdit.h"
#include "ui/masterdata/TfrmZnamkeEdit.h"

#include <QApplication>

namespace {

// Looked up at each call rather than once, because the modal window in front may differ from one
// call to the next.
QWidget *inFront(QWidget *window)
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal ? modal : window;
}

} // namespace

EntryEditors EntryEditorWindows(QWidget *window, const MasterDataContext &context)
{
    EntryEditors editors;
    editors.insertBrand = [window, context](const QString &name) -> std::optional<int> {
        TfrmZnamkeEdit brand(context, inFront(window));
        brand.Insert(name);
        if (brand.exec() != QDialog::Accepted)
            return std::nullopt;
        return brand.Znamka();
    };
    editors.editBrand = [window, context](int znamka) {
        TfrmZnamkeEdit brand(context, inFront(window));
        brand.setZnamka(znamka);
        return brand.exec() == QDialog::Accepted;
    };
    editors.editColour = [window, context](int znamka, const QString &code, const QString &newName, int barvaIme) {
        TfrmBarvaEdit colour(context, inFront(window));
        // Opening moves to the colour, and the entry reads its codes again whenever that happened.
        if (!colour.Init(znamka, 0, code))
            return ColourEditorOutcome{};
        // A positive key selects an existing colour name; otherwise newName is added as a new one.
        if (barvaIme > 0)
            colour.setBarva_Ime(barvaIme);
        else
            colour.Ime_Dodaj(newName);
        // The dialog's result is not consulted: once Init() has succeeded, the outcome is reported
        // as true with the codes the editor holds at the end.
        colour.exec();
        return ColourEditorOutcome{true, colour.Barva(), colour.Bar_koda(), colour.Barva_Ime()};
    };
    editors.insertVariant = [window, context](int barvaIme, const QString &name) -> std::optional<int> {
        TfrmVariantaEdit variant(context, inFront(window));
        variant.setBarva_Ime(barvaIme);
        variant.Insert(name);
        variant.exec();
        // The refresh flag decides here, not the way the window was closed, so a variant can be
        // returned even when the dialog was not accepted.
        if (!variant.RequestRefresh())
            return std::nullopt;
        return variant.Varianta();
    };
    editors.editVariant = [window, context](int barvaIme, int varianta) {
        TfrmVariantaEdit variant(context, inFront(window));
        variant.setBarva_Ime(barvaIme);
        variant.setVarianta(varianta);
        return variant.exec() == QDialog::Accepted;
    };
    return editors;
}
