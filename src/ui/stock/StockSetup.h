#pragma once

#include <QString>

#include <functional>

class TdmPigmora;
class UserSettings;

// What the stock's windows need from the program around them.
struct StockSetup
{
    TdmPigmora &pigmora;
    UserSettings &settings;
    QString ownDataFolder;
    QString user;
    QString reportDir;
    std::function<bool()> administrator;
};
