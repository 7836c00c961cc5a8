/*
 * Holds the program list's model and carries out its commands. BuildList uploads the controller's
 * configuration to a file, parses its program blocks into m_programs and into sorted items under
 * the motion programs node, then adds the PLC node. Every change ends with treeChanged so the
 * window redraws. Items are tracked by id, the motion node through m_motionNodeId, and
 * EnsureMotionNode makes that node again when it was deleted. Clicks record state the editor reads
 * and open editors through IDocumentHost after halving the pane once; right clicks store the
 * item's id and data for RunCommand.
 */
#include "programs/list/TreeDlgLogic.h"

#include "app/base/DecimalText.h"
#include "app/base/ExePath.h"
#include "app/core/AppContext.h"
#include "app/core/FileChooser.h"
#include "app/core/FileFilter.h"
#include "app/core/OutputLog.h"
#include "app/core/Prompter.h"
#include "link/ControllerLink.h"
#include "programs/editor/DocumentTitles.h"
#include "programs/list/DocumentHost.h"
#include "programs/list/PlcFileOpener.h"
#include "programs/list/ProgramBlocks.h"
#include "programs/list/ProgramListTexts.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr int kFileList = 31203;
constexpr int kMotorProgram = 31204;
constexpr int kPlcProgram = 31206;
constexpr int kNoConfiguration = 57351;
constexpr int kProgramExists = 31207;
constexpr int kEmptyPlcPath = 57352;
constexpr int kCoverSucceeded = 57353;
constexpr int kCoverFailed = 57354;
constexpr int kResetSucceeded = 57355;
constexpr int kResetFailed = 57356;
constexpr int kConfigurationFilter = 31017;
constexpr int kDownloadFailed = 31018;
constexpr int kDownloadSucceeded = 31128;
constexpr int kAskDeleteAll = 61812;
constexpr int kAskOverwritePlc = 61813;

constexpr int kListMenu = 492;
constexpr int kPlcMenu = 498;
constexpr size_t kDeleteReplySize = 4096;
constexpr const char* kAnyFileFilter = "All Files(*.*)|*.*|";

QString Text(int id)
{
    return ProgramListTexts().Text(id);
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // The size comes from seeking to the end; a failed tellg gives -1 and fails the read.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0, std::ios::beg);
    in.read(bytes.data(), size);
    // Shrinks to what was actually read; only a bad stream fails the read, not a short one.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return !in.bad();
}

bool IsProgramItem(const TreeItem& item)
{
    // Program items carry their number, 0 or more; the fixed items use the negative TreeData
    // values.
    return item.data >= 0;
}

// The PLC code folder as the settings give it; a relative folder is read
// against the executable's.
std::string ResolvedFolder(const std::string& folder)
{
    if (folder.empty() || fs::path(folder).is_absolute())
        return folder;
    return MakeExePath(folder);
}

} // namespace

CTreeDlgLogic::CTreeDlgLogic(CAppContext& context, IDocumentHost& documents, PlcState& plc,
                             TreeDlgOptions options)
    : m_context(context), m_documents(documents), m_plc(plc), m_options(std::move(options)),
      m_settings(context.CommSettings())
{
    // Filled before anything calls InstallPath, which joins names onto this folder.
    if (m_options.installFolder.empty())
        GetExeDirectory(m_options.installFolder);
    // The list works with its own copy, read from the file now; where the
    // file cannot be read the application's values stay.
    m_settings.Read();
    // Resolved once here, so every later use of plcSourcePath sees the resolved folder, or empty.
    m_settings.plcSourcePath = ResolvedFolder(m_settings.plcSourcePath);
}

std::string CTreeDlgLogic::InstallPath(const std::string& name) const
{
    return (fs::path(m_options.installFolder) / name).string();
}

void CTreeDlgLogic::ReportOutput(const QString& text, uint32_t colour)
{
    if (IOutputLog* log = m_context.OutputLog())
        log->AppendOutput(text, colour);
}

// --- Building the list

void CTreeDlgLogic::Create()
{
    BuildList(true);
}

void CTreeDlgLogic::RefreshList()
{
    BuildList(false);
}

