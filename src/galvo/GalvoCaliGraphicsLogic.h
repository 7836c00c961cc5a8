#pragma once

#include "galvo/CaliPlot.h"
#include "galvo/CaliTable.h"
#include "galvo/CaliTableParser.h"

#include <QString>
#include <QStringList>
#include <memory>

class CAppContext;

// "Galvanometer Calibration Analysis" without its window: the correction
// tables of a configuration file, the table selected and "Fill full", and
// what the last load found. It sends nothing to the controller.
class CGalvoCaliGraphicsLogic
{
public:
    static constexpr qint64 kMaxFileBytes = 999999;

    // defaultPath empty: DefaultConfigurationPath().
    explicit CGalvoCaliGraphicsLogic(CAppContext& context, QString defaultPath = {});

    // Reads the file's tables in place of the ones held. A file that cannot
    // be opened is reported ("Open file failed!") and changes nothing but
    // the path. True when the file was read.
    bool Load(const QString& path);

    // "upload.cfg" of the current folder, where the transfers put it; the
    // one beside the executable when only that one exists.
    static QString DefaultConfigurationPath();

    const QString& Path() const { return m_path; }
    const CaliTables& Tables() const { return *m_tables; }
    int TablesRead() const { return m_tablesRead; }

    // The list's index 0..7 selects table number index + 1.
    int Selection() const { return m_selection; }
    void SetSelection(int index);
    bool FillFull() const { return m_fillFull; }
    void SetFillFull(bool on) { m_fillFull = on; }

    CaliPlotPlan Plan(int width, int height) const;

    // What the last load found and passed over, one remark a line, and
    // whether the selected number is missing.
    QString Report() const;
    // The file's remarks alone.
    const QStringList& Remarks() const { return m_remarks; }

private:
    void Describe(const CaliParseResult& result, bool cut);

    CAppContext& m_context;
    QString m_path;
    std::unique_ptr<CaliTables> m_tables;
    int m_tablesRead = 0;
    int m_selection = 0;
    bool m_fillFull = false;
    bool m_loaded = false;
    QString m_summary;
    QStringList m_remarks;
};
