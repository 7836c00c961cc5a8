/*
 * Queries the controller over the application's link for the height adjuster's reference value and
 * for its parameter listing. The listing is written unchanged to a file the user picks. Each
 * outcome reaches the user through the application's prompter, and failures are also logged.
 */
#include "laser/HeightAdjusterLogic.h"

#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/FileChooser.h"
#include "app/core/Prompter.h"
#include "laser/LaserLog.h"
#include "laser/LaserTexts.h"
#include "link/ControllerLink.h"

#include <QSaveFile>
#include <string>

CHeightAdjusterLogic::CHeightAdjusterLogic(CAppContext& context) : m_context(context)
{
}

void CHeightAdjusterLogic::Initialise()
{
    std::string reply;
    // A failed query leaves m_reference as it was and only tells the user.
    if (m_context.Link().Query(kReferenceQuery, reply, kReplySize))
        m_reference = QString::fromStdString(reply);
    else
        m_context.Prompter().Show(AppTexts().Text(LaserText::kAppTitle),
                                  LaserMessage(LaserText::kNoHeightReply), PromptIcon::Information);
}

void CHeightAdjusterLogic::Upload()
{
    std::string listing;
    if (!m_context.Link().Query(kListingQuery, listing, kListingReplySize)) {
        qCWarning(lcLaser) << "no reply to" << kListingQuery;
        Tell(LaserText::kListingNotRead, LaserText::kErrorCaption, true);
        return;
    }
    const QString path = m_context.FileChooser().SaveFile(
        LaserMessage(LaserText::kSaveListingTitle), QStringLiteral("output.txt"),
        LaserMessage(LaserText::kTextFilter), QStringLiteral(".txt"));
    // An empty path means no file was chosen, so nothing is written and nothing is said.
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves an existing file as it was.
    QSaveFile file(path);
    const QByteArray bytes = QByteArray::fromStdString(listing);
    // The checks run in order: a write shorter than the listing counts as failure, so commit is
    // reached only after the whole listing was written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(bytes) != bytes.size() ||
        !file.commit()) {
        qCWarning(lcLaser) << "cannot write" << path << file.errorString();
        Tell(LaserText::kFileNotWritable, LaserText::kErrorCaption, true);
        return;
    }
    Tell(LaserText::kFileWritten, LaserText::kInformationCaption, false);
}

void CHeightAdjusterLogic::Tell(int textId, int captionId, bool error)
{
    m_context.Prompter().Show(LaserMessage(captionId), LaserMessage(textId),
                              error ? PromptIcon::Error : PromptIcon::Information);
}