void CTreeDlgLogic::BuildList(bool creating)
{
    // m_motionNodeId is reset along with the tree; ids are never reused, so the old one would only
    // resolve to nothing.
    m_tree.Clear();
    m_motionNodeId = 0;
    EnsureMotionNode();
    // The configuration is fetched from the controller into uploadPath first; only a successful
    // upload adds programs and the PLC node, otherwise the list keeps just the root and an empty
    // motion node.
    const bool uploaded = m_context.Link().UploadFile(m_options.uploadPath.c_str(), 0, nullptr, nullptr);
    if (uploaded) {
        // Passed the existing motion node so no second one is made; ParseProgramFile emits
        // treeChanged itself, and the emit below also covers a failed upload.
        ParseProgramFile(m_options.uploadPath, MotionNode());
        AddPlcNode(creating);
    } else {
        ReportOutput(Text(kNoConfiguration), IOutputLog::kInformation);
    }
    emit treeChanged();
}

TreeItem& CTreeDlgLogic::EnsureMotionNode()
{
    if (TreeItem* node = MotionNode())
        return *node;
    TreeItem* root = m_tree.Root();
    if (root == nullptr)
        root = &m_tree.SetRoot(Text(kFileList), TreeData::kRoot, TreeImage::Root);
    // Made again after "Delete all sports programs": it goes where a refresh puts it.
    TreeItem& made = m_tree.AddLast(*root, Text(kMotorProgram), TreeData::kMotionNode, TreeImage::MotionNode);
    // Moves the motion node to the front of the root's children and keeps the others, such as the
    // PLC node, in their order after it.
    std::stable_partition(
        root->children.begin(), root->children.end(),
        [](const std::unique_ptr<TreeItem>& child) { return child->data == TreeData::kMotionNode; });
    m_motionNodeId = made.id;
    return made;
}

void CTreeDlgLogic::AddPlcNode(bool creating)
{
    TreeItem* root = m_tree.Root();
    if (root == nullptr)
        return;
    TreeItem& node = m_tree.AddLast(*root, Text(kPlcProgram), TreeData::kPlcNode, TreeImage::PlcNode);
    // The install folder is checked for PLC sources only on creation; after that, filesKnown in
    // the shared PlcState alone decides whether the two file items are shown.
    if (creating && PlcSourcesIn(InstallPath("CPLC/Plcprog")))
        m_plc.filesKnown = true;
    if (m_plc.filesKnown) {
        m_tree.AddLast(node, QStringLiteral("cplc.cc"), TreeData::kPlcSource, TreeImage::File);
        m_tree.AddLast(node, QStringLiteral("cplc.h"), TreeData::kPlcHeader, TreeImage::File);
    }
}

bool CTreeDlgLogic::PlcSourcesIn(const std::string& folder) const
{
    std::error_code error;
    // Either file is enough; on an error, exists with an error_code returns false, so the file
    // counts as absent.
    return fs::exists(fs::path(folder) / "cplc.cc", error) || fs::exists(fs::path(folder) / "cplc.h", error);
}

bool CTreeDlgLogic::ParseProgramFile(const std::string& path, TreeItem* node)
{
    std::string text;
    if (!ReadWholeFile(path, text))
        return false;
    TreeItem& parent = node != nullptr ? *node : EnsureMotionNode();
    std::vector<CProgramTree::NewItem> items;
    for (ProgramBlock& block : ParseProgramBlocks(text)) {
        // When a number repeats, the table keeps the last block's source, while AddSorted shows
        // the number once.
        m_programs[block.number] = std::move(block.source);
        items.push_back({QString::number(block.number), block.number});
    }
    // One merge for the whole file; numbers already listed keep their item but still take the new
    // source above.
    m_tree.AddSorted(parent, std::move(items), TreeImage::File);
    emit treeChanged();
    return true;
}

void CTreeDlgLogic::AddProgramItem(int number)
{
    // Leaves the tree unchanged when the number is already listed, since AddSorted then returns
    // nullptr.
    m_tree.AddSorted(EnsureMotionNode(), QString::number(number), number, TreeImage::File);
    emit treeChanged();
}

// --- Editors

void CTreeDlgLogic::HalvePaneOnce()
{
    if (m_paneHalved)
        return;
    m_paneHalved = true;
    // The flag is set even when no halvePane is plugged in, so one plugged in later is never
    // called by this list.
    if (halvePane)
        halvePane();
}

