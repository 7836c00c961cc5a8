/*
 * Exercises the program editors on a test main frame: colouring by the keyword sets of a syntax
 * file for each document kind, the unsaved-edit marker in titles, paste, open and save with their
 * line-end and byte handling, refusal of files that are not text, find and replace, printing, and
 * the document host used by the program list. The fixture builds a frame through MainFrameTest,
 * empties the prompter, then creates the editors on the shared context and frame. Most tests first
 * write a syntax file into a temporary folder and read it, since colouring and the missing-syntax
 * warning depend on it. File choosers and prompters are scripted fakes: a test queues their
 * answers before the call and checks the calls they recorded afterwards.
 */
#include "programs/editor/ProgramEditors.h"

#include "TempFolder.h"
#include "app/core/OutputLog.h"
#include "app/core/UiLanguage.h"
#include "app/ui/CommandRouter.h"
#include "app/ui/MainCommands.h"
#include "app/ui/MainFrameTestSupport.h"
#include "programs/editor/DocumentKind.h"
#include "programs/editor/DocumentText.h"
#include "programs/editor/EditorDocumentHost.h"
#include "programs/editor/EditorLexer.h"
#include "programs/editor/EditorTexts.h"
#include "programs/editor/FindReplaceDlg.h"
#include "programs/editor/VerUdaView.h"
#include "support/RecordingLog.h"
#include "tests/programs/list/ForeignComments.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTest>
#include <QTranslator>
#include <Qsci/qsciprinter.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps line ends as they are on disk, so tests can compare exact bytes such as
    // "\r\n" against "\n".
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    // The temporary stream is written and closed within this statement, so the file is complete
    // before any editor reads it.
    std::ofstream(path, std::ios::binary) << text;
}

class ProgramEditorsTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        CMainFrame& frame = MakeFrame();
        m_prompter.Clear(); // the offline warning of the frame
        // The editors are made after the prompter is emptied, so prompt counts in the tests only
        // see what the editors raise; the fixture never deletes them.
        m_editors = new CProgramEditors(m_context, frame);
    }

    // Writes the text as the syntax file in the test's folder and reads it. A failed read marks
    // the test failed but only returns from this helper, so the calling test still runs on.
    void ReadSyntax(const std::string& text)
    {
        const std::string path = m_files.Path("VekSyntax.txt");
        WriteFile(path, text);
        ASSERT_TRUE(m_editors->ReadSyntaxFile(path));
    }

    // The styles of the view's text, one digit per byte (line ends included).
    static std::string Styles(CVerUdaView& view)
    {
        // Colouring is otherwise done only as text is shown, so the whole range is coloured here
        // first; without this, styles past the visible part could still be unset.
        view.SendScintilla(QsciScintilla::SCI_COLOURISE, 0, -1);
        // Style numbers are added to '0', so this works for styles 0 to 9: "G01 X10" with G01 a
        // keyword gives "1110022".
        const long length = view.SendScintilla(QsciScintilla::SCI_GETLENGTH);
        std::string styles;
        for (long i = 0; i < length; ++i)
            styles += char('0' + view.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, i));
        return styles;
    }

    // Each open document is one MDI sub-window of the frame, so this counts documents.
    size_t Tabs() const { return static_cast<size_t>(m_frame->Documents()->subWindowList().size()); }

    CProgramEditors* m_editors = nullptr;
    // Removed with its contents when the fixture ends, taking every written file with it.
    CTempFolder m_files;
};

// --- Colouring

