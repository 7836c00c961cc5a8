#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

class CAppContext;
class CTreeDlgLogic;
class IDocumentHost;
class IProgressDisplay;
struct PlcState;

// "Motion Program Download" and "PLC Download": the active editor's motion
// program as a block of data (then the configuration is uploaded again and
// the program list updated from it), and the last built PLC library as a
// file. Both report in the output window and drive the progress bar.
class CProgramDownload
{
public:
    CProgramDownload(CAppContext& context, IDocumentHost& documents, CTreeDlgLogic& list, PlcState& plc,
                     IProgressDisplay& progress, std::string uploadPath = "upload.cfg");

    // The pauses between the progress steps (500 and 100 ms, the window
    // painting meanwhile); tests shorten them.
    std::function<void(int milliseconds)> wait;
    // Brings the output window forward.
    std::function<void()> showOutput;

    void DownloadMotionProgram();
    void DownloadPlcLibrary();

private:
    void ShowDone(bool reupload);
    void Append(const QString& text, uint32_t colour);

    CAppContext& m_context;
    IDocumentHost& m_documents;
    CTreeDlgLogic& m_list;
    PlcState& m_plc;
    IProgressDisplay& m_progress;
    std::string m_uploadPath;
};

// The block sent for a motion program: its bytes followed by as many zero
// bytes.
QByteArray MotionProgramBlock(std::string_view text);
