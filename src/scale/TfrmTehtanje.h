#pragma once

#include <QWidget>

class QLineEdit;
class ScaleLink;

// The scale link's display ("tehtanje": weighing): the small always-on-top window that shows the
// scale's latest reading. It only displays; its owner
// shows and hides it.
class TfrmTehtanje : public QWidget
{
    Q_OBJECT

public:
    // Centred on `mainWindow` when first shown.
    TfrmTehtanje(const ScaleLink &link, QWidget *mainWindow);

    QLineEdit *edtDisplay() const { return m_display; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_display;
    QWidget *m_mainWindow;
    bool m_placed = false;
};