TEST_F(ProgramEditorsTest, ColoursKeywordsAndNumbersByTheSetOfTheDocumentsKind)
{
    // Each word needs a trailing comma to count; G01, G and open go to the motion set and int to
    // the PLC set.
    ReadSyntax("PROG,G01,G,open,PLC,int,");
    const QString text = QStringLiteral("G01 X10\n);\n}\nG01 G02\nint 5");
    // G02 is not in the set, so its leading G is coloured as the keyword G and 02 as a number; X
    // is no keyword, so X10 shows as 0 then 22.
    CVerUdaView* motion = m_editors->NewDocument(QStringLiteral("prog 1"), text, kMotionProgram);
    // K keyword, N number, 0 default; line ends default.
    EXPECT_EQ(Styles(*motion), "1110022"
                               "0"
                               "000"
                               "00"
                               "11101220"
                               "00002");
    // For a PLC document only int is a keyword, so G01 stays plain and the numbers are still
    // coloured.
    CVerUdaView* plc = m_editors->NewDocument(QStringLiteral("cplc.cc"), text, kPlcProgram, kPlcSourceChoice);
    EXPECT_EQ(Styles(*plc), "0000022"
                            "0"
                            "000"
                            "00"
                            "00000220"
                            "11102");
}

TEST_F(ProgramEditorsTest, TheEditorsColoursAndMonospaceFont)
{
    ReadSyntax("PROG,G01,");
    CVerUdaView* view =
        m_editors->NewDocument(QStringLiteral("prog 1"), QStringLiteral("G01"), kMotionProgram);
    QsciLexer* lexer = view->lexer();
    ASSERT_NE(lexer, nullptr);
    // The three styles have fixed foregrounds and, below, one shared grey paper and a fixed-pitch
    // font; a failure prints the font family that was picked.
    EXPECT_EQ(lexer->color(CEditorLexer::kStyleDefault), QColor(0, 0, 0));
    EXPECT_EQ(lexer->color(CEditorLexer::kStyleKeyword), QColor(0, 0, 255));
    EXPECT_EQ(lexer->color(CEditorLexer::kStyleNumber), QColor(255, 20, 0));
    for (int style : {CEditorLexer::kStyleDefault, CEditorLexer::kStyleKeyword, CEditorLexer::kStyleNumber}) {
        EXPECT_EQ(lexer->paper(style), QColor(230, 230, 230));
        EXPECT_TRUE(QFontInfo(lexer->font(style)).fixedPitch())
            << QFontInfo(lexer->font(style)).family().toStdString();
    }
    // A tab spans six columns.
    EXPECT_EQ(view->SendScintilla(QsciScintilla::SCI_GETTABWIDTH), 6);
    EXPECT_GT(view->marginWidth(0), 0) << "line numbers";
}

// No syntax file is read here, so each new document finds no usable syntax.
TEST_F(ProgramEditorsTest, WithoutSyntaxFileTheWarningComesOnceAndNeverAsABoxWhenThereIsAnOutputWindow)
{
    RecordingLog log;
    m_context.SetOutputLog(&log);
    m_editors->NewDocument(QStringLiteral("prog 1"), QStringLiteral("G01"), kMotionProgram);
    m_editors->NewDocument(QStringLiteral("prog 2"), QStringLiteral("G01"), kMotionProgram);
    // Two documents give one line: the warning is given once, and only to the output log while one
    // is set.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines[0].text.startsWith(EditorTexts().Text(EditorText::kUncoloured)));
    EXPECT_EQ(log.lines[0].colour, IOutputLog::kFailure);
    EXPECT_EQ(m_prompter.CallCount(), 0u);
    // The log is a local of this test, so the context must not keep pointing at it.
    m_context.SetOutputLog(nullptr);
}

TEST_F(ProgramEditorsTest, WithoutOutputWindowTheWarningIsOneBox)
{
    ReadSyntax("PROG G01"); // read, but no keyword
    m_editors->NewDocument(QStringLiteral("prog 1"), QStringLiteral("G01"), kMotionProgram);
    m_editors->NewDocument(QStringLiteral("prog 2"), QStringLiteral("G01"), kMotionProgram);
    // Two documents, one box: the warning is not repeated.
    ASSERT_EQ(m_prompter.CallCount(), 1u);
    EXPECT_EQ(m_prompter.LastCall()->title, EditorTexts().Text(EditorText::kWarning));
    EXPECT_EQ(m_prompter.LastCall()->icon, PromptIcon::Warning);
}