void CTreeDlgLogic::OpenProgram(int number)
{
    HalvePaneOnce();
    const QString title = QString::fromStdString(ProgramTitle(number));
    // A number missing from the table reads as empty text, so the editor opens empty.
    const std::string& source = ProgramSource(m_programs, number);
    if (m_documents.ActivateEditor(title, true))
        m_documents.SetActiveBytes(source);
    else
        m_documents.NewEditor(title, source);
}

void CTreeDlgLogic::ShowProgram(int number, const std::string& source)
{
    const QString title = QString::fromStdString(ProgramTitle(number));
    // Unlike OpenProgram, the table takes the new source only when an editor already showed this
    // program; a new editor leaves the table unchanged.
    if (m_documents.ActivateEditor(title, false)) {
        m_documents.SetActiveBytes(source);
        m_programs[number] = source;
        return;
    }
    HalvePaneOnce();
    m_documents.NewEditor(title, source);
}

void CTreeDlgLogic::AddGeneratedProgram(const QString& source)
{
    // Generated here, so UTF-8 as everything typed into an editor.
    const std::string bytes = source.toStdString();
    // m_editExisting is true only while NewProgramFigure runs the generator on a program that
    // exists, so the generated text replaces that program instead of making a new one.
    if (m_editExisting) {
        ShowProgram(m_generatorTarget, bytes);
        return;
    }
    HalvePaneOnce();
    // Titled by the number last entered in dialog 494, which NewProgram stored before running the
    // generator.
    m_documents.NewEditor(QString::fromStdString(ProgramTitle(m_lastEnteredNumber)), bytes);
    // Kept, so that its item opens what was generated before it is downloaded.
    m_programs[m_lastEnteredNumber] = bytes;
    AddProgramItem(m_lastEnteredNumber);
}

// --- Clicks

void CTreeDlgLogic::LeftClick(uint64_t itemId, bool onLabel)
{
    const TreeItem* item = m_tree.Find(itemId);
    if (item == nullptr)
        return;
    // Taken from the item's parent, so clicks on the root or the group nodes keep the previous
    // kind.
    if (item->parent != nullptr && item->parent->data == TreeData::kMotionNode)
        m_documentKind = 1;
    else if (item->parent != nullptr && item->parent->data == TreeData::kPlcNode)
        m_documentKind = 2;
    if (item->data == TreeData::kPlcSource)
        m_plcFileChoice = 1;
    else if (item->data == TreeData::kPlcHeader)
        m_plcFileChoice = 2;
    // Recorded even for clicks beside the label, before the early return below.
    m_lastClickedLabel = item->text;
    if (!onLabel)
        return;
    if (IsProgramItem(*item))
        OpenProgram(item->data);
    else if (item->data == TreeData::kPlcSource)
        OpenPlcItem(PlcFile::Source);
    else if (item->data == TreeData::kPlcHeader)
        OpenPlcItem(PlcFile::Header);
}

void CTreeDlgLogic::OpenPlcItem(PlcFile file)
{
    HalvePaneOnce();
    CPlcFileOpener opener(m_documents, m_context.FileChooser(), m_context.Prompter(), m_plc);
    // Uses the list's own resolved copy of the PLC code folder, not the application's settings.
    opener.Open(file, m_settings.plcSourcePath, QtFileFilter(QString::fromLatin1(kAnyFileFilter)));
}

ListMenu CTreeDlgLogic::RightClick(uint64_t itemId)
{
    const TreeItem* item = m_tree.Find(itemId);
    if (item == nullptr)
        return {};
    // Stored for RunCommand, which runs later from a queued menu action and finds the item again
    // by id.
    m_rightClickedId = item->id;
    m_rightClickedData = item->data;
    switch (item->data) {
    case TreeData::kRoot:
        return {kListMenu, {ListCmd::kRefresh}};
    case TreeData::kMotionNode:
        return {kListMenu,
                {ListCmd::kRefresh, ListCmd::kNewProgram, ListCmd::kDownloadProgram, ListCmd::kDeleteAll}};
    case TreeData::kPlcNode:
        return {kPlcMenu, {ListCmd::kDefaultPlc}};
    case TreeData::kPlcSource:
    case TreeData::kPlcHeader:
        return {};
    default:
        // Every other data value is a program number, 0 or more.
        return {kListMenu, {ListCmd::kDeleteOne}};
    }
}

