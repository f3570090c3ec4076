/*
 * Reads the superfilter choice under a wait cursor whose scope ends before the window opens, then
 * tells whether the window was accepted.
 */
#include "ui/superfilter/SuperFilterCommand.h"

#include "core/context/AppContext.h"
#include "ui/superfilter/TfrmSuperFilter.h"
#include "ui/widgets/WaitCursor.h"

bool SuperFilterCommand::run(QWidget *parent, TdmPigmora &pigmora, TdmMain &dm, UserSettings &settings)
{
    SuperFilterChoice choice;
    {
        WaitCursor wait;
        choice = SuperFilterChoice::read(pigmora, dm, settings, CurrentLanguageId());
    }
    TfrmSuperFilter form(std::move(choice), settings, dm, parent);
    return form.exec() == QDialog::Accepted;
}
