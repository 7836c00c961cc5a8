#pragma once

#include "app/base/CommSettings.h"
#include "programs/list/PlcState.h"
#include "programs/list/ProgramTable.h"
#include "programs/list/ProgramTree.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CAppContext;
class IDocumentHost;

// What the user chose in the new program dialog (494).
struct NewProgramChoice
{
    bool accepted = false; // "Determine"
    QString numberText;
    bool vectorGraphic = false;
};

// A context menu of the list: its resource and the commands it offers.
struct ListMenu
{
    int menuId = 0; // 0: no menu
    std::vector<int> commands;
};

struct TreeDlgOptions
{
    // Where the configuration is uploaded to (relative: the current folder).
    std::string uploadPath = "upload.cfg";
    // The installation folder (default sources, CPLC/Plcprog); empty: the
    // executable's.
    std::string installFolder;
};

// The program list without its window: the tree of programs and PLC sources,
// the program table, the selection state the editor reads, and every command
// of the list. The window forwards clicks and menu commands and redraws the
// tree on treeChanged().
class CTreeDlgLogic : public QObject
{
    Q_OBJECT

public:
    CTreeDlgLogic(CAppContext& context, IDocumentHost& documents, PlcState& plc, TreeDlgOptions options = {});

    // What the window and the main window plug in.
    // Halves the pane's height, keeping its top edge.
    std::function<void()> halvePane;
    // Shows dialog 494.
    std::function<NewProgramChoice()> askNewProgram;
    // Told the number entered in dialog 494 (the figure generator reads it).
    std::function<void(int number)> newProgramNumber;
    // Runs the figure generator dialog modally (absent: "Vector graphic" does nothing).
    std::function<void()> runGenerator;
    // "Download Sports Program...": the configuration download of the
    // transfer window; absent, the list does the same itself.
    std::function<void()> downloadProgramFile;

    // Builds the list when its window is made.
    void Create();
    void RefreshList();
    // Reads the "open prog" blocks of a file into the program table and as
    // items under node (the motion programs node when null; it is made
    // again when it was deleted). False when the file cannot be read.
    bool ParseProgramFile(const std::string& path, TreeItem* node = nullptr);

    // Program sources are bytes as the controller holds them (comments in
    // whatever code page they were written in) and reach the editor as such.
    void OpenProgram(int number);
    void ShowProgram(int number, const std::string& source);
    void AddGeneratedProgram(const QString& source);

    // A left click on the item with this id (0: none); onLabel: the click hit
    // the item's label or icon.
    void LeftClick(uint64_t itemId, bool onLabel);
    // A right click; returns the menu to show (menuId 0: none).
    ListMenu RightClick(uint64_t itemId);
    // A command of the context menu, on the item clicked last with the right button.
    void RunCommand(int commandId);

    // --- State
    const CProgramTree& Tree() const { return m_tree; }
    TreeItem* MotionNode() const { return m_tree.Find(m_motionNodeId); }
    const ProgramTable& Programs() const { return m_programs; }
    // 1 motion program, 2 PLC program; nothing before the first click.
    std::optional<int> DocumentKind() const { return m_documentKind; }
    // 1 cplc.cc, 2 cplc.h.
    int PlcFileChoice() const { return m_plcFileChoice; }
    const QString& LastClickedLabel() const { return m_lastClickedLabel; }
    bool IsPaneHalved() const { return m_paneHalved; }
    PlcState& Plc() { return m_plc; }
    // The PLC code folder of the list's own copy of the settings.
    const std::string& PlcCodeFolder() const { return m_settings.plcSourcePath; }

    // --- Commands (also reached through RunCommand)
    void NewProgram();
    void DownloadProgramFile();
    void DeleteProgram(int number);
    void DeleteAllPrograms();
    void GenerateDefaultPlc();

    // Halves the pane the first time an editor is opened from the list; the
    // main window also asks for it when documents opened otherwise (the PLC
    // commands) find no room.
    void HalvePaneOnce();

signals:
    void treeChanged();

private:
    void BuildList(bool creating);
    TreeItem& EnsureMotionNode();
    void AddPlcNode(bool creating);
    void AddProgramItem(int number);
    void OpenPlcItem(PlcFile file);
    void NewProgramText(int number);
    void NewProgramFigure(int number);
    bool AskToEditExisting();
    // Asks before the default PLC sources replace files in folder that
    // differ from them; true when nothing differs or the user agreed.
    bool AskToOverwriteChangedPlc(const std::string& folder);
    void ReportOutput(const QString& text, uint32_t colour);
    bool PlcSourcesIn(const std::string& folder) const;
    std::string InstallPath(const std::string& name) const;

    CAppContext& m_context;
    IDocumentHost& m_documents;
    PlcState& m_plc;
    TreeDlgOptions m_options;
    CCommSettings m_settings;

    CProgramTree m_tree;
    uint64_t m_motionNodeId = 0;
    ProgramTable m_programs;

    std::optional<int> m_documentKind;
    int m_plcFileChoice = 1;
    QString m_lastClickedLabel;
    uint64_t m_rightClickedId = 0;
    int m_rightClickedData = 0;
    bool m_paneHalved = false;
    int m_generatorTarget = 0;
    bool m_editExisting = false;
    int m_lastEnteredNumber = 0;
    bool m_overwritingPlc = false;
};
