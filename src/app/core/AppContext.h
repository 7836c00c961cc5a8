#pragma once

#include <atomic>

class CControllerLink;
class CCommSettings;
class CToolSettings;
class IPrompter;
class IFileChooser;
class IOutputLog;
class CLinkHealthMonitor;

// What the application object owns and every window works with: the one
// controller link, the settings records, the user's prompter and file
// chooser, and the values learned at start-up. Windows receive it from
// whoever creates them instead of reaching for a global, so tests build one
// around a link of their own.
class CAppContext
{
public:
    CAppContext(CControllerLink& link, CCommSettings& commSettings, CToolSettings& toolSettings,
                IPrompter& prompter, IFileChooser& fileChooser)
        : m_link(link), m_commSettings(commSettings), m_toolSettings(toolSettings), m_prompter(prompter),
          m_fileChooser(fileChooser)
    {
    }

    CControllerLink& Link() const { return m_link; }
    CCommSettings& CommSettings() const { return m_commSettings; }
    CToolSettings& ToolSettings() const { return m_toolSettings; }
    IPrompter& Prompter() const { return m_prompter; }
    IFileChooser& FileChooser() const { return m_fileChooser; }

    // The output window, once the main window has made it; null before.
    IOutputLog* OutputLog() const { return m_outputLog; }
    void SetOutputLog(IOutputLog* log) { m_outputLog = log; }

    // The link's health, once the main window has made it; null before (and
    // in tests that make none: then every value counts as live).
    CLinkHealthMonitor* LinkHealth() const { return m_linkHealth; }
    void SetLinkHealth(CLinkHealthMonitor* health) { m_linkHealth = health; }

    // Motors of the controller, learned at start-up; selectors run 1..count.
    int MotorCount() const { return m_motorCount.load(std::memory_order_relaxed); }
    void SetMotorCount(int count) { m_motorCount.store(count, std::memory_order_relaxed); }

    // Set while the language is English: the parameter database then uses
    // its English tables.
    bool IsEnglish() const { return m_english.load(std::memory_order_relaxed); }
    void SetEnglish(bool english) { m_english.store(english, std::memory_order_relaxed); }

    // Set by the CNC file test while it streams commands; the position
    // monitor skips its queries meanwhile.
    bool IsBackgroundQueryStopped() const { return m_backgroundQueryStop.load(); }
    void SetBackgroundQueryStopped(bool stopped) { m_backgroundQueryStop.store(stopped); }

private:
    CControllerLink& m_link;
    CCommSettings& m_commSettings;
    CToolSettings& m_toolSettings;
    IPrompter& m_prompter;
    IFileChooser& m_fileChooser;
    IOutputLog* m_outputLog = nullptr;
    CLinkHealthMonitor* m_linkHealth = nullptr;
    std::atomic<int> m_motorCount{8};
    std::atomic<bool> m_english{false};
    std::atomic<bool> m_backgroundQueryStop{false};
};