void CTreeDlgLogic::RunCommand(int commandId)
{
    switch (commandId) {
    case ListCmd::kRefresh:
        RefreshList();
        break;
    case ListCmd::kNewProgram:
        NewProgram();
        break;
    case ListCmd::kDownloadProgram:
        DownloadProgramFile();
        break;
    case ListCmd::kDeleteAll:
        DeleteAllPrograms();
        break;
    case ListCmd::kDeleteOne:
        // Only program items offer this command; the check also keeps a fixed item's negative data
        // from being sent as a program number.
        if (m_rightClickedData >= 0)
            DeleteProgram(m_rightClickedData);
        break;
    case ListCmd::kDefaultPlc:
        GenerateDefaultPlc();
        break;
    default:
        break;
    }
}

// --- Commands

void CTreeDlgLogic::NewProgram()
{
    if (!askNewProgram)
        return;
    const NewProgramChoice choice = askNewProgram();
    if (!choice.accepted)
        return;
    const int number = ReadDecimalInt(choice.numberText.toStdString());
    // A negative number would read as one of the fixed items.
    if (number < 0)
        return;
    m_lastEnteredNumber = number;
    // Passed on before the generator runs, since the generator reads the number through this
    // callback.
    if (newProgramNumber)
        newProgramNumber(number);
    if (choice.vectorGraphic)
        NewProgramFigure(number);
    else
        NewProgramText(number);
}

bool CTreeDlgLogic::AskToEditExisting()
{
    return m_context.Prompter().Show(ProgramCaption(), Text(kProgramExists), PromptIcon::Warning,
                                     PromptButtons::YesNo) == PromptAnswer::Yes;
}

void CTreeDlgLogic::NewProgramText(int number)
{
    // An empty source counts as no program, so an entry with empty text is simply replaced by a
    // new skeleton.
    if (!ProgramSource(m_programs, number).empty()) {
        if (AskToEditExisting())
            OpenProgram(number);
        return;
    }
    HalvePaneOnce();
    // A skeleton made of the open line, an empty line and close, with CRLF line ends.
    const std::string source = "open " + ProgramTitle(number) + "\r\n\r\nclose";
    m_programs[number] = source;
    m_documents.NewEditor(QString::fromStdString(ProgramTitle(number)), source, 1);
    AddProgramItem(number);
}

void CTreeDlgLogic::NewProgramFigure(int number)
{
    // Stored before asking, since AddGeneratedProgram, called while the modal generator runs,
    // reads it when replacing a program.
    m_generatorTarget = number;
    if (!ProgramSource(m_programs, number).empty()) {
        if (!AskToEditExisting())
            return;
        m_editExisting = true;
    }
    if (runGenerator)
        runGenerator();
    // Reset once the modal generator returns, so later generated text is added as a new program.
    m_editExisting = false;
}

void CTreeDlgLogic::DownloadProgramFile()
{
    if (downloadProgramFile) {
        downloadProgramFile();
        return;
    }
    CControllerLink& link = m_context.Link();
    // The controller's buffers are closed before a file is chosen and sent.
    for (const char* close : {"close gmbuf", "close gmbuf2", "close buffer"})
        link.Execute(close);
    const QString path = m_context.FileChooser().OpenFile(Text(ListCmd::kDownloadProgram), QString(),
                                                          QtFileFilter(Text(kConfigurationFilter)));
    if (path.isEmpty())
        return;
    // Converted with the local 8-bit encoding, since the link takes a narrow path.
    const bool sent = link.DownloadFile(path.toLocal8Bit().constData(), nullptr, nullptr);
    if (sent)
        m_context.Prompter().Show(ProgramCaption(), Text(kDownloadSucceeded).trimmed(),
                                  PromptIcon::Information);
    else
        m_context.Prompter().Show(ProgramCaption(), Text(kDownloadFailed), PromptIcon::Error);
}

