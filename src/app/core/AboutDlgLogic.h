#pragma once

#include <QString>
#include <optional>
#include <string>

class CAppContext;

// What the About box shows: the application's version, the controller
// library's version, the controller's own reply to "ver" and the company
// line of config.ini.
class CAboutDlgLogic
{
public:
    // configPath: the config.ini to read the company line from; the one
    // beside the executable when not given.
    explicit CAboutDlgLogic(CAppContext& context, std::optional<std::string> configPath = std::nullopt);

    // Fills the four texts, in the order the box always has: application,
    // library, controller, company. A controller that does not answer "ver"
    // is reported (information) and leaves its text empty; offline the
    // answer is empty.
    void Initialise();

    const QString& ApplicationVersion() const { return m_applicationVersion; }
    const QString& LibraryVersion() const { return m_libraryVersion; }
    const QString& ControllerVersion() const { return m_controllerVersion; }
    const QString& CompanyText() const { return m_companyText; }

    // The company line when config.ini has none: Chinese for language 0
    // (Simplified Chinese), English for every other.
    static QString DefaultCompanyText(int language);

private:
    QString QueryControllerVersion() const;
    QString ReadCompanyText() const;

    CAppContext& m_context;
    std::optional<std::string> m_configPath;
    QString m_applicationVersion;
    QString m_libraryVersion;
    QString m_controllerVersion;
    QString m_companyText;
};
