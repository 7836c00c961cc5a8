// vekctl: sends commands and files to a VEK controller through libvek.so.
#include "tools/RefusedReply.h"
#include "tools/StatusName.h"
#include "tools/VekCtlOptions.h"
#include "vek/vek.h"
#include "vek/wire/Frame.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Every libvek call in this tool uses this one link number, from configure through close.
constexpr int kLink = 1;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// Exit 3 means the controller answered but refused; 1 is any other failure and 2 a usage error.
constexpr int kExitRefused = 3;

// ShowProgress's callback signature carries only the percentage, so RunAction sets this label just
// before each transfer starts.
const char* g_transferLabel = "";

void ShowProgress(int percent)
{
    // The carriage return redraws the same stderr line; at 100 a newline ends it.
    std::fprintf(stderr, "\r%s %3d%%", g_transferLabel, percent);
    if (percent >= 100) {
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
}

void ShowMessage(const char* text, int level)
{
    // Every level above 1 is shown as "error".
    const char* name = level == 0 ? "info" : level == 1 ? "warning" : "error";
    std::printf("[%s %d] %s\n", name, level, text);
    std::fflush(stdout);
}

int Fail(const std::string& what, int status)
{
    std::cerr << "vekctl: " << what << ": " << vekctl::StatusName(status) << '\n';
    return kExitFailure;
}

int SendCommand(const std::string& command, std::vector<char>& reply)
{
    reply[0] = '\0';
    const int status = vek_get_response(kLink, command.c_str(), reply.data(), static_cast<int>(reply.size()));
    if (status != VEK_OK) {
        return Fail(command, status);
    }
    // The reply is printed before the refusal check, so the controller's own refusal text still
    // reaches stdout.
    std::cout << reply.data() << '\n' << std::flush;
    if (vekctl::IsRefusedReply(reply.data())) {
        std::cerr << "vekctl: " << command << ": refused by the controller\n";
        return kExitRefused;
    }
    return 0;
}

int RunCommands(const std::vector<std::string>& commands)
{
    // One buffer for every command, big enough for the largest payload plus the terminating NUL.
    std::vector<char> reply(vek::wire::kMaxPayload + 1);
    if (!commands.empty()) {
        // The commands after a failed or refused one are not sent: they may
        // rely on it (a "save" after a refused assignment).
        for (const std::string& command : commands) {
            if (const int status = SendCommand(command, reply); status != 0) {
                return status;
            }
        }
        return 0;
    }
    std::string line;
    // With no commands given, each stdin line is one command; a trailing CR is dropped so CRLF
    // input works, and blank lines are skipped.
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        if (const int status = SendCommand(line, reply); status != 0) {
            return status;
        }
    }
    return 0;
}

int Gather(const std::string& file)
{
    char* data = nullptr;
    int length = 0;
    const int status = vek_data_upload(kLink, &data, &length, VEK_DATA_GATHER, 0, 0);
    if (status != VEK_OK) {
        return Fail("gather", status);
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    // False if the file did not open, the write was short, or the close below fails.
    bool written = out != nullptr && std::fwrite(data, 1, static_cast<std::size_t>(length), out) ==
                                         static_cast<std::size_t>(length);
    if (out != nullptr && std::fclose(out) != 0) {
        written = false;
    }
    // The gathered block is freed on success and on failure alike; removal of the output file
    // happens afterwards.
    vek_data_free(kLink, data);
    if (!written) {
        // A partly written output file is removed, so a failed gather leaves no file behind.
        std::remove(file.c_str());
        return Fail(file, VEK_E_FILE);
    }
    return 0;
}

int RunAction(const vekctl::Options& options)
{
    switch (options.action) {
    case vekctl::Action::kUpload: {
        g_transferLabel = "upload";
        const int status =
            vek_file_upload(kLink, options.file.c_str(), options.kind, ShowProgress, ShowMessage);
        return status == VEK_OK ? 0 : Fail("upload " + options.file, status);
    }
    case vekctl::Action::kDownload: {
        g_transferLabel = "download";
        const int status = vek_file_download(kLink, options.file.c_str(), ShowProgress, ShowMessage);
        return status == VEK_OK ? 0 : Fail("download " + options.file, status);
    }
    case vekctl::Action::kGather:
        return Gather(options.file);
    case vekctl::Action::kCommands:
    // kHelp returns earlier in main, so only kCommands actually reaches RunCommands.
    case vekctl::Action::kHelp:
        break;
    }
    return RunCommands(options.commands);
}

} // namespace

int main(int argc, char** argv)
{
    vekctl::Options options;
    std::string error;
    if (!vekctl::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "vekctl: " << error << "\n" << vekctl::UsageText();
        return kExitUsage;
    }
    if (options.action == vekctl::Action::kHelp) {
        std::cout << vekctl::UsageText();
        return 0;
    }
    int status = vek_config(kLink, options.type, options.port, options.param.c_str());
    if (status != VEK_OK) {
        return Fail("configure", status);
    }
    status = vek_open(kLink);
    if (status != VEK_OK) {
        return Fail("open", status);
    }
    const int result = RunAction(options);
    // Closed whatever the action returned; a failed configure or open returns before any close.
    vek_close(kLink);
    return result;
}
