// ParseProgramFile of a 50 MB configuration holding 10,000 motion programs,
// against a plain read of the same file, both measured in this run (best of
// several rounds, the file in the page cache for both). Fails above 10 times.

#include "app/base/CommSettings.h"
#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/core/RecordingFileChooser.h"
#include "app/core/RecordingPrompter.h"
#include "link/ControllerLink.h"
#include "programs/list/DocumentHost.h"
#include "programs/list/TreeDlgLogic.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int kPrograms = 10000;
constexpr size_t kFileBytes = 50u * 1000u * 1000u;
constexpr int kRounds = 5;
constexpr double kLimit = 10.0;

class NoDocuments : public IDocumentHost
{
public:
    bool ActivateEditor(const QString&, bool) override { return false; }
    void SetActiveBytes(const std::string&) override {}
    void NewEditor(const QString&, const std::string&, int) override {}
    bool OpenPlcDocument(const QString&, PlcFile) override { return false; }
    std::optional<std::string> ActiveBytes() const override { return std::nullopt; }
    bool SaveIfModified(const QString&) override { return true; }
    void ReloadFromFile(const QString&) override {}
};

// Variables first, then the programs in the controller's order, each a run
// of motion lines, until the file has its size.
void WriteConfiguration(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    for (int variable = 0; variable < 2000; ++variable)
        out << 'I' << variable << '=' << variable % 7 << "\r\n";
    const size_t perProgram = kFileBytes / kPrograms;
    for (int program = 1; program <= kPrograms; ++program) {
        // Streamed rather than chained with +, which GCC 12 at -O3 warns
        // about wrongly (-Wrestrict).
        std::ostringstream block;
        block << "open prog " << program << "\r\nlinear\r\nF1000\r\n";
        for (int line = 0; static_cast<size_t>(block.tellp()) + 40 < perProgram; ++line)
            block << 'X' << program % 500 << '.' << line % 1000 << " Y" << line << ".25\r\n";
        block << "close\r\n";
        out << block.str();
    }
}

double Seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

template <typename Step> double BestOf(Step step)
{
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        step();
        best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    const std::string path = QDir(folder.path()).filePath(QStringLiteral("upload.cfg")).toStdString();
    WriteConfiguration(path);

    size_t bytesRead = 0;
    const double plain = BestOf([&] {
        std::ifstream in(path, std::ios::binary);
        std::string bytes(kFileBytes + kFileBytes / 10, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytesRead = static_cast<size_t>(in.gcount());
    });

    CControllerLink link("libvek_not_loaded.so");
    const std::string settings = QDir(folder.path()).filePath(QStringLiteral("Settings.ini")).toStdString();
    CCommSettings comm(settings);
    CToolSettings tool(settings);
    CRecordingPrompter prompter;
    CRecordingFileChooser chooser;
    CAppContext context(link, comm, tool, prompter, chooser);
    NoDocuments documents;
    PlcState plc;
    size_t listed = 0;
    const double parse = BestOf([&] {
        // A list of its own each round: the items are added, not found again.
        CTreeDlgLogic list(context, documents, plc);
        list.ParseProgramFile(path);
        listed = list.MotionNode() != nullptr ? list.MotionNode()->children.size() : 0;
    });

    const double ratio = parse / plain;
    std::printf("file: %zu bytes, %d programs, %zu listed\n", bytesRead, kPrograms, listed);
    std::printf("plain read:       %8.2f ms\n", plain * 1e3);
    std::printf("ParseProgramFile: %8.2f ms\n", parse * 1e3);
    std::printf("ratio: %.2f (limit %.0f)\n", ratio, kLimit);
    const bool ok = listed == static_cast<size_t>(kPrograms) && ratio <= kLimit;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
