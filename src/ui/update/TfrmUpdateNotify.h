#pragma once

#include <QDialog>

class QCheckBox;

// The start-up notice of a newer program or database: "Posodobi" accepts, "Izhod" closes; the check
// box skips the announced versions for good.
class TfrmUpdateNotify : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmUpdateNotify(QWidget *parent = nullptr);

    bool SkipVersion() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCheckBox *m_skip;
};
