#pragma once

#include <QColor>
#include <QProgressBar>

// The vertical progress of the current line: its scale runs past the target so an overshoot shows,
// the target is a clear line marked "100 %", and the bar changes colour once it passes the target.
class WeighingProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    static constexpr int TargetPercent = 100;
    static constexpr int MaximumPercent = 140;

    explicit WeighingProgressBar(QWidget *parent = nullptr);

    bool pastTarget() const { return value() > TargetPercent; }
    QColor barColour() const;
    // Height of the target line from the bar's top, in pixels.
    int targetLineY() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