// --- Titles and markers

TEST_F(ProgramEditorsTest, KeyPressesMarkTheTitleOnceAndTabDoesNot)
{
    ReadSyntax("PROG,G01,");
    CVerUdaView* program = m_editors->NewDocument(QStringLiteral("prog 3"), QString(), kMotionProgram);
    // Tab inserts a tab character (the text below starts with "\t") yet leaves the title unmarked.
    QTest::keyClick(program, Qt::Key_Tab);
    EXPECT_EQ(program->Title(), QStringLiteral("prog 3"));
    QTest::keyClick(program, Qt::Key_A);
    // Motion program titles take "*" right after the name; the PLC title below takes " *" with a
    // space.
    EXPECT_EQ(program->Title(), QStringLiteral("prog 3*"));
    QTest::keyClick(program, Qt::Key_B);
    EXPECT_EQ(program->Title(), QStringLiteral("prog 3*"));
    EXPECT_EQ(program->text(), QStringLiteral("\tab"));

    CVerUdaView* plc =
        m_editors->NewDocument(QStringLiteral("cplc.cc"), QString(), kPlcProgram, kPlcSourceChoice);
    QTest::keyClick(plc, Qt::Key_X);
    EXPECT_EQ(plc->Title(), QStringLiteral("cplc.cc *"));
    QTest::keyClick(plc, Qt::Key_Y);
    EXPECT_EQ(plc->Title(), QStringLiteral("cplc.cc *"));

    // Text composed with an input method marks the document too.
    CVerUdaView* composed = m_editors->NewDocument(QStringLiteral("prog 4"), QString(), kMotionProgram);
    QInputMethodEvent preedit(QStringLiteral("dian"), {});
    QApplication::sendEvent(composed, &preedit);
    EXPECT_EQ(composed->Title(), QStringLiteral("prog 4")) << "nothing is committed yet";
    // Only a committed string puts text in the document, and that is what marks the title.
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("电机"));
    QApplication::sendEvent(composed, &commit);
    EXPECT_EQ(composed->Title(), QStringLiteral("prog 4*"));
}

TEST_F(ProgramEditorsTest, AClickClearsTheMarkerOnlyOnceASaveToFlashSucceeded)
{
    ReadSyntax("PROG,G01,");
    CVerUdaView* program =
        m_editors->NewDocument(QStringLiteral("prog 3"), QStringLiteral("x"), kMotionProgram);
    CVerUdaView* header =
        m_editors->NewDocument(QStringLiteral("cplc.h"), QStringLiteral("x"), kPlcProgram, kPlcHeaderChoice);
    QTest::keyClick(program, Qt::Key_A);
    QTest::keyClick(header, Qt::Key_A);
    // Before any save to flash a click leaves the marker.
    QTest::mouseClick(program->viewport(), Qt::LeftButton);
    EXPECT_EQ(program->Title(), QStringLiteral("prog 3*"));

    // Once the frame reports a successful flash save, a click on each document clears its marker,
    // PLC header included.
    m_frame->SetFlashSaved(true);
    QTest::mouseClick(program->viewport(), Qt::LeftButton);
    QTest::mouseClick(header->viewport(), Qt::LeftButton);
    EXPECT_EQ(program->Title(), QStringLiteral("prog 3"));
    EXPECT_EQ(header->Title(), QStringLiteral("cplc.h"));
}

// --- Paste

