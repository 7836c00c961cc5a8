#pragma once

#include "galvo/GalvoCorrectParas.h"

#include <QString>
#include <array>

class CAppContext;

// The correction parameter window's logic: one table's set loaded from the
// controller ("SGCP n"), edited, applied and saved to flash, and all tables
// kept in or restored from a text file. What the controller reported goes to
// the output window.
class CGalvoCorrectDialogLogic
{
public:
    // The window's own copy, bound to its controls; all zero at first.
    struct Values
    {
        int table = 1;
        bool swt = false;
        bool rvx = false;
        bool rvy = false;
        // LF, BSX, BSY, KNX, KPX, KNY, KPY, DNX, DPX, DNY, DPY, TNX, TPX, TNY, TPY.
        std::array<double, 15> numbers{};

        bool operator==(const Values&) const = default;
    };

    // The controls' texts as Apply reads them: the table number and the
    // fifteen numbers in the order of Values::numbers.
    struct Texts
    {
        QString table;
        std::array<QString, 15> numbers;
        bool swt = false;
        bool rvx = false;
        bool rvy = false;
    };

    explicit CGalvoCorrectDialogLogic(CAppContext& context);

    const Values& Current() const { return m_values; }
    const GalvoCorrectParas& Record() const { return m_record; }
    // The last SGCP command text, or the warning of a failed load.
    const QString& CommandText() const { return m_commandText; }

    // Reads the window's table from the controller.
    bool Load();
    // One step of the spin: +1 or -1, wrapping within 1..8; then Load.
    void Step(int delta);
    // Range check, then "SGCP n ..." with the texts' values.
    bool Apply(const Texts& texts);
    // Apply, then "save"; false when either failed.
    bool Save(const Texts& texts);
    // The table's defaults, table number kept; nothing is sent.
    void Reset();

    // Reads all eight tables and writes them to the file; nothing is written
    // when a table cannot be read. The result goes to the output window.
    bool SaveToFile(const QString& path);
    // Reads the file (all or nothing), writes each table it holds to the
    // controller, then loads the window's table again.
    bool LoadFromFile(const QString& path);

    // Values for the table number as the window shows it (1..8).
    static int WrappedTable(int table);

private:
    static Values FromRecord(const GalvoCorrectParas& record);
    static std::array<double GalvoCorrectParas::*, 15> NumberFields();
    void Report(const QString& text, bool failure) const;
    bool ShowInformation(int textId) const;
    // A file operation failed: the output window and a message box say why.
    void FileFailure(const QString& text) const;

    CAppContext& m_context;
    Values m_values;
    GalvoCorrectParas m_record;
    QString m_commandText;
};
