#pragma once

#include "entry/EntryEditors.h"
#include "ui/masterdata/MasterDataContext.h"

class QWidget;

// The formula entry's editors as the administrator's windows: the brand record form, the colour
// editor and the variant editor, each shown modally over the window in front (the entry), or over
// `window` when none is.
EntryEditors EntryEditorWindows(QWidget *window, const MasterDataContext &context);
