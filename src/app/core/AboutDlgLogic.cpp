/*
 * Gathers the four texts of the About box once, when Initialise is called: the build's version
 * constant, the library version and the "ver" reply from the controller link, and the company line
 * from config.ini. The company line falls back to a built-in text chosen by the saved interface
 * language.
 */
#include "app/core/AboutDlgLogic.h"

#include "app/base/PublicText.h"
#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/AppVersion.h"
#include "app/core/Prompter.h"
#include "link/ControllerLink.h"

#include <QCoreApplication>
#include <array>

namespace {

// Id of the application title in AppTexts, used as the caption of the prompt shown when the
// controller gives no version.
constexpr int kAppTitle = 128;

// The reply buffer of "ver": 256 bytes, 255 of them offered to the library,
// so the text always ends inside the buffer.
constexpr int32_t kVersionReplyRoom = 255;

// Installer texts; the defaults are this installation's own.
const char* const kCompanyChinese = "VerUda VEK 运动控制卡调试与工程工具";
const char* const kCompanyEnglish = "VerUda commissioning tools for VEK motion controllers";

} // namespace

CAboutDlgLogic::CAboutDlgLogic(CAppContext& context, std::optional<std::string> configPath)
    : m_context(context), m_configPath(std::move(configPath))
{
}

QString CAboutDlgLogic::DefaultCompanyText(int language)
{
    return QString::fromUtf8(language == CToolSettings::kSimplifiedChinese ? kCompanyChinese
                                                                           : kCompanyEnglish);
}

void CAboutDlgLogic::Initialise()
{
    m_applicationVersion = QString::fromLatin1(kAppVersion);
    m_libraryVersion = QString::fromStdString(m_context.Link().LibraryVersion());
    m_controllerVersion = QueryControllerVersion();
    m_companyText = ReadCompanyText();
}

QString CAboutDlgLogic::QueryControllerVersion() const
{
    std::array<char, kVersionReplyRoom + 1> reply{};
    // A failed query shows an information prompt and leaves only the controller version empty;
    // Initialise still fills the company text afterwards.
    if (!m_context.Link().Query("ver", reply.data(), kVersionReplyRoom)) {
        m_context.Prompter().Show(AppTexts().Text(kAppTitle),
                                  QCoreApplication::translate("CAboutDlgLogic", "None VerSion Supprot"),
                                  PromptIcon::Information);
        return {};
    }
    return QString::fromUtf8(reply.data());
}

QString CAboutDlgLogic::ReadCompanyText() const
{
    // The fallback follows the saved interface language: only Simplified Chinese (0) gets the
    // Chinese line.
    const std::string fallback = DefaultCompanyText(m_context.ToolSettings().language).toStdString();
    // A path given at construction is read directly; otherwise the overload without a path
    // supplies config.ini itself.
    const std::string text = m_configPath
                                 ? ReadPublicText(*m_configPath, "PublicInfo", "CompanyInfo", fallback)
                                 : ReadPublicText("PublicInfo", "CompanyInfo", fallback);
    return QString::fromStdString(text);
}
