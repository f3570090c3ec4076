#pragma once

#include "ui/editor/TTableFormDX.h"

class DataGrid;
class OwnDataFolder;
class QCheckBox;
class QComboBox;
class TdmPigmora;

// "Mixi": the mixes of the database (name, density, VOC, type, group), each saved row written at
// once, and below them the properties of the focused mix, added from the property list or removed,
// each written at once.
class TfrmMixi : public TTableFormDX
{
    Q_OBJECT

public:
    TfrmMixi(TdmPigmora &pigmora, const OwnDataFolder &folder, UserSettings &settings, QWidget *parent = nullptr);

    DataGrid *propertyGrid() const { return m_propertyGrid; }
    QComboBox *propertyChoice() const { return m_propertyChoice; }
    RecordSet &properties() { return *m_properties; }

private:
    void showProperties(int row);
    void addProperty();
    void deleteProperty();
    // Writes the property change at once; a refused one is dropped and rethrown.
    void writeProperties();

    TdmPigmora &m_pigmora;
    RecordSet *m_properties;
    DataGrid *m_propertyGrid = nullptr;
    QComboBox *m_propertyChoice = nullptr;
    QCheckBox *m_groupsBox = nullptr;
    int m_mix = 0;
};
