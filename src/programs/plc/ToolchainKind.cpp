#include "programs/plc/ToolchainKind.h"

namespace {

ToolchainKind KindNamedIn(std::string_view text)
{
    if (text.find("arm") != std::string_view::npos)
        return ToolchainKind::Arm;
    if (text.find("powerpc") != std::string_view::npos)
        return ToolchainKind::PowerPc;
    return ToolchainKind::Other;
}

// The folder's own name, without the folders above it and trailing separators.
std::string_view LastComponent(std::string_view path)
{
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.remove_suffix(1);
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

} // namespace

ToolchainKind ToolchainKindOf(std::string_view compilerFolder)
{
    // The folder's own name decides first: the installation folder above it
    // may hold "arm" by chance (/home/marmot/...), and a PowerPC folder there
    // must not build an ARM library.
    const ToolchainKind byName = KindNamedIn(LastComponent(compilerFolder));
    return byName != ToolchainKind::Other ? byName : KindNamedIn(compilerFolder);
}

std::string CompileCommand(ToolchainKind kind)
{
    switch (kind) {
    case ToolchainKind::Arm:
        return "arm-linux-gnueabihf-g++ cplc.cc -fPIC -shared -o libcplc.so";
    case ToolchainKind::PowerPc:
        return "powerpc-linux-gnuspe-g++ cplc.cc -fPIC -shared -o libcplc.so";
    case ToolchainKind::Other:
        break;
    }
    return {};
}
