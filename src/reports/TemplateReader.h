#pragma once

#include "reports/ReportTemplate.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <initializer_list>
#include <utility>

// Reads a template file into a ReportTemplate, checking every element and attribute as it goes, so
// that a mistake is reported with its line instead of printing a blank page.
class TemplateReader
{
public:
    explicit TemplateReader(const QString &path);
    ReportTemplate read();

private:
    [[noreturn]] void fail(const pugi::xml_node &node, const QString &problem) const;
    int lineOf(ptrdiff_t offset) const;

    void readRoot(const pugi::xml_node &root);
    void readPage(const pugi::xml_node &node);
    ReportBand readBand(const pugi::xml_node &node);
    ReportObject readObject(const pugi::xml_node &node);
    void readTextObject(const pugi::xml_node &node, ReportObject &object);
    void checkStructure();
    void checkUniqueNames();

    void allowOnly(const pugi::xml_node &node, std::initializer_list<const char *> names) const;
    QString text(const pugi::xml_node &node, const char *name, const QString &fallback = {}) const;
    QString required(const pugi::xml_node &node, const char *name) const;
    double length(const pugi::xml_node &node, const char *name, double fallback, bool isRequired = false) const;
    bool flag(const pugi::xml_node &node, const char *name, bool fallback) const;
    // One of the named options; the first is the default.
    Qt::Alignment choice(const pugi::xml_node &node, const char *name,
                         std::initializer_list<std::pair<const char *, Qt::Alignment>> options) const;
    QRectF box(const pugi::xml_node &node) const;

    QString m_path;
    QString m_fileName;
    QByteArray m_content;
    ReportTemplate m_result;
};
