#pragma once

#include "entry/ChipSearch.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// "Iskanje chipa": brand, colour code, colour name and variant chosen in turn; "Izberi F12" closes with
// OK once the variant's shade and its chip are shown.
class TfrmChipSearch : public QDialog
{
    Q_OBJECT

public:
    TfrmChipSearch(TdmPigmora &dm, QWidget *parent = nullptr);

    void OpenDataset();
    int FNiansa() const { return m_search.FNiansa; }

private:
    QComboBox *addList(ChipSearch::Level level, const char *name);
    void chosen(ChipSearch::Level level);
    void showLists(ChipSearch::Level changedFrom);
    void choose();

    ChipSearch m_search;
    QComboBox *m_lists[4] = {};
    QLineEdit *m_chip = nullptr;
    QPushButton *m_choose = nullptr;
};
