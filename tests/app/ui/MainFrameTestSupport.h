#pragma once

#include "app/base/CommSettings.h"
#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/core/RecordingFileChooser.h"
#include "app/core/RecordingPrompter.h"
#include "app/core/UiLanguage.h"
#include "app/ui/MainFrame.h"
#include "link/ControllerLink.h"

#include <QDir>
#include <QTemporaryDir>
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

    std::string Path(const char* name) const { return QDir(m_folder.path()).filePath(name).toStdString(); }
    QString ProfilePath() const { return QString::fromStdString(Path("profile.ini")); }
    std::string SettingsText() const
    {
        std::ifstream file(m_settingsPath);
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

    QTemporaryDir m_folder;
    std::string m_settingsPath = Path("Settings.ini");
    CControllerLink m_link{"libvek_not_here.so"};
    CCommSettings m_comm{m_settingsPath};
    CToolSettings m_tool{m_settingsPath};
    CRecordingPrompter m_prompter;
    CRecordingFileChooser m_chooser;
    CAppContext m_context{m_link, m_comm, m_tool, m_prompter, m_chooser};
    std::unique_ptr<CMainFrame> m_frame;
};
