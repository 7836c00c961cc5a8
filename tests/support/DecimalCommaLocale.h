#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Puts a locale with a decimal comma in force for the life of the object, as
// the toolkit does when the environment asks for one. Where none is installed
// one is compiled into a temporary folder (LOCPATH points the C library
// there). Everything returns to "C" afterwards.
class CDecimalCommaLocale
{
public:
    CDecimalCommaLocale()
    {
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
            m_active = true;
            return;
        }
        char folder[] = "/tmp/veruda-localeXXXXXX";
        if (::mkdtemp(folder) == nullptr)
            return;
        m_folder = folder;
        const std::string command =
            "localedef -i de_DE -f UTF-8 " + m_folder + "/de_DE.UTF-8 >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(command.c_str()); // warnings still make a locale
        ::setenv("LOCPATH", m_folder.c_str(), 1);
        m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }

    ~CDecimalCommaLocale()
    {
        std::setlocale(LC_ALL, "C");
        if (m_folder.empty())
            return;
        ::unsetenv("LOCPATH");
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    CDecimalCommaLocale(const CDecimalCommaLocale&) = delete;
    CDecimalCommaLocale& operator=(const CDecimalCommaLocale&) = delete;

    // True when the C library now writes and reads a decimal comma.
    bool Active() const { return m_active && std::strtod("1.5", nullptr) == 1.0; }

private:
    bool m_active = false;
    std::string m_folder;
};
