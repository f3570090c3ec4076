#pragma once

#include <QString>

#include <functional>
#include <optional>

// What the colour editor reports when it closes.
struct ColourEditorOutcome
{
    bool requestRefresh = false;
    int barva = 0;
    QString barKoda;
    int barvaIme = 0;
};

// The editors the formula entry opens for what it cannot edit itself: brands, colour codes with their
// names, and variants. Each is shown modally by whoever installs it; an editor that is not installed
// leaves its commands disabled.
struct EntryEditors
{
    // A new brand with this name; the new brand's key when the editor closed with OK.
    std::function<std::optional<int>(const QString &name)> insertBrand;
    // The brand; true when the editor closed with OK.
    std::function<bool(int znamka)> editBrand;
    // The colour code of the brand (created when the brand lacks it), opened on the colour name
    // `barvaIme` when above 0, otherwise with a new name `newName`.
    std::function<ColourEditorOutcome(int znamka, const QString &code, const QString &newName, int barvaIme)> editColour;
    // A new variant of the colour name; its key when the editor saved it.
    std::function<std::optional<int>(int barvaIme, const QString &name)> insertVariant;
    // The variant; true when the editor closed with OK.
    std::function<bool(int barvaIme, int varianta)> editVariant;
};
