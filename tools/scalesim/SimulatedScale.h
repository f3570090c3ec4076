#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// What the simulated scale shows at a moment: a net weight in grams, stable or moving, or a state
// that is no weight; and the unit it is set to.
struct SimulatedReading
{
    enum class Kind { Stable, Moving, Overload, Underload, Error };
    Kind kind = Kind::Stable;
    double grams = 0;
    QString unit = QStringLiteral("g");
};

// The simulated scale's weight: steady, moving, poured at a rate, overloaded, underloaded, in error
// or silent. Readings are net of the weight on it when it was last tared, and a pour's end is counted
// from that tare too. Overload, underload, error and silence keep the weight on the scale, so the
// next command goes on from it. Times are milliseconds of one running clock.
class SimulatedScale
{
public:
    // Without a weight the scale settles at the weight it has.
    void setSteady(std::optional<double> grams, qint64 nowMs);
    void setUnstable(double grams);
    void pour(double gramsPerSecond, double upToNet, qint64 nowMs);
    void setOverload(qint64 nowMs);
    void setUnderload(qint64 nowMs);
    void setError(qint64 nowMs);
    void setSilent(qint64 nowMs);
    void setUnit(const QString &unit) { m_unit = unit; }
    void tare(qint64 nowMs);

    // Nothing while the scale is silent.
    std::optional<SimulatedReading> reading(qint64 nowMs) const;

private:
    enum class Mode { Steady, Unstable, Pouring, Overload, Underload, Error, Silent };
    double grossAt(qint64 nowMs) const;
    void keepWeight(Mode mode, qint64 nowMs);

    Mode m_mode = Mode::Steady;
    double m_gross = 0;
    double m_tare = 0;
    double m_pourRate = 0;
    double m_pourTarget = 0;
    qint64 m_pourStartMs = 0;
    QString m_unit = QStringLiteral("g");
};