void CTreeDlgLogic::DeleteProgram(int number)
{
    CControllerLink& link = m_context.Link();
    std::string reply;
    // The replies are read but not inspected; the item and table entry below are removed whatever
    // the controller answered.
    link.Query("prog del " + std::to_string(number), reply, kDeleteReplySize);
    link.Query("save", reply, kDeleteReplySize);
    // Removed only if the right-clicked item still exists and still carries this number, so a
    // stale id cannot remove some other item from a rebuilt list.
    if (const TreeItem* item = m_tree.Find(m_rightClickedId); item != nullptr && item->data == number)
        m_tree.Remove(*item);
    m_programs.erase(number);
    emit treeChanged();
}

void CTreeDlgLogic::DeleteAllPrograms()
{
    // Gone from the controller and its flash at once: no way back.
    if (m_context.Prompter().Show(ProgramCaption(), Text(kAskDeleteAll).arg(m_programs.size()),
                                  PromptIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes)
        return;
    // Removes the node along with all program items; clearing m_motionNodeId lets EnsureMotionNode
    // make a fresh node on the next add.
    if (const TreeItem* node = MotionNode())
        m_tree.Remove(*node);
    m_motionNodeId = 0;
    CControllerLink& link = m_context.Link();
    std::string reply;
    link.Query("prog del all", reply, kDeleteReplySize);
    link.Query("save", reply, kDeleteReplySize);
    m_programs.clear();
    emit treeChanged();
}

void CTreeDlgLogic::GenerateDefaultPlc()
{
    IPrompter& prompter = m_context.Prompter();
    const std::string& folder = m_settings.plcSourcePath;
    if (folder.empty()) {
        prompter.Show(ProgramCaption(), Text(kEmptyPlcPath), PromptIcon::Warning);
        return;
    }
    // Asked before anything is copied; a refusal leaves both files as they were.
    if (!AskToOverwriteChangedPlc(folder))
        return;
    // Only chooses which message follows: the cover texts when sources were there already, the
    // reset texts otherwise.
    if (PlcSourcesIn(folder))
        m_overwritingPlc = true;
    // Both files are copied even when the first fails: each one that can be
    // restored is.
    const auto copy = [&](const char* from, const char* to) {
        std::error_code error;
        // overwrite_existing replaces any file in the PLC folder; the error_code form returns
        // false instead of throwing.
        return fs::copy_file(InstallPath(from), fs::path(folder) / to, fs::copy_options::overwrite_existing,
                             error);
    };
    const bool sourceCopied = copy("cplc_cc", "cplc.cc");
    const bool headerCopied = copy("cplc_h", "cplc.h");
    const bool ok = sourceCopied && headerCopied;
    if (m_overwritingPlc)
        prompter.Show(ProgramCaption(), Text(ok ? kCoverSucceeded : kCoverFailed),
                      ok ? PromptIcon::Information : PromptIcon::Error);
    else
        prompter.Show(ProgramCaption(), Text(ok ? kResetSucceeded : kResetFailed),
                      ok ? PromptIcon::Information : PromptIcon::Error);
    // filesKnown makes the refresh below show the cplc.cc and cplc.h items.
    if (ok)
        m_plc.filesKnown = true;
    // An editor showing the old text would save it back over the defaults.
    for (const char* name : {"cplc.cc", "cplc.h"})
        m_documents.ReloadFromFile(QString::fromStdString((fs::path(folder) / name).string()));
    // Rebuilds the whole list from a fresh upload, so the PLC items follow the new filesKnown.
    RefreshList();
}

bool CTreeDlgLogic::AskToOverwriteChangedPlc(const std::string& folder)
{
    const std::pair<const char*, const char*> files[] = {{"cplc_cc", "cplc.cc"}, {"cplc_h", "cplc.h"}};
    QStringList changed;
    for (const auto& [defaults, name] : files) {
        const std::string target = (fs::path(folder) / name).string();
        std::string current;
        std::string original;
        std::error_code error;
        // A missing target needs no question, since the copy simply creates it.
        if (!fs::exists(target, error))
            continue;
        // A file that cannot be read counts as changed: asking costs less
        // than losing it.
        if (!ReadWholeFile(target, current) || !ReadWholeFile(InstallPath(defaults), original) ||
            current != original)
            changed << QString::fromStdString(target);
    }
    if (changed.isEmpty())
        return true;
    // The question lists every changed path, one per line.
    return m_context.Prompter().Show(ProgramCaption(),
                                     Text(kAskOverwritePlc).arg(changed.join(QLatin1Char('\n'))),
                                     PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes;
}
