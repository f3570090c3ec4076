#pragma once

#include "scale/ScaleLineSettings.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// The serial line the scale link talks through: a real port in the application, a simulated line
// where a test needs line settings that matter. Settings given while the line is closed take effect
// when it opens; given while it is open, at once.
class ScaleLine : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QString portName() const = 0;
    virtual void setPortName(const QString &name) = 0;

    virtual ScaleLineSettings settings() const = 0;
    // False when an open line refuses a setting; errorString() says why.
    virtual bool setSettings(const ScaleLineSettings &settings) = 0;

    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual QByteArray readAll() = 0;
    virtual bool write(const QByteArray &bytes) = 0;
    virtual QString errorString() const = 0;

signals:
    void readyRead();
    // The device went away while open (a USB adapter pulled out); the line has closed itself.
    void lost(const QString &error);
};