TEST_F(ProgramEditorsTest, PasteInsertsPlainTextAsOneUndoableChange)
{
    ReadSyntax("PROG,G01,");
    CVerUdaView* view =
        m_editors->NewDocument(QStringLiteral("prog 1"), QStringLiteral("old"), kMotionProgram);
    // The clipboard takes ownership of the mime data. It offers both HTML and plain text, and the
    // plain text is what gets inserted.
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral("<b>G01</b> <i>X10</i>"));
    data->setText(QStringLiteral("G01 X10"));
    QApplication::clipboard()->setMimeData(data);
    view->selectAll();
    // With everything selected, Ctrl+V replaces "old"; the single undo below restores it, so
    // replace and insert are one change.
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view->text(), QStringLiteral("G01 X10"));
    view->undo();
    EXPECT_EQ(view->text(), QStringLiteral("old"));
    view->setCursorPosition(0, 3);
    view->paste();
    EXPECT_EQ(view->text(), QStringLiteral("oldG01 X10"));

    // Pasted lines take the document's line ends, whatever the clipboard had.
    CVerUdaView* crlf = m_editors->NewDocument(QStringLiteral("prog 2"),
                                               QStringLiteral("open prog 2\r\nclose"), kMotionProgram);
    // The clipboard mixes "\n", "\r" and "\r\n"; each becomes the document's "\r\n" when pasted.
    QApplication::clipboard()->setText(QStringLiteral("G01 X1\nG01 X2\rG01 X3\r\n"));
    crlf->setCursorPosition(1, 0);
    crlf->paste();
    EXPECT_EQ(crlf->text(), QStringLiteral("open prog 2\r\nG01 X1\r\nG01 X2\r\nG01 X3\r\nclose"));
}

// --- Open, load, save

TEST_F(ProgramEditorsTest, OpenRewritesTheWholeFileWithCarriageReturnsAndLoadsItWithTabsAsSpaces)
{
    ReadSyntax("PROG,G01,");
    const std::string path = m_files.Path("part.nc");
    std::string original;
    std::string expected;
    for (int line = 0; original.size() < 150000; ++line) {
        const std::string body = "N" + std::to_string(line) + "\tG01 X" + std::to_string(line);
        original += body + (line % 2 == 0 ? "\n" : "\r\n");
        expected += body + "\r\n";
    }
    WriteFile(path, original);
    m_chooser.Script({QString::fromStdString(path)});

    m_editors->OpenCommand();

    // EXPECT_TRUE on the comparison keeps a failure from printing both large strings.
    EXPECT_TRUE(ReadFile(path) == expected) << "the whole file, in carriage return and line feed";
    ASSERT_EQ(Tabs(), 1u);
    CVerUdaView* view = m_editors->ActiveDocument();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Title(), QStringLiteral("part.nc"));
    EXPECT_EQ(view->FilePath(), QString::fromStdString(path));
    // The view holds the rewritten bytes as LoadedDocumentText turns them, and a fresh load counts
    // as unmodified.
    EXPECT_TRUE(view->text() == QString::fromStdString(LoadedDocumentText(expected)));
    EXPECT_FALSE(view->isModified());

    // Opening the same path again shows the tab already open instead of adding one.
    m_chooser.Script({QString::fromStdString(path)});
    m_editors->OpenCommand();
    EXPECT_EQ(Tabs(), 1u) << "an open file is shown again";
}

TEST_F(ProgramEditorsTest, BytesThatAreNotUtf8SurviveOpenAndSave)
{
    // Programs written on machines with a Chinese code page carry their
    // comments in GB bytes, four-byte characters among them.
    ReadSyntax("PROG,G01,");
    const std::string path = m_files.Path("gb.nc");
    const std::string text = std::string("G01 X10 ;\xB5\xE7\xBB\xFA \xB0\xB2\r\n") +
                             "M5 ;\x81\x30\x89\x38 end\r\n" + "P1=\xFF\xFE\r\n";
    WriteFile(path, text);
    m_chooser.Script({QString::fromStdString(path)});
    m_editors->OpenCommand();
    CVerUdaView* view = m_editors->ActiveDocument();
    ASSERT_NE(view, nullptr);
    // Three lines each end in "\r\n", so the editor counts an empty fourth line after the last.
    EXPECT_EQ(view->lines(), 4);
    // What a download sends is what was loaded.
    EXPECT_EQ(CEditorDocumentHost(*m_editors).ActiveBytes(), LoadedDocumentText(text));

    // The document already has a file path, so Save writes it without asking for a name.
    ASSERT_TRUE(m_editors->Save(*view));

    EXPECT_EQ(ReadFile(path), LoadedDocumentText(text)) << "every byte as it was loaded";
}

