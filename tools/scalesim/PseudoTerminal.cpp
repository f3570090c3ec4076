#include "PseudoTerminal.h"

#include <QList>
#include <QPair>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

qint32 baudRateOf(speed_t speed)
{
    static const QList<QPair<speed_t, qint32>> speeds = {
        {B300, 300},     {B600, 600},     {B1200, 1200},   {B2400, 2400},     {B4800, 4800},    {B9600, 9600},
        {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}, {B230400, 230400}};
    for (const auto &[code, rate] : speeds) {
        if (code == speed)
            return rate;
    }
    return 0;
}

// As a UART at the wrong settings receives a reading: bytes arrive, but never a CR or an LF.
QByteArray garbled(QByteArray bytes)
{
    for (char &byte : bytes)
        byte = char(0x80 | ((byte ^ 0x2a) & 0x7f));
    return bytes;
}

} // namespace

PseudoTerminal::PseudoTerminal(QObject *parent)
    : SimulatorPort(parent)
{
}

PseudoTerminal::~PseudoTerminal()
{
    if (m_slaveHold >= 0)
        ::close(m_slaveHold);
    if (m_master >= 0)
        ::close(m_master);
}

bool PseudoTerminal::open(QString *error)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_slavePath = QString::fromLocal8Bit(::ptsname(m_master));
    // Holding the slave open keeps the master from reporting a hang-up each time the link closes it.
    m_slaveHold = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_slaveHold < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Raw, so nothing is echoed back or translated while no port has the slave open.
    termios raw{};
    ::tcgetattr(m_slaveHold, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(m_slaveHold, TCSANOW, &raw);

    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PseudoTerminal::readMaster);
    return true;
}

void PseudoTerminal::checkLine(qint32 baudRate, QSerialPort::StopBits stopBits)
{
    m_lineCheck = LineCheck{baudRate, stopBits};
}

bool PseudoTerminal::linkAtScaleSettings() const
{
    // On the master, Linux reports the settings the link gave the slave.
    termios line{};
    if (::tcgetattr(m_master, &line) != 0)
        return false;
    const QSerialPort::StopBits stopBits = (line.c_cflag & CSTOPB) ? QSerialPort::TwoStop : QSerialPort::OneStop;
    return baudRateOf(::cfgetospeed(&line)) == m_lineCheck->baudRate && stopBits == m_lineCheck->stopBits;
}

void PseudoTerminal::write(const QByteArray &bytes)
{
    const QByteArray sent = m_lineCheck && !linkAtScaleSettings() ? garbled(bytes) : bytes;
    // A full buffer means nobody reads the slave, as a scale talks on into an unplugged cable.
    if (::write(m_master, sent.constData(), size_t(sent.size())) < 0 && errno != EAGAIN)
        qWarning("pseudo-terminal write failed: %s", std::strerror(errno));
}

void PseudoTerminal::readMaster()
{
    char buffer[512];
    const ssize_t count = ::read(m_master, buffer, sizeof buffer);
    if (count > 0)
        emit received(QByteArray(buffer, int(count)));
}
