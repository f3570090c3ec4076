#include "weighing/WeighingSession.h"

#include "core/context/AppContext.h"
#include "core/context/UserMessages.h"
#include "core/log/LogFiles.h"
#include "data/formula/Rounding.h"
#include "scale/ScaleLink.h"
#include "ui/widgets/WaitCursor.h"
#include "weighing/MixStock.h"
#include "weighing/WeighingRules.h"

#include <QEventLoop>

#include <algorithm>
#include <stdexcept>

WeighingSession::WeighingSession(const WeighingSettings &settings, MixCatalog catalog, MixStock &stock,
                                 QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_catalog(std::move(catalog))
    , m_stock(stock)
    , m_decimals(FormulaScaling::FmtDecToDecimalk(settings.fmtDec))
{
    m_timer.setInterval(ReadingIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &WeighingSession::TezoOdcitaj);
}

WeighingSession::~WeighingSession() = default;

void WeighingSession::setScale(LinkFactory create, LinkInit init)
{
    m_createLink = std::move(create);
    m_initLink = std::move(init);
}

void WeighingSession::setReceptura(const TReceptura &receptura)
{
    if (receptura.Recept <= 0)
        return;
    m_receptura = receptura;
    m_bTareStarted = false;
    m_bInCorrection = false;
    m_timer.stop();
    m_lines.clear();
    m_groups.clear();
    m_nMixLine = 1;
    m_current = -1;
    m_currentRow = 0;
    emit linesReset();
    emit gridEnabled(true);
}

double WeighingSession::ZalogaMixa(const QString &cMix) const
{
    return m_settings.stockMode != 0 ? m_stock.GetZalogaMixa(cMix) : 0;
}

double WeighingSession::ZalogaMin(const QString &cMix) const
{
    return m_settings.stockMode != 0 ? m_stock.GetZalogaMin(cMix) : 0;
}

void WeighingSession::MixWrite(const TMixLine &MixLine)
{
    WeighingLine line;
    line.ROW = m_nMixLine;
    line.MIX = MixLine.Mix;
    line.IME = MixLine.Ime;
    line.KolicinaKg = MixLine.Kolicina;
    // Provisional: the next rescaling replaces it.
    line.KOLICINA = m_unit == AmountUnit::Kilograms ? MixLine.Kolicina
                                                    : roundHalfEven(MixLine.Kolicina / MixLine.Gostota, m_decimals);
    line.NATEHTANO = MixLine.Natehtano;
    line.ZALOGA = MixLine.Zaloga;
    line.MINZALOGA = MixLine.MinZaloga;
    if (const auto mix = m_catalog.byKey(MixLine.Mix)) {
        line.CENA = mix->price;
        line.mixSkupina = mix->group;
    }
    line.GOSTOTA = MixLine.Gostota;
    line.VOC = MixLine.VOC;
    m_lines << line;
    ++m_nMixLine;
    emit linesReset();
    checkMinQuantity(line);
}

void WeighingSession::checkMinQuantity(const WeighingLine &line)
{
    if (line.KOLICINA <= m_settings.minQuantity)
        setMinQuantityShown(true);
}

void WeighingSession::setMinQuantityShown(bool shown)
{
    m_minQuantityShown = shown;
    emit minQuantityMessage(shown);
}

void WeighingSession::setKolicina(double amount)
{
    m_amount = amount;
    if (!m_bInCorrection) {
        TezoPreracunaj(m_amount);
        reprice();
    }
}

void WeighingSession::setUnit(AmountUnit unit)
{
    m_unit = unit;
    if (!m_bInCorrection) {
        TezoPreracunaj(m_amount);
        reprice();
    }
}

void WeighingSession::GotoFirstMix()
{
    TezoPreracunaj(m_amount);
    reprice();
    focusLine(0);
}

void WeighingSession::TezoPreracunaj(double nSkupna)
{
    setMinQuantityShown(false);
    m_groups.clear();
    QVector<FormulaLine> scaled;
    scaled.reserve(m_lines.size());
    for (const WeighingLine &line : m_lines) {
        FormulaLine f;
        f.storedQuantity = line.KolicinaKg;
        f.density = line.GOSTOTA;
        scaled << f;
    }
    FormulaScaling::TezoPreracunaj(scaled, nSkupna, m_unit, m_decimals);
    for (int i = 0; i < m_lines.size(); ++i) {
        m_lines[i].KOLICINA = scaled[i].target;
        checkMinQuantity(m_lines[i]);
    }
    rebuildGroups();
    emit linesReset();
    focusLine(0);
}

void WeighingSession::rebuildGroups()
{
    for (const WeighingLine &line : m_lines) {
        if (line.mixSkupina.isEmpty() || line.GOSTOTA == 0)
            continue;
        auto group = std::find_if(m_groups.begin(), m_groups.end(),
                                  [&](const MixGroupTotal &g) { return g.mix_skupina == line.mixSkupina; });
        if (group == m_groups.end())
            group = m_groups.insert(m_groups.end(), {line.mixSkupina, 0, m_catalog.groupPrice(line.mixSkupina)});
        group->KolLit += line.KOLICINA / line.GOSTOTA / 1000;
    }
}

double WeighingSession::price() const
{
    double sum = 0;
    for (const WeighingLine &line : m_lines)
        if (line.GOSTOTA != 0)
            sum += line.KOLICINA / line.GOSTOTA / 1000 * line.CENA;
    return sum;
}

void WeighingSession::reprice()
{
    emit priceChanged(price());
}

void WeighingSession::focusLine(int index)
{
    m_current = m_lines.isEmpty() ? -1 : std::clamp(index, 0, int(m_lines.size()) - 1);
    emit currentLineChanged(m_current);
}

double WeighingSession::runningTotal(int index) const
{
    double sum = 0;
    for (int i = 0; i <= index && i < m_lines.size(); ++i)
        sum += m_lines[i].KOLICINA;
    return sum;
}

bool WeighingSession::lineShort(int index) const
{
    return m_settings.stockMode != 0 && WeighingRules::stockShort(m_lines.at(index));
}

void WeighingSession::createLink()
{
    m_link = m_createLink();
    m_link->setPortName(m_settings.port);
    m_link->setDecimalSeparator(AppContext::instance().formats.decimalSeparator());
    connect(m_link.get(), &ScaleLink::operatorMessage, this,
            [this](ScaleLink::MessageKind kind, const QString &key, const QString &text) {
                const QString shown = GetTextDef(key, text);
                if (kind == ScaleLink::MessageKind::Warning)
                    OperatorMessages().warning(shown);
                else
                    OperatorMessages().information(shown);
            });
    connect(m_link.get(), &ScaleLink::errorLogged, this, [this](const QString &source, const QString &text) {
        WriteErrorLog(QString(), m_settings.userName, source, text);
    });
}

void WeighingSession::bitTarirajClick()
{
    if (m_bTareStarted && !OperatorMessages().confirm(GetTextDef(QStringLiteral("msgEndMeasure"), QStringLiteral("Are you finished?"))))
        return;
    if (m_tehtnicaEnabled) {
        if (!m_link)
            createLink();
        if (!m_link->Connected())
            m_initLink(*m_link);
        if (m_link->Connected())
            emit displayWanted(m_settings.displayVisible);
    } else {
        emit displayWanted(false);
    }
    if (!m_link || !m_link->Connected())
        return;

    m_bTareStarted = true;
    m_timer.stop();
    for (WeighingLine &line : m_lines) {
        line.NATEHTANO = 0;
        line.NatehtanoPrej = 0;
    }
    emit linesReset();
    focusLine(0);
    emit gridEnabled(false);
    m_link->Tariraj();
    m_timer.start();
    m_currentRow = 1;
    emit currentRowChanged(m_currentRow);
}

void WeighingSession::TezoOdcitaj()
{
    if (!m_link || !m_link->MeritevVeljavna() || m_current < 0)
        return;
    const double weight = m_link->Weight();
    try {
        WeighingLine &line = m_lines[m_current];
        line.NATEHTANO = line.NatehtanoPrej + weight;
        emit lineChanged(m_current);
        const double percent = WeighingRules::progressPercent(line.KOLICINA, line.NATEHTANO);
        emit readingShown(int(percent), percent > 100, line.KOLICINA - line.NATEHTANO);
        if (const int hz = WeighingRules::toneFrequency(line.KOLICINA, line.NATEHTANO, weight, m_nPrejWeight))
            emit tone(hz);
    } catch (const std::exception &error) {
        m_timer.stop();
        OperatorMessages().warning(GetText(QStringLiteral("msgOdcTeht")) + QStringLiteral("\n\r") + QString::fromUtf8(error.what()));
    }
    m_nPrejWeight = weight;
}

void WeighingSession::commitCurrentLine()
{
    m_lines[m_current].NatehtanoPrej += m_link->Weight();
}

void WeighingSession::tare()
{
    if (m_link)
        m_link->Tariraj();
}

void WeighingSession::goToLine(int row)
{
    if (m_current >= 0 && row == m_lines[m_current].ROW)
        return;
    m_currentRow = row;
    emit currentRowChanged(row);
    const bool running = m_timer.isActive();
    m_timer.stop();
    tare();
    focusLine(row - 1);
    {
        // The scale needs a moment to take the tare; packets keep arriving meanwhile.
        WaitCursor wait;
        QEventLoop loop;
        QTimer::singleShot(ReadingIntervalMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (running)
        m_timer.start();
}

void WeighingSession::bitNaslednjiMixClick()
{
    if (!m_bTareStarted) {
        emit tareButtonFlash();
        return;
    }
    commitCurrentLine();
    const int row = std::min(int(m_lines.size()), m_lines[m_current].ROW + 1);
    if (row == m_lines[m_current].ROW)
        tare(); // the committed weight must not count twice
    else
        goToLine(row);
}

void WeighingSession::bitPredhodniMixClick()
{
    if (!m_bTareStarted) {
        emit tareButtonFlash();
        return;
    }
    commitCurrentLine();
    const int row = std::max(1, m_lines[m_current].ROW - 1);
    if (row == m_lines[m_current].ROW)
        tare();
    else
        goToLine(row);
}

void WeighingSession::bitKorigirajPrelivClick()
{
    if (!m_bTareStarted) {
        emit tareButtonFlash();
        return;
    }
    m_timer.stop();
    const double ratio = WeighingRules::overshootRatio(m_lines);
    if (ratio == 0) {
        m_timer.start();
        return;
    }
    m_bInCorrection = true;
    commitCurrentLine();
    if (m_current == 0)
        tare();
    else
        goToLine(1);

    double amount = 0;
    for (WeighingLine &line : m_lines) {
        line.KOLICINA = roundHalfEven(line.KOLICINA * ratio, m_decimals);
        amount += m_unit == AmountUnit::Kilograms ? line.KOLICINA : roundHalfEven(line.KOLICINA / line.GOSTOTA, m_decimals);
    }
    m_amount = amount / 1000;
    emit amountSet(m_amount);
    setMinQuantityShown(false);
    emit linesReset();
    reprice();

    focusLine(0);
    m_bInCorrection = false;
    m_timer.start();
}

bool WeighingSession::closeQuery()
{
    if (m_bTareStarted && !OperatorMessages().confirm(GetTextDef(QStringLiteral("msgEndMeasure"), QStringLiteral("Are you finished?"))))
        return false;
    m_timer.stop();
    if (m_settings.stockMode == 2
        || (m_settings.stockMode == 1 && OperatorMessages().confirm(GetTextDef(QStringLiteral("StockAskReduce"), QStringLiteral("xChange stock?")))))
        reduceStock();
    return true;
}

void WeighingSession::reduceStock()
{
    for (const WeighingLine &line : std::as_const(m_lines)) {
        const double grams = m_bTareStarted ? line.NATEHTANO : line.KOLICINA;
        try {
            if (line.GOSTOTA == 0)
                throw std::domain_error("Floating point division by zero");
            m_stock.ReduceMixZaloga(line.IME, roundHalfEven(grams / line.GOSTOTA / 1000, 3));
        } catch (const std::exception &error) {
            OperatorMessages().warning(QString::fromUtf8(error.what()));
        }
    }
    m_stock.SaveMixTable();
}

void WeighingSession::stockEdited()
{
    if (m_current < 0)
        return;
    WeighingLine &line = m_lines[m_current];
    line.ZALOGA = m_stock.GetZalogaMixa(line.IME);
    line.MINZALOGA = m_stock.GetZalogaMin(line.IME);
    emit lineChanged(m_current);
}
