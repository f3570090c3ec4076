#pragma once

#include "reports/TextTemplate.h"

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

// Lengths are millimetres throughout; positions of objects are relative to their band.

struct ReportFont
{
    QString family;
    double size = 10; // points
    bool bold = false;
    bool italic = false;

    QFont toQFont() const;
};

struct ReportObject
{
    enum class Kind { Text, Memo, Line, Frame, Picture };
    Kind kind = Kind::Text;
    QString name;
    int line = 0;          // where the template defines it
    QRectF rect;           // text, memo, frame and picture
    QLineF stroke;         // line
    double thickness = 0.2;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool border = false;   // a frame around a text or memo
    QString numberFormat;  // such as "#,##0.00"
    QString dateFormat;    // such as "dd.mm.yyyy hh:nn"
    TextTemplate text;
    QImage picture;
    bool visible = true;

    bool isText() const { return kind == Kind::Text || kind == Kind::Memo; }
};

struct ReportBand
{
    enum class Type { ReportTitle, PageHeader, ColumnHeader, GroupHeader, MasterData, GroupFooter, Summary, PageFooter };
    Type type = Type::MasterData;
    QString name;
    int line = 0;
    double height = 0;
    QString table;          // the table a master data band prints one row of at a time
    TextTemplate condition; // a group starts whenever this text changes
    bool stretch = false;   // grows to fit its memos
    bool visible = true;
    std::vector<ReportObject> objects;
};

struct PageSetup
{
    QPageSize size = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(10, 10, 10, 10);

    QPageLayout layout() const { return QPageLayout(size, orientation, margins, QPageLayout::Millimeter); }
    QSizeF printableSize() const; // the page less its margins
};

// A loaded template: its page, its bands in the order written, and what the program may change
// before printing (band visibility, texts and font sizes of named objects).
class ReportTemplate
{
public:
    // Reads and checks a template file; throws ReportError with the file, line and what was expected.
    static ReportTemplate load(const QString &path);
    // A template the program lays out itself (the printout of a list); `name` stands for its file.
    static ReportTemplate assemble(const QString &name, const QString &fontFamily, const PageSetup &page,
                                   std::vector<ReportBand> bands);
    // The file `name` of the report folder; throws ReportError for a name that reaches outside it.
    static QString pathInFolder(const QString &folder, const QString &name);

    const QString &fileName() const { return m_fileName; }
    const PageSetup &page() const { return m_page; }
    const std::vector<ReportBand> &bands() const { return m_bands; }
    const QString &defaultFontFamily() const { return m_fontFamily; }

    ReportBand *band(const QString &name);
    ReportObject *object(const QString &name);
    // Each returns false when the template has no such band or object.
    bool setBandVisible(const QString &name, bool visible);
    bool setText(const QString &name, const QString &text); // taken literally
    bool setFontSize(const QString &name, double points);
    void setFontSizeOfAllTexts(double points);
    // The tables that visible master data bands print.
    QStringList tables() const;

private:
    friend class TemplateReader;

    QString m_fileName;
    QString m_fontFamily;
    PageSetup m_page;
    std::vector<ReportBand> m_bands;
};
