#pragma once

#include "entry/ColorSeek.h"

#include <QDialog>

class DataGrid;
class QLineEdit;
class QPushButton;

// "Iskanje barv": colour names of a brand by part of their code and name. Closes with OK and one colour
// name in FBarveData, or with Retry, which asks the caller to add it and open the window again.
class TfrmColorSeek : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Retry = 2;

    explicit TfrmColorSeek(DbConnection &connection, QWidget *parent = nullptr);

    void setZnamka(int znamka) { m_seek.setZnamka(znamka); updateCommands(); }
    TBarveData FBarveData;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *addButton(const char *name, const QString &caption, QKeySequence key, const std::function<void()> &work);
    void find();
    void page(bool forward);
    void select(int result);
    void clear();
    void updateCommands();

    ColorSeek m_seek;
    QLineEdit *m_barKoda;
    QLineEdit *m_barva;
    DataGrid *m_grid;
    QPushButton *m_select = nullptr;
    QPushButton *m_selectRepeat = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
};
