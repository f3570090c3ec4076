#pragma once

#include "scale/ScaleLineSettings.h"

#include <QStringList>

#include <functional>
#include <optional>

class ScaleLink;
struct ScaleTypeRow;

// Finds the port and line settings of a connected scale for the scale-type list: the row's settings
// first, then each port in turn through the link's FindScale, until one answers.
class ScaleSearch
{
public:
    struct Found
    {
        QString port;
        ScaleLineSettings settings;
        // The settings as the TEHTNICE columns store them.
        int baudRate = 0;
        int parityBits = 0;
        int dataBits = 0;
        int stopBits = 0;
    };

    // `visiting` hears each port before it is tried; `stopped` is asked before each port. Ports that
    // cannot be opened are passed over in silence (the link ignores its init errors).
    static std::optional<Found> run(ScaleLink &link, const ScaleTypeRow &row, const QStringList &ports,
                                    const std::function<void(const QString &port)> &visiting,
                                    const std::function<bool()> &stopped);

    // What the operator is told after a scale was found, lines joined by CR LF.
    static QString foundMessage(const Found &found);
};