TEST_F(ProgramEditorsTest, OpenRefusesAFileThatIsNotTextAndLeavesItByteForByte)
{
    // The byte strings carry zero bytes, so each gets an explicit length; a plain literal would
    // stop at the first zero. "\x7F" is closed before "ELF" so that the hex escape does not
    // swallow the E.
    const struct
    {
        const char* name;
        std::string bytes;
    } files[] = {
        {"libcplc.so", std::string("\x7F"
                                   "ELF\x02\x01\x01\0\0\0\n\r\x03\0\r\n\t\xFF",
                                   18)},
        // A stray NUL in a program copied off a card is refused too.
        {"stray.nc", std::string("G01 X1\nM5\0end\n", 14)},
        {"unicode.txt", std::string("\xFF\xFE\x35\x75\r\0\n\0", 8)},
    };
    ReadSyntax("PROG,G01,");
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        // Emptied for each file so that each refusal is counted on its own as one prompt.
        m_prompter.Clear();
        const std::string path = m_files.Path(file.name);
        WriteFile(path, file.bytes);
        m_chooser.Script({QString::fromStdString(path)});

        m_editors->OpenCommand();

        // A refused file is neither rewritten nor opened.
        EXPECT_EQ(ReadFile(path), file.bytes);
        EXPECT_EQ(Tabs(), 0u);
        ASSERT_EQ(m_prompter.CallCount(), 1u);
        EXPECT_EQ(m_prompter.LastCall()->text,
                  EditorTexts().Text(EditorText::kNotText).arg(QString::fromStdString(path)));
        EXPECT_EQ(m_prompter.LastCall()->icon, PromptIcon::Warning);
    }
}

TEST_F(ProgramEditorsTest, OpenOfAReadOnlyFileShowsItAndSaysItsLineEndsStay)
{
    ReadSyntax("PROG,G01,");
    const std::string path = m_files.Path("sample.nc");
    WriteFile(path, "G01 X1\nG01 X2\n");
    // Without write permission the file cannot be rewritten with carriage returns, so it opens as
    // it is, with a warning naming it.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    m_chooser.Script({QString::fromStdString(path)});

    m_editors->OpenCommand();

    ASSERT_EQ(Tabs(), 1u);
    EXPECT_EQ(m_editors->ActiveDocument()->text(), QStringLiteral("G01 X1\nG01 X2\n"));
    ASSERT_EQ(m_prompter.CallCount(), 1u);
    EXPECT_EQ(m_prompter.LastCall()->icon, PromptIcon::Warning);
    EXPECT_TRUE(m_prompter.LastCall()->text.contains(QStringLiteral("sample.nc")));
    // The file keeps its "\n" line ends.
    EXPECT_EQ(ReadFile(path), "G01 X1\nG01 X2\n");
}

TEST_F(ProgramEditorsTest, OpenOfAFileThatCannotBeReadSaysSoAndOpensNothing)
{
    m_chooser.Script({QString::fromStdString(m_files.Path("missing.nc"))});
    m_editors->OpenCommand();
    EXPECT_EQ(Tabs(), 0u);
    ASSERT_EQ(m_prompter.CallCount(), 1u);
    // An unreadable file is an error, where a refused or read-only file is only a warning.
    EXPECT_EQ(m_prompter.LastCall()->icon, PromptIcon::Error);
    EXPECT_TRUE(m_prompter.LastCall()->text.contains(QStringLiteral("missing.nc")));
}

