/*
 * Gives each test a private folder made by mkdtemp under the system temporary folder, with helpers
 * that build paths in it, write and read whole files as raw bytes and list its entries. The
 * destructor gives owner permissions back before removing the tree.
 */
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

// A fresh folder for one test under the system's temporary folder; removed
// with everything in it (write permission given back first) when it goes.
class CSettingsTestFolder
{
public:
    CSettingsTestFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "veruda-settings-XXXXXX").string();
        // mkdtemp fills in the X characters in place; on failure the test is marked failed but
        // goes on.
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "cannot make a temporary folder";
        m_root = pattern;
    }
    // Not copyable, so only one object removes the folder.
    CSettingsTestFolder(const CSettingsTestFolder&) = delete;
    CSettingsTestFolder& operator=(const CSettingsTestFolder&) = delete;

    ~CSettingsTestFolder()
    {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add, error);
        // Each real subfolder regains owner permissions so remove_all can enter and empty it.
        // Symlinks are skipped so no target is changed, and error codes keep the destructor from
        // throwing.
        for (auto it = fs::recursive_directory_iterator(m_root, error); !error && it != fs::end(it);
             it.increment(error)) {
            if (it->is_directory(error) && !it->is_symlink(error))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
        fs::remove_all(m_root, error);
    }

    const std::string& Root() const { return m_root; }
    std::string PathOf(const std::string& name) const { return m_root + "/" + name; }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = PathOf(name);
        // Binary mode keeps CRLF bytes as given; the temporary stream closes at the end of the
        // statement, so the file is complete before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The names in the folder, sorted: shows a temporary file left behind.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_root))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string m_root;
};
