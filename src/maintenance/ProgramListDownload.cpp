/*
 * Closes the controller's gmbuf, gmbuf2 and buffer through the link, asks for a file with the
 * maintenance download filter, downloads it with no progress or message callbacks, and shows the
 * outcome in a message box under the application title.
 */
#include "maintenance/ProgramListDownload.h"

#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/FileChooser.h"
#include "app/core/FileFilter.h"
#include "app/core/Prompter.h"
#include "link/ControllerLink.h"
#include "maintenance/MaintenanceTexts.h"

#include <QFile>

bool DownloadFromProgramList(CAppContext& context)
{
    constexpr int kApplicationTitle = 128;
    CControllerLink& link = context.Link();
    link.Execute("close gmbuf");
    link.Execute("close gmbuf2");
    link.Execute("close buffer");
    const QString path = context.FileChooser().OpenFile(
        QString(), QString(), QtFileFilter(MaintenanceTexts().Text(MaintenanceText::kDownloadFilter)));
    if (path.isEmpty())
        return false;
    // encodeName turns the chosen path into the local 8-bit file-name encoding that the link's
    // char* argument takes.
    const bool downloaded = link.DownloadFile(QFile::encodeName(path).constData(), nullptr, nullptr);
    context.Prompter().Show(
        AppTexts().Text(kApplicationTitle),
        MaintenanceMessage(downloaded ? MaintenanceText::kDownloadSuccess : MaintenanceText::kDownloadFailed),
        downloaded ? PromptIcon::Information : PromptIcon::Error);
    return downloaded;
}