TEST_F(ProgramEditorsTest, SavingANewMotionProgramProposesItsTitleAndTakesTheFilesName)
{
    ReadSyntax("PROG,G01,");
    CVerUdaView* view = m_editors->NewDocument(QStringLiteral("prog 3"),
                                               QStringLiteral("open prog 3\r\n\r\nclose"), kMotionProgram);
    // Even a caret move with End marks the title; only Tab was shown not to.
    QTest::keyClick(view, Qt::Key_End);
    ASSERT_EQ(view->Title(), QStringLiteral("prog 3*"));

    m_chooser.Script({QString()}); // cancelled
    EXPECT_FALSE(m_editors->Save(*view));
    // The proposed name is the title with ".cfg" added.
    EXPECT_EQ(m_chooser.LastCall()->start, QStringLiteral("prog 3.cfg"));
    EXPECT_EQ(view->Title(), QStringLiteral("prog 3*"));

    const std::string path = m_files.Path("three.cfg");
    m_chooser.Script({QString::fromStdString(path)});
    // The save command goes through the frame's command router to the active document.
    ASSERT_TRUE(m_frame->Commands().Execute(Cmd::kFileSave));
    EXPECT_EQ(ReadFile(path), "open prog 3\r\n\r\nclose");
    EXPECT_EQ(view->Title(), QStringLiteral("three.cfg"));
    EXPECT_EQ(view->FilePath(), QString::fromStdString(path));

    // Saved again without asking, the text unchanged.
    view->append(QStringLiteral("\r\n"));
    const size_t asked = m_chooser.Calls().size();
    EXPECT_TRUE(m_editors->Save(*view));
    EXPECT_EQ(m_chooser.Calls().size(), asked);
    EXPECT_EQ(ReadFile(path), "open prog 3\r\n\r\nclose\r\n");

    // Save As proposes a name made from the title in the file's folder; a
    // name typed without an extension gets ".cfg".
    m_chooser.Script({QString::fromStdString(m_files.Path("four"))});
    EXPECT_TRUE(m_editors->SaveAs(*view));
    // The start name is built from the current title, so "three.cfg" becomes "three.cfg.cfg" in
    // the file's folder.
    EXPECT_EQ(m_chooser.LastCall()->start, QString::fromStdString(m_files.Path("three.cfg.cfg")));
    EXPECT_EQ(ReadFile(m_files.Path("four.cfg")), "open prog 3\r\n\r\nclose\r\n");
    EXPECT_EQ(view->Title(), QStringLiteral("four.cfg"));
}

TEST_F(ProgramEditorsTest, AFailedSaveReportsAndLeavesNoFile)
{
    ReadSyntax("PROG,G01,");
    CVerUdaView* view =
        m_editors->NewDocument(QStringLiteral("prog 4"), QStringLiteral("text"), kMotionProgram);
    // The folder does not exist, so the write fails.
    const std::string path = m_files.Path("no/such/folder/four.cfg");
    m_chooser.Script({QString::fromStdString(path)});
    EXPECT_FALSE(m_editors->Save(*view));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
    ASSERT_EQ(m_prompter.CallCount(), 1u);
    EXPECT_EQ(m_prompter.LastCall()->icon, PromptIcon::Error);
    // No key was pressed, so the title has no marker, and a failed save leaves it as it was.
    EXPECT_EQ(view->Title(), QStringLiteral("prog 4"));
}

TEST_F(ProgramEditorsTest, ClosingAModifiedDocumentAsksToSave)
{
    ReadSyntax("PROG,G01,");
    CVerUdaView* view = m_editors->NewDocument(QStringLiteral("prog 5"), QStringLiteral("x"), kMotionProgram);
    QTest::keyClick(view, Qt::Key_A);
    // Cancel in the Yes/No/Cancel prompt keeps the modified document open.
    m_prompter.Script({PromptAnswer::Cancel});
    m_frame->Documents()->closeAllSubWindows();
    EXPECT_EQ(Tabs(), 1u);
    EXPECT_EQ(m_prompter.LastCall()->buttons, PromptButtons::YesNoCancel);

    m_prompter.Script({PromptAnswer::No});
    m_frame->Documents()->closeAllSubWindows();
    // The closed sub-window is removed by a deferred delete, so the count drops only once those
    // events have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Tabs(), 0u);
}

