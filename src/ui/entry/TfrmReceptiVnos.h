#pragma once

#include "entry/FormulaEntry.h"
#include "ui/editor/FieldBinding.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QVBoxLayout;
class RecordGrid;

// "Vnos recepta": the window over FormulaEntry. Every list and button hands its choice to the entry,
// which writes at once; the window then shows the entry's state again.
class TfrmReceptiVnos : public QDialog
{
    Q_OBJECT

public:
    TfrmReceptiVnos(TdmPigmora &dm, EntryEditors editors, QWidget *parent = nullptr);
    ~TfrmReceptiVnos() override;

    // Opens the lookup lists; false when that failed and was told.
    bool OpenDataset();
    FormulaEntry &entry() { return m_entry; }

    void done(int result) override;

private:
    void buildBrandRow(QVBoxLayout *layout);
    void buildColourRow(QVBoxLayout *layout);
    void buildVariantRow(QVBoxLayout *layout);
    void buildFormulaPanel(QVBoxLayout *layout);
    void buildLines(QVBoxLayout *layout);
    void buildOther(QVBoxLayout *layout);
    void buildCommands(QVBoxLayout *layout);
    QPushButton *button(const char *name, const QString &caption, const std::function<void()> &work);
    QComboBox *choiceList(const char *name, bool editable);
    QLineEdit *lineEdit(const char *name);
    // Runs a step under the error boundary and shows the state afterwards; steps do not nest.
    void step(const std::function<void()> &work);
    // A list of keys: a chosen entry or an emptied text sets the level, a text the list lacks is `typed`.
    void keyedList(QComboBox *list, const std::function<int()> &current, const std::function<void(int)> &set,
                   const std::function<void(const QString &typed)> &typed);
    QVBoxLayout *panel(QVBoxLayout *layout, const char *name, QWidget *&box);
    void listLeft(QComboBox *list, const std::function<void(const QVariant &key, const QString &text)> &chosen);
    void refresh();
    void refreshLists();
    void focus(FormulaEntry::Focus where);
    void editorButton(QPushButton *button, bool installed);
    void openChipSearch();

    TdmPigmora &m_dm;
    FormulaEntry m_entry;
    FieldBinding m_colourFields;
    FieldBinding m_shadeFields;
    FieldBinding m_headerFields;
    bool m_busy = false;
    bool m_chipTyped = false;

    QComboBox *loZnamke = nullptr, *loBarKoda = nullptr, *loBarve_Imena = nullptr, *loVariante = nullptr,
              *cbOsnovnaBarva = nullptr, *cbKvaliteta = nullptr, *cbSloj = nullptr, *cbMix = nullptr,
              *cbBoks = nullptr, *cbDopolnilo = nullptr, *cbKomentar = nullptr;
    QLabel *lblTip = nullptr, *lblPigmosnova = nullptr, *lblBoks = nullptr,
           *lblAktualnost = nullptr, *lblRecept = nullptr;
    QLineEdit *eChip = nullptr, *ePozicija = nullptr;
    QSpinBox *eRazlicica = nullptr;
    QDoubleSpinBox *eKolicina = nullptr;
    QCheckBox *cbNoviAktivni = nullptr;
    QPushButton *btnUrediZnamko = nullptr, *btnDodajZnamko = nullptr, *btnDodajBarvo = nullptr,
                *btnUrediBarvo = nullptr, *btnShraniBarvo = nullptr, *btnDodajVarianto = nullptr,
                *btnUrediVarianto = nullptr, *btnBrisiVarianto = nullptr, *btnF3 = nullptr, *btnShraniRecept = nullptr,
                *btnBrisiRecept = nullptr, *btnNajdiRecept = nullptr, *btnDodajKvaliteto = nullptr,
                *btnDodajSloj = nullptr, *btnPremakniSloj = nullptr, *btnDodajRazlicico = nullptr,
                *btnNajdiNianso = nullptr, *btnChipMarker = nullptr;
    QWidget *pnlBarva = nullptr, *pnlVarianta = nullptr, *pnlRecept = nullptr;
    RecordGrid *grdKvalitete = nullptr, *grdSloji = nullptr, *grdRazlicice = nullptr, *grdMixi = nullptr,
               *grdPozicije = nullptr, *grdKomentarji = nullptr;
    QStatusBar *m_status = nullptr;
};
