#pragma once

#include "colourpart/ColourPartSum.h"
#include "editor/RecordEditing.h"

#include <QDialog>
#include <QHash>

class DataGrid;
class GridRowEditing;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class RecordSet;
class RecordSetModel;
class TdmPigmora;

// "Colour part": the amount of paint chosen by clicking the painted parts of a car on a picture and
// the car's size. An administrator can edit the amounts per part below the picture.
class TfrmColorPart : public QDialog
{
    Q_OBJECT

public:
    TfrmColorPart(TdmPigmora &pigmora, const QString &installDir, QWidget *parent = nullptr);
    ~TfrmColorPart() override;

    // The amount chosen, litres; 0 when no part is checked.
    double FKolicina() const { return m_kolicina; }
    void setAdminLogged(bool logged);

    // Test and keyboard access to the boxes by part code; the second box of a doubled part.
    QCheckBox *partBox(const QString &code) const { return m_first.value(code); }
    QCheckBox *secondBox(const QString &code) const { return m_second.value(code); }
    QCheckBox *wholeCarBox() const { return m_wholeCar; }
    void setSize(CarSize size);

    // A part being typed is saved first; a refused one keeps the window.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPicture(const QString &installDir);
    void OpenDataset();
    void recalculate();
    void copySecondToFirst();
    void showAdmin();
    void writeParts();
    // Saves the part being typed (its code in capitals); false when refused (and told).
    bool postPart();
    void insertPart();
    void deletePart();

    TdmPigmora &m_pigmora;
    RecordSet *m_parts;
    RecordSetModel *m_partsModel = nullptr;
    RecordEditing m_partEditing;
    GridRowEditing *m_partTyping = nullptr;
    QLabel *m_picture = nullptr;
    QHash<QString, QCheckBox *> m_first;
    QHash<QString, QCheckBox *> m_second;
    QCheckBox *m_wholeCar = nullptr;
    QButtonGroup *m_sizes = nullptr;
    QLabel *m_amount = nullptr;
    QPushButton *m_admin = nullptr;
    QWidget *m_adminPanel = nullptr;
    DataGrid *m_grid = nullptr;
    double m_kolicina = 0;
    bool m_bCanUpdate = true;
};
