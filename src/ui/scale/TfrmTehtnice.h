#pragma once

#include "ui/editor/TTableFormDX.h"

#include <QHash>

#include <functional>
#include <memory>

class DbConnection;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class ScaleLink;
class TdmPigmora;

// "Tehtnice": the scale types, the choice of the connected scale and its port ("Select"), and the
// search for a connected scale's line settings ("Najdi"). While a search runs the window's commands
// are off, "Stop" ends it after the current port, and closing waits for it.
class TfrmTehtnice : public TTableFormDX
{
    Q_OBJECT

public:
    using LinkFactory = std::function<std::unique_ptr<ScaleLink>()>;

    TfrmTehtnice(TdmPigmora &pigmora, DbConnection &connection, UserSettings &settings, QWidget *parent = nullptr);
    ~TfrmTehtnice() override;

    // How the search gets its link (a real serial port unless a test says otherwise).
    void setLinkFactory(LinkFactory factory) { m_linkFactory = std::move(factory); }
    // Opens the list and shows the stored choice.
    void OpenDataset();
    bool searching() const { return m_searching; }
    QComboBox *portList() const { return m_port; }

    void done(int result) override;

private:
    void bitIzbiraClick();
    void btnFindScaleClick();
    void openRecord(bool insert);
    void setSearching(bool searching);
    bool storeFound(int key, int baudRate, int parityBits, int dataBits, int stopBits);
    int focusedKey() const;
    void focusKey(int key);

    TdmPigmora &m_pigmora;
    DbConnection &m_connection;
    UserSettings &m_userSettings;
    LinkFactory m_linkFactory;
    QComboBox *m_port = nullptr;
    QCheckBox *m_display = nullptr;
    QButtonGroup *m_sortOrder = nullptr;
    QLabel *m_status = nullptr;
    QHash<QAction *, bool> m_enabledBeforeSearch;
    bool m_searching = false;
    bool m_stop = false;
    bool m_closeAfterSearch = false;
};
