/*
 * Writes a model as a single-sheet workbook through libxlsxwriter, with bold captions in row 0 and
 * model row n in sheet row n + 1. The Workbook class owns the library handle and turns the
 * library's error codes into AppError. Cells have to be written in ascending row order, and
 * close() has to come last, since the file is put together there and its errors are reported.
 */
#include "core/context/AppContext.h"
#include "core/error/AppError.h"
#include "export/ExportCell.h"
#include "export/TableWriters.h"

#include <QAbstractItemModel>
#include <QFileInfo>

#include <xlsxwriter.h>

namespace {

// A workbook written in constant memory: rows go to the file in order, so 100 000 rows cost no more
// than one. Closing frees it whatever happened before.
class Workbook
{
public:
    explicit Workbook(const QString &path)
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        // options.tmpdir is a bare pointer, so the bytes are kept in a member instead of a
        // temporary. The library's scratch files then go beside the target rather than into the
        // system's temporary directory.
        m_tmpdir = QFileInfo(path).absolutePath().toLocal8Bit();
        options.tmpdir = m_tmpdir.data();
        options.use_zip64 = LXW_TRUE;
        m_workbook = workbook_new_opt(path.toLocal8Bit().constData(), &options);
        if (!m_workbook)
            fail(QStringLiteral("cannot create the workbook"));
        m_sheet = workbook_add_worksheet(m_workbook, nullptr);
        m_header = workbook_add_format(m_workbook);
        format_set_bold(m_header);
    }
    ~Workbook()
    {
        // The handle is still set here when an exception cut the export short. The result is
        // dropped because a destructor must not throw; the caller removes the file.
        if (m_workbook)
            workbook_close(m_workbook);
    }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    void writeHeader(int column, const QString &caption)
    {
        check(worksheet_write_string(m_sheet, 0, lxw_col_t(column), caption.toUtf8().constData(), m_header), 0, column);
    }

    // Text is always written as a string, never as a formula, whatever it begins with.
    void writeCell(int row, int column, const ExportCell &cell)
    {
        // The number wins over the text, so a spreadsheet gets the value and not its display form.
        // An empty text writes no cell at all.
        if (cell.number)
            check(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), *cell.number, nullptr), row, column);
        else if (!cell.text.isEmpty())
            check(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), cell.text.toUtf8().constData(),
                                         nullptr),
                  row, column);
    }

    void close()
    {
        const lxw_error error = workbook_close(m_workbook);
        // workbook_close() frees the workbook even when it returns an error, so the handle is
        // cleared before fail() throws; otherwise the destructor would close it a second time.
        m_workbook = nullptr;
        if (error != LXW_NO_ERROR)
            fail(QString::fromUtf8(lxw_strerror(error)));
    }

private:
    static void check(lxw_error error, int row, int column)
    {
        if (error == LXW_NO_ERROR)
            return;
        // Indexes count from 0, the message from 1: sheet row 1, column 0 is reported as row 2,
        // column 1.
        fail(GetTextDef(QStringLiteral("MsgExportCell"), QStringLiteral("row %1, column %2: %3"))
                 .arg(row + 1)
                 .arg(column + 1)
                 .arg(QString::fromUtf8(lxw_strerror(error))));
    }
    [[noreturn]] static void fail(const QString &reason) { throw AppError(reason); }

    QByteArray m_tmpdir;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_header = nullptr;
};

} // namespace

namespace TableWriters {

void xlsx(const QAbstractItemModel &model, const QString &path, const TableExport::Progress &progress)
{
    const int columns = model.columnCount();
    const int rows = model.rowCount();
    // The captions take one of the sheet's rows. With the limit of 1048576, 1048575 model rows fit
    // and 1048576 are refused before a file is created.
    if (rows + 1 > int(LXW_ROW_MAX))
        throw AppError(GetTextDef(QStringLiteral("MsgExportTooManyRows"),
                                  QStringLiteral("%1 rows are more than a spreadsheet holds"))
                           .arg(rows));
    Workbook workbook(path);
    for (int column = 0; column < columns; ++column)
        workbook.writeHeader(column, model.headerData(column, Qt::Horizontal).toString());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            workbook.writeCell(row + 1, column, ExportCell::of(model, row, column));
        reportRow(progress, row + 1, rows);
    }
    workbook.close();
}

} // namespace TableWriters
