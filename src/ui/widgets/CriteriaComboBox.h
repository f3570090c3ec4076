#pragma once

#include <QComboBox>

// An editable drop-down box for a search criterion. It tells when it is entered, when its text is
// left with a new value, and whether it was typed in since it was entered. Its list can be replaced
// without touching the text the operator typed, and it never completes that text on its own.
class CriteriaComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CriteriaComboBox(QWidget *parent = nullptr);

    void setUpperCase(bool upperCase) { m_upperCase = upperCase; }
    bool modifiedSinceEnter() const { return m_modified; }
    bool isListEntry(const QString &text) const { return findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0; }
    // Replaces the list; the text stays as typed.
    void setListItems(const QStringList &items);
    // Empties the text (the change handlers then clear the criterion).
    void clearText();
    // Leaves the box's value as committed now: the edit-value signal fires when it differs.
    // Returns whether it did.
    bool commitValue();

signals:
    void entered();
    void textChangedByAnyone(const QString &text);
    void editValueChanged(const QString &text);
    // Return or Enter, after the value was committed (valueChanged: editValueChanged fired for it).
    void returnPressed(bool valueChanged);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_upperCase = false;
    bool m_modified = false;
    bool m_filling = false;
    QString m_committed;
};
