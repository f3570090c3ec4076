#pragma once

#include <QString>

class QDialogButtonBox;

// The standard buttons' captions in the interface's language: the toolkit's own stay in its language
// where it carries no translation.
QString OkCaption();
QString CancelCaption();
QString YesCaption();
QString NoCaption();

// Gives the standard buttons of a dialog's button row those captions.
void CaptionDialogButtons(QDialogButtonBox &buttons);
