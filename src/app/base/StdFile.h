#pragma once

#include "app/base/VirtualFile.h"

#include <cstdio>
#include <memory>
#include <string>

// CVirtualFile over a C standard-library stream, opened in binary mode so
// that line ends and bytes reach the caller exactly as they are on disk.
class CStdFile : public CVirtualFile
{
public:
    // Open modes; any other value opens for reading.
    static constexpr int kRead = 0;
    static constexpr int kWrite = 1;  // truncates or creates
    static constexpr int kAppend = 2; // creates when missing

    CStdFile(std::string path, int mode);
    ~CStdFile() override = default; // the stream closes with its owner

    CStdFile(const CStdFile&) = delete;
    CStdFile& operator=(const CStdFile&) = delete;

    // Opening again closes the stream opened before.
    bool Open() override;

    // Line ends (CR or LF) before the first character are skipped, so blank
    // lines and CR LF pairs never produce empty lines; a NUL byte or the end
    // of the stream ends reading. Every byte value else, 0xFF included, is
    // an ordinary character: UTF-8 and binary-safe text arrive whole.
    bool ReadLine(std::string& out) override;

    bool WriteText(const std::string& text) override;
    void Close() override;
    void GetPath(std::string& out) const override;

    bool IsOpen() const { return m_stream != nullptr; }

private:
    struct StreamCloser
    {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };

    const char* OpenModeText() const;

    std::unique_ptr<std::FILE, StreamCloser> m_stream;
    std::string m_path;
    int m_mode;
};
