#pragma once

#include "search/ColourSearchStatement.h"
#include "search/PickListRules.h"
#include "search/SearchBox.h"
#include "search/TSearchType.h"

#include <QHash>
#include <QWidget>

class CheckListComboBox;
class CriteriaComboBox;
class CriteriaLookups;
class QFrame;
class QLabel;
class QLineEdit;

// The search tab: selection A, selection B and the free-text search, each on its own panel. It keeps
// the criteria records, fills the pick-lists narrowed by the group's other criteria and turns the
// chosen texts into keys.
class SearchPanels : public QWidget
{
    Q_OBJECT

public:
    SearchPanels(CriteriaLookups &lookups, QWidget *parent = nullptr);

    const TSelectionA &selectionA() const { return m_selectionA; }
    const TSelectionB &selectionB() const { return m_selectionB; }
    PickListRules &rules() { return m_rules; }
    // Everything a search of the current criteria needs; `language` is `JEZIKI.JEZIK`.
    ColourSearchInput searchInput(int language) const;

    CriteriaComboBox *box(SearchBox box) const { return m_boxes.value(box); }
    CheckListComboBox *fullSearchFields() const { return m_fullSearchFields; }

    // False, after telling the operator, when a box of the kind's group holds a text that names no entry
    // of its list: searching on would treat the box as empty and show colours the operator did not ask for.
    bool criteriaKnown(TSearchType kind);
    // Fills a box's list now (the brand list before the first activation).
    void FillCombo(SearchBox box);
    // The reset: every box and the free text empty, the forced lists refill on their next entry.
    void clearAll();
    void focusFirst();
    // Each box takes no more characters than its column holds, so a long text never reaches the database.
    void limitLengths();
    void setCaptions(const QHash<QString, QString> &labelTexts); // label object name -> text
    void setFullSearchTexts(const QString &colourName, const QString &code, const QString &brand, const QString &empty);

signals:
    void panelEntered(int searchType);
    void searchRequested();
    void listCountChanged(int count);

private:
    QFrame *buildSelectionA();
    QFrame *buildSelectionB();
    QFrame *buildFullSearch();
    CriteriaComboBox *addBox(QFrame *panel, SearchBox box, const char *name, const char *labelName,
                             const QString &caption, bool upperCase);
    void boxEntered(SearchBox box);
    void boxTextChanged(SearchBox box, const QString &text);
    void boxValueChanged(SearchBox box, const QString &text);
    void clearCriterion(SearchBox box);
    // The box's criterion is a key (or code) and none was found for its text.
    bool unresolved(SearchBox box) const;
    void emptyBoxes(std::initializer_list<SearchBox> boxes);
    void focusChanged(QWidget *old, QWidget *now);
    QFrame *panelOf(QWidget *widget) const;
    void enterPanel(QFrame *panel);
    // A whole number other than 0; anything else leaves `number` 0.
    static bool wholeNumber(const QString &text, int &number);
    void refuseNumber(const QString &text);

    CriteriaLookups &m_lookups;
    PickListRules m_rules;
    TSelectionA m_selectionA;
    TSelectionB m_selectionB;
    QHash<SearchBox, CriteriaComboBox *> m_boxes;
    QHash<SearchBox, QLabel *> m_labels;
    QFrame *m_panelA;
    QFrame *m_panelB;
    QFrame *m_panelFull;
    QLineEdit *m_fullSearchText = nullptr;
    CheckListComboBox *m_fullSearchFields = nullptr;
};
