#include "scale/SerialScaleLine.h"

#include "scale/ScaleLineCodes.h"
#include "scale/ScaleLog.h"

SerialScaleLine::SerialScaleLine(QObject *parent)
    : ScaleLine(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &ScaleLine::readyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialScaleLine::onError);
}

QString SerialScaleLine::portName() const
{
    return m_portName;
}

void SerialScaleLine::setPortName(const QString &name)
{
    m_portName = name;
    m_port.setPortName(name);
}

bool SerialScaleLine::setSettings(const ScaleLineSettings &settings)
{
    m_settings = settings;
    if (!m_port.isOpen())
        return true;
    if (!applyFraming())
        return false;
    applyModemLines();
    return true;
}

bool SerialScaleLine::applyFraming()
{
    if (m_settings.baudRate == ScaleLineCodes::CustomBaudRate) {
        m_error = tr("The line speed has no code and no port accepts it");
        return false;
    }
    const bool applied = m_port.setBaudRate(m_settings.baudRate) && m_port.setDataBits(m_settings.dataBits)
        && m_port.setParity(m_settings.parity) && m_port.setStopBits(m_settings.stopBits)
        && m_port.setFlowControl(m_settings.flowControl);
    if (!applied)
        m_error = m_port.errorString();
    return applied;
}

void SerialScaleLine::applyModemLines()
{
    // With hardware handshaking the driver owns RTS.
    if (m_settings.flowControl != QSerialPort::HardwareControl
        && !m_port.setRequestToSend(m_settings.requestToSend)) {
        qCInfo(lcScale) << m_portName << "refuses RTS, going on without it:" << m_port.errorString();
        m_port.clearError();
    }
    if (!m_port.setDataTerminalReady(m_settings.dataTerminalReady)) {
        qCInfo(lcScale) << m_portName << "refuses DTR, going on without it:" << m_port.errorString();
        m_port.clearError();
    }
}

bool SerialScaleLine::open()
{
    if (m_port.isOpen())
        return true;
    if (!applyFraming())
        return false;
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_error = m_port.errorString();
        m_port.clearError();
        return false;
    }
    applyModemLines();
    return true;
}

void SerialScaleLine::close()
{
    m_port.close();
}

bool SerialScaleLine::isOpen() const
{
    return m_port.isOpen();
}

QByteArray SerialScaleLine::readAll()
{
    return m_port.readAll();
}

bool SerialScaleLine::write(const QByteArray &bytes)
{
    if (m_port.write(bytes) == bytes.size())
        return true;
    m_error = m_port.errorString();
    return false;
}

QString SerialScaleLine::errorString() const
{
    return m_error;
}

void SerialScaleLine::onError(QSerialPort::SerialPortError error)
{
    // A device that went away (a USB adapter pulled out) keeps reporting; close it instead of spinning.
    // A line whose other end hung up (a pseudo-terminal whose scale ended) reads nothing but end of
    // file: that is a lost device too, and holding it open would keep its name from coming back.
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError) {
        const QString text = m_port.errorString();
        qCWarning(lcScale) << m_portName << "lost:" << text;
        m_port.close();
        m_port.clearError();
        emit lost(text);
    }
}
