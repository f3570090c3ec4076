#pragma once

#include "local/OwnFormulaSearch.h"
#include "local/TSelectionL.h"

#include <QHash>
#include <QWidget>

class CriteriaComboBox;
class OwnFormulaStore;
class QFormLayout;
class QPushButton;
class RowTableModel;

// The own-formula search tab: brand, colour name, code, basic colour and year, each a pick-list built
// from the own formula headers, and "Urejanje" for the list screen. The criteria are `SelectionL`.
class OwnFormulaTab : public QWidget
{
    Q_OBJECT

public:
    using PickList = OwnFormulaSearch::PickList;

    OwnFormulaTab(OwnFormulaStore &store, QWidget *parent = nullptr);

    const TSelectionL &SelectionL() const { return m_selection; }
    CriteriaComboBox *box(PickList list) const { return m_boxes.value(list); }
    QPushButton *editButton() const { return m_btnLastneEdit; }

    // Builds a box's list from the own formula headers ("Ni lastnih receptur" when there are none).
    void GenerateValuesL(PickList list);
    // The own search: the matching formulas appended to `results` (nothing when every box is empty).
    // False when there are no own formulas at all (after saying so).
    bool fillResults(RowTableModel &results);
    // Every box empty; the lists rebuild on their next entry.
    void clearAll();
    void focusFirst();

    bool bForceLastne = true;  // rebuild a list on the next entry, whatever the box holds
    bool bLastneError = false; // a list is being built

signals:
    void searchRequested();
    void editRequested();
    void listCountChanged(int count);

private:
    CriteriaComboBox *addBox(QFormLayout *form, PickList list, const char *name, const char *labelName, const QString &caption,
                             bool upperCase);
    void boxEntered(PickList list);
    void valueChanged(PickList list, const QString &text);
    void emptyBoxes(std::initializer_list<PickList> lists);
    // True when the own formulas exist; loads them first.
    bool haveFormulas();

    OwnFormulaStore &m_store;
    TSelectionL m_selection;
    QHash<PickList, CriteriaComboBox *> m_boxes;
    QPushButton *m_btnLastneEdit;
};
