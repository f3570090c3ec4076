#pragma once

#include "weighing/WeighingServices.h"

#include <QString>

class TMainForm;

// The windows of other work that the weighing opens, made for the main window they live with.
WeighingServices weighingServicesFor(TMainForm &mainForm, const QString &installDir);
