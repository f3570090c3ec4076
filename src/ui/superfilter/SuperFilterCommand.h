#pragma once

class QWidget;
class TdmMain;
class TdmPigmora;
class UserSettings;

// The menu's "Superfilter": the lists as the workstation keeps them, saved to both stores on "Shrani".
class SuperFilterCommand
{
public:
    // Shows the window modally; true when the choice was saved.
    static bool run(QWidget *parent, TdmPigmora &pigmora, TdmMain &dm, UserSettings &settings);
};
