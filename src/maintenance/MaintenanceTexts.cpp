/*
 * Holds the maintenance windows' English texts, keyed by numeric id, and serves them through a
 * single catalogue. Each entry pairs an id with a text marked by QT_TRANSLATE_NOOP3 in the
 * "MaintenanceTexts" context, using the id as its disambiguation, so translation tools can extract
 * the texts while the array stays constexpr. MaintenanceTexts returns the catalogue as it stands,
 * for file filters and for texts filled with arg; MaintenanceMessage turns carriage returns into
 * line feeds for message boxes.
 */
#include "maintenance/MaintenanceTexts.h"

#include <QtGlobal>

namespace {

// Each id here must match its constant in MaintenanceText. Filter entries keep the string table's
// '|'-separated pairs of description and patterns, which QtFileFilter converts. Texts with %1 or
// %2 are filled by callers through QString::arg, and texts keep their "\r" and "\r\n" breaks
// exactly as written.
constexpr TextEntry kEntries[] = {
    {31014, QT_TRANSLATE_NOOP3("MaintenanceTexts", "VEK Configuration file(*.cfg)|*.cfg|all file(*.*)|*.*|",
                               "31014")},
    {31015, QT_TRANSLATE_NOOP3("MaintenanceTexts", "Upload failure!", "31015")},
    {31016, QT_TRANSLATE_NOOP3("MaintenanceTexts", "Text file(*.txt)|*.txt|all file(*.*)|*.*|", "31016")},
    {31017, QT_TRANSLATE_NOOP3("MaintenanceTexts",
                               "VEK Conguration file(*.cfg)|*.cfg|PLC program library(*.so)|*.so|VEK "
                               "Upgrade(*.*)|*.*|all file(*.*)|*.*|",
                               "31017")},
    {31018, QT_TRANSLATE_NOOP3("MaintenanceTexts", "DownLoad failed!", "31018")},
    {31019, QT_TRANSLATE_NOOP3("MaintenanceTexts", "Download failure!", "31019")},
    {31020, QT_TRANSLATE_NOOP3("MaintenanceTexts", "PLC program library(*.so)|*.so", "31020")},
    {31021,
     QT_TRANSLATE_NOOP3(
         "MaintenanceTexts",
         "Are you sure you want to upgrade the board?\rNote:\r\t1.Upgrade error may cause the board card "
         "can not be used normally.\r\t2.Only 20181006 and later version of the motion control program "
         "support upgrade for VerUda,otherwise it will be regarded as PLC library.\r\t3.When the upgrade "
         "is completed,please power off and restart the control card,and then walt for reconnection",
         "31021")},
    {31022, QT_TRANSLATE_NOOP3("MaintenanceTexts", "VEK Upgrade program(*.*)|*.*|", "31022")},
    {31023,
     QT_TRANSLATE_NOOP3(
         "MaintenanceTexts",
         "Are you sure you want to upgrade the board ROM?\r\nNote:\r\t1.Do not disconnect the power "
         "during the upgrade process,otherwise the board card will not be able to start normally;\r\t2."
         "Only DUZI motion control program 20200117 and later and ROM versions after 20200615 can "
         "support ROM upgrade via VerUda;\r\t3.Depending on the content of the update,it may take about "
         "2-105 seconds.Please be patient;\r\t4.After the upgrade is completed,please power off and "
         "restart the board card,and then wait for reconnection.",
         "31023")},
    {31128, QT_TRANSLATE_NOOP3("MaintenanceTexts", "Download success!\r\n", "31128")},
    {33418, QT_TRANSLATE_NOOP3("MaintenanceTexts",
                               "ROM upgrade completed, please power off and restart the board!", "33418")},
    {33458,
     QT_TRANSLATE_NOOP3("MaintenanceTexts",
                        "Click Yes (y) to soft restart the control board, click No (n) to exit", "33458")},
    {33459, QT_TRANSLATE_NOOP3("MaintenanceTexts", "Failed to get %s", "33459")},
    {57357, QT_TRANSLATE_NOOP3("MaintenanceTexts", "Upgrade motion control program", "57357")},
    {57358, QT_TRANSLATE_NOOP3("MaintenanceTexts", "Upgrade ROM", "57358")},
    {57359, QT_TRANSLATE_NOOP3("MaintenanceTexts", "ROM upgrade, please do not power off!", "57359")},
    {61470, QT_TRANSLATE_NOOP3("MaintenanceTexts",
                               "The controller is offline: nothing was transferred. Connect it first "
                               "(Communication).",
                               "61470")},
    {61820, QT_TRANSLATE_NOOP3("MaintenanceTexts", "Debug log level written to the controller and saved: %1",
                               "61820")},
    {61821, QT_TRANSLATE_NOOP3("MaintenanceTexts",
                               "The debug log level could not be written to the controller.", "61821")},
    {61822, QT_TRANSLATE_NOOP3("MaintenanceTexts", "Soft reset sent to the controller.", "61822")},
    {61823,
     QT_TRANSLATE_NOOP3("MaintenanceTexts", "The soft reset could not be sent to the controller.", "61823")},
    {61824, QT_TRANSLATE_NOOP3("MaintenanceTexts", "Debug log cleared on the controller.", "61824")},
    {61825, QT_TRANSLATE_NOOP3("MaintenanceTexts", "The debug log could not be cleared on the controller.",
                               "61825")},
    {61826, QT_TRANSLATE_NOOP3("MaintenanceTexts", "The log files are being packed into %1.", "61826")},
    {61827, QT_TRANSLATE_NOOP3("MaintenanceTexts", "7za was not found: the log files are in %1, not packed.",
                               "61827")},
    {61828, QT_TRANSLATE_NOOP3("MaintenanceTexts",
                               "7za could not be started: the log files are in %1, not packed.", "61828")},
    {61829, QT_TRANSLATE_NOOP3("MaintenanceTexts", "Configuration uploaded to %1.", "61829")},
    {61830, QT_TRANSLATE_NOOP3("MaintenanceTexts", "Recent CNC commands uploaded to %1.", "61830")},
    {61831, QT_TRANSLATE_NOOP3("MaintenanceTexts",
                               "The controller holds no recent CNC commands: %1 is empty.", "61831")},
    {61832,
     QT_TRANSLATE_NOOP3("MaintenanceTexts",
                        "The settings could not be saved in %1: the choice holds until the application ends.",
                        "61832")},
    {61833, QT_TRANSLATE_NOOP3("MaintenanceTexts",
                               "7za failed (exit code %1): the log files are in %2, not packed.", "61833")},
};

// Being constexpr, the catalogue is initialised at compile time, so it is ready before any dynamic
// initialisation of other objects.
constexpr CTextCatalogue kCatalogue("MaintenanceTexts", kEntries);

} // namespace

const CTextCatalogue& MaintenanceTexts()
{
    // Every call returns the same namespace-scope object.
    return kCatalogue;
}

QString MaintenanceMessage(int id)
{
    QString text = kCatalogue.Text(id);
    // "\r\n" must go first: replacing '\r' alone first would turn each "\r\n" into "\n\n".
    // Example: "a\r\nb\rc" becomes "a\nb\rc", then "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
