#pragma once

#include "dataset/RecordSet.h"
#include "local/OwnDataFolder.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <vector>

// One line of a formula as the copy from the formula database hands it over.
struct OwnFormulaLine
{
    QString mix;
    double quantity = 0;
};

// The own formulas: the header file and the line file of the own-data folder, loaded whole. This is
// the only writer of the two files; every screen works on its record sets, so no two copies can
// overwrite each other. Every save writes both files together (FolderTransaction).
// The line table shows the lines of one formula at a time: every line is held apart, indexed by
// formula, and the shown lines go back into it before another formula is shown or anything is saved,
// so that focusing a formula costs its own lines only.
class OwnFormulaStore : public QObject
{
    Q_OBJECT

public:
    explicit OwnFormulaStore(const OwnDataFolder &folder, QObject *parent = nullptr);

    const OwnDataFolder &folder() const { return m_folder; }

    // Loads both files unless they are loaded. A missing file leaves the store empty; an unreadable
    // one too, and raises "Error: " + the cause.
    void load();
    // Drops what is loaded (unsaved changes included) and loads the files again.
    void reload();
    bool isLoaded() const { return m_loaded; }
    bool bLastneEmpty() const { return m_empty; }
    // Writes an empty file, with its columns, for each of the two that is missing; then loads.
    void createMissingFiles();

    RecordSet &headers() { return m_headers; }
    // The lines of the shown formula (showLinesOf).
    RecordSet &lines() { return m_lines; }
    const RecordSet &headers() const { return m_headers; }
    const RecordSet &lines() const { return m_lines; }
    int shownRecept() const { return m_shownRecept; }

    // Keys: one above the largest number among the headers and the lines, saved or not, so that
    // lines left by an interrupted save never attach to a new formula.
    int nextRecept() const;
    int nextMixRecId() const;

    // The line table shows only the lines of `recept`; what was edited in it is kept.
    void showLinesOf(int recept);
    // The lines of `recept` as they stand, in their order.
    std::vector<QVector<QVariant>> linesOf(int recept) const;
    int lineCount() const;
    // The header's view row, or -1.
    int headerRowOf(int recept) const;

    // A new formula from the formula database: the header with the record's texts, AKTUALNOST now,
    // AKTIVNOST 1, and lines numbered 0, 1, 2, ... in order. Saves at once; returns the number.
    int InsertRecept(const QVector<QVariant> &header, const QVector<OwnFormulaLine> &lines);
    // An empty header row in the columns' order, with the defaults of a new formula and its number.
    QVector<QVariant> newHeader() const;
    // A new line of `recept` with its defaults and the next line number.
    QVector<QVariant> newLine(int recept, const QString &mix, double quantity) const;

    // The columns the entry screen requires before a header is saved.
    static QStringList mandatoryColumns();
    // Those of them empty in `header`.
    static QStringList emptyMandatory(const QVector<QVariant> &header);
    // The header with its RECEPT replaces the stored one, or joins the headers; then all is saved.
    void postHeader(const QVector<QVariant> &header);
    // The stored header of `recept`, or an empty row.
    QVector<QVariant> header(int recept) const;
    // Drops the edits of the shown lines since they were last put back.
    void discardShownLineEdits() { m_lines.cancelUpdates(); }

    // Appends whole rows (headers and lines in the files' columns) and saves once; on any failure
    // the store is loaded again from the files, which did not change.
    void append(const std::vector<QVector<QVariant>> &headerRows, const std::vector<QVector<QVariant>> &lineRows);
    // Deletes the formula and all its lines, then saves.
    void deleteFormula(int recept);

    bool hasChanges() const { return m_headers.hasChanges() || m_lines.hasChanges() || m_linesChanged; }
    // Writes both files when either has changes.
    void save();

    static QDateTime now();

signals:
    // After a load, a reload or a save: whoever shows own formulas reads them again.
    void changed();

private:
    void loadFiles();
    // Puts the shown lines, when edited, back among all lines.
    void foldShownLines();
    // Takes rows out of all lines; the line index is stale until rebuilt.
    void removeLines(const std::vector<int> &ascendingRows);
    void rebuildLineIndex();
    void assignShownLines();
    int largestLineValue(int field) const;

    OwnDataFolder m_folder;
    RecordSet m_headers;
    DatasetContent m_allLines;
    QHash<int, std::vector<int>> m_lineIndex;
    RecordSet m_lines;
    int m_shownRecept = 0;
    bool m_linesChanged = false;
    bool m_loaded = false;
    bool m_empty = true;
};

