#include "programs/plc/ToolchainKind.h"

ToolchainKind ToolchainKindOf(std::string_view compilerFolder)
{
    if (compilerFolder.find("arm") != std::string_view::npos)
        return ToolchainKind::Arm;
    if (compilerFolder.find("powerpc") != std::string_view::npos)
        return ToolchainKind::PowerPc;
    return ToolchainKind::Other;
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