// --- Editing helpers

TEST_F(ProgramEditorsTest, ReplaceAllIsOneUndoableChangeAndGoToLineMovesTheCaret)
{
    ReadSyntax("PROG,G01,");
    CVerUdaView* view = m_editors->NewDocument(
        QStringLiteral("prog 6"), QStringLiteral("G01 X1\nG01 X2\ng01 X3\nG010\n"), kMotionProgram);
    CFindReplaceDlg dialog(*view);
    dialog.SetFindText(QStringLiteral("G01"));
    dialog.SetReplaceText(QStringLiteral("G01 G01"));
    dialog.SetMatchCase(true);
    dialog.SetWholeWord(true);
    // Matching case and whole words, only the first two lines match: "g01" differs in case and
    // "G010" is a longer word.
    EXPECT_EQ(dialog.ReplaceAll(), 2);
    EXPECT_EQ(view->text(), QStringLiteral("G01 G01 X1\nG01 G01 X2\ng01 X3\nG010\n"));
    // One undo takes back every replacement.
    view->undo();
    EXPECT_EQ(view->text(), QStringLiteral("G01 X1\nG01 X2\ng01 X3\nG010\n"));

    dialog.SetFindText(QStringLiteral("Y9"));
    EXPECT_FALSE(dialog.FindNext());
    EXPECT_TRUE(dialog.Status().contains(QStringLiteral("Y9")));

    view->GoToLine(3);
    int line = -1;
    int index = -1;
    view->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 2);
    // A line past the end puts the caret on the last line; the text ends in "\n", so that is the
    // empty fifth line, index 4.
    view->GoToLine(1000);
    view->getCursorPosition(&line, &index);
    EXPECT_EQ(line, view->lines() - 1);
}

TEST_F(ProgramEditorsTest, PrintsTheDocumentToAFile)
{
    ReadSyntax("PROG,G01,");
    CVerUdaView* view = m_editors->NewDocument(QStringLiteral("prog 7"),
                                               QStringLiteral("G01 X10\nG02 X0 Y0\n"), kMotionProgram);
    const QString pdf = QString::fromStdString(m_files.Path("prog7.pdf"));
    QsciPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    EXPECT_GE(printer.printRange(view), 0);
    // The PDF must exist and hold something.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// --- The program list's side

TEST_F(ProgramEditorsTest, TheDocumentHostOpensFindsAndFillsDocuments)
{
    ReadSyntax("PROG,G01,PLC,int,");
    CEditorDocumentHost host(*m_editors);
    // The caret line argument 1 puts the caret on the empty middle line, and the host's documents
    // are motion programs.
    host.NewEditor(QStringLiteral("prog 5"), "open prog 5\r\n\r\nclose", 1);
    CVerUdaView* program = m_editors->ActiveDocument();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->DocumentKind(), kMotionProgram);
    int line = -1;
    int index = -1;
    program->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(host.ActiveBytes(), "open prog 5\r\n\r\nclose");

    const std::string source = m_files.Path("cplc.cc");
    WriteFile(source, "int main()\n{\n\treturn 0;\n}\n");
    ASSERT_TRUE(host.OpenPlcDocument(QString::fromStdString(source), PlcFile::Source));
    CVerUdaView* plc = m_editors->ActiveDocument();
    EXPECT_EQ(plc->Title(), QStringLiteral("cplc.cc"));
    EXPECT_EQ(plc->DocumentKind(), kPlcProgram);
    // On load the tab is turned into four spaces.
    EXPECT_EQ(plc->text(), QStringLiteral("int main()\n{\n    return 0;\n}\n"));
    EXPECT_TRUE(host.OpenPlcDocument(QString::fromStdString(source), PlcFile::Source));
    EXPECT_EQ(Tabs(), 2u) << "an open file is not opened twice";
    // The header does not exist; the host returns false without a prompt.
    EXPECT_FALSE(host.OpenPlcDocument(QString::fromStdString(m_files.Path("cplc.h")), PlcFile::Header));
    EXPECT_EQ(m_prompter.CallCount(), 0u) << "the list asks for another file itself";

    // Typing marks the title as "prog 5*", so only the call that ignores the marker finds it.
    QTest::keyClick(program, Qt::Key_A);
    EXPECT_FALSE(host.ActivateEditor(QStringLiteral("prog 5"), false));
    ASSERT_TRUE(host.ActivateEditor(QStringLiteral("prog 5"), true));
    EXPECT_EQ(m_editors->ActiveDocument(), program);
    host.SetActiveBytes("open prog 5\r\nG01\r\nclose");
    EXPECT_EQ(program->text(), QStringLiteral("open prog 5\r\nG01\r\nclose"));
    program->undo();
    EXPECT_EQ(program->text(), QStringLiteral("open prog 5\r\na\r\nclose")) << "typed at the caret";
}

