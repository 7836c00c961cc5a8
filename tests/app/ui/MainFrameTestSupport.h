#pragma once

#include "app/core/UiLanguage.h"
#include "app/ui/MainFrame.h"
#include "link/ControllerLink.h"
#include "support/TestAppContext.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The application's context around a link without a controller library (so
// the main window goes offline as it does without a controller), settings in
// a folder of the test's own and a prompter that answers as scripted.
class MainFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tool.language = CToolSettings::kEnglish;
        m_context.SetEnglish(true);
    }

    void TearDown() override
    {
        m_frame.reset();
        InstallUiLanguage(CToolSettings::kEnglish);
    }

    QString ProfilePath() const { return QString::fromStdString(m_app.Path("profile.ini")); }
    std::string SettingsText() const
    {
        std::ifstream file(m_app.SettingsPath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    CMainFrame& MakeFrame(MainFrameOptions options = {})
    {
        m_frame.reset();
        if (options.profilePath.isEmpty())
            options.profilePath = ProfilePath();
        m_frame = std::make_unique<CMainFrame>(m_context, std::move(options));
        m_frame->resize(1920, 1080);
        m_frame->show();
        return *m_frame;
    }

    std::vector<int> PromptedTextsOf(const QString& text) const
    {
        std::vector<int> indexes;
        const auto calls = m_prompter.Calls();
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].text == text)
                indexes.push_back(static_cast<int>(i));
        }
        return indexes;
    }

    CControllerLink m_link{"libvek_not_here.so"};
    CTestAppContext m_app{m_link};
    // The pieces of the context under the names the tests use.
    CCommSettings& m_comm = m_app.comm;
    CToolSettings& m_tool = m_app.tool;
    CRecordingPrompter& m_prompter = m_app.prompter;
    CRecordingFileChooser& m_chooser = m_app.chooser;
    CAppContext& m_context = m_app.context;
    std::unique_ptr<CMainFrame> m_frame;
};