TEST_F(ProgramEditorsTest, TheDocumentHostKeepsProgramBytesThatAreNotUtf8)
{
    ReadSyntax("PROG,X1,");
    CEditorDocumentHost host(*m_editors);
    for (const ForeignComment& comment : kForeignComments) {
        SCOPED_TRACE(comment.codePage);
        const QString title = QStringLiteral("prog ") + QString::fromLatin1(comment.codePage);
        const std::string source = "open prog 4\r\nX1 " + comment.bytes + "\r\nclose";
        // The caret line is left out, so the default is used.
        host.NewEditor(title, source);
        CVerUdaView* view = m_editors->ActiveDocument();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(host.ActiveBytes(), source);
        // No line end follows "close", so there are three lines.
        EXPECT_EQ(view->lines(), 3);

        const std::string replaced = "open prog 4\r\n" + comment.bytes + "\r\nX2\r\nclose";
        host.SetActiveBytes(replaced);
        EXPECT_EQ(host.ActiveBytes(), replaced);
        // Replacing the bytes from the host does not mark the document modified.
        EXPECT_FALSE(view->isModified());
        view->undo();
        EXPECT_EQ(host.ActiveBytes(), source) << "the replacement is one undoable change";
    }
}

TEST(EditorTexts, EveryEntryIsTranslatedWithItsPlaceholder)
{
    QTranslator translator;
    // Loads the translation resource with index 0.
    ASSERT_TRUE(translator.load(TranslationResource(0)));
    for (const TextEntry& entry : EditorTexts().Entries()) {
        // Each entry is looked up by context, source text and its disambiguation comment.
        const QString chinese = translator.translate("EditorTexts", entry.source.text, entry.source.comment);
        EXPECT_FALSE(chinese.isEmpty()) << entry.id << " is untranslated";
        // A file name or a count put in by the logic shows in either language.
        EXPECT_EQ(chinese.contains(QStringLiteral("%1")),
                  QString::fromUtf8(entry.source.text).contains(QStringLiteral("%1")))
            << entry.id;
    }
}

TEST_F(ProgramEditorsTest, FoundThroughTheMainWindowAndReadsTheDefaultSyntaxFile)
{
    // The editors can be found again from the frame they were made for.
    EXPECT_EQ(CProgramEditors::Of(*m_frame), m_editors);
    ASSERT_TRUE(m_editors->ReadSyntaxFile(VERUDA_DEFAULT_SYNTAX_FILE));
    EXPECT_TRUE(m_editors->Syntax().IsUsable());
    EXPECT_FALSE(m_editors->ReadSyntaxFile(m_files.Path("none.txt")));
}

} // namespace
