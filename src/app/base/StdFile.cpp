/*
 * Wraps a stdio stream held by a unique_ptr whose deleter calls fclose, so Close, a new Open and
 * destruction each close any open stream.
 */
#include "app/base/StdFile.h"

#include <utility>

CStdFile::CStdFile(std::string path, int mode) : m_path(std::move(path)), m_mode(mode)
{
}

// kRead and any unknown mode fall to the default and open for reading.
const char* CStdFile::OpenModeText() const
{
    switch (m_mode) {
    case kWrite:
        return "wb";
    case kAppend:
        return "ab";
    default:
        return "rb";
    }
}

bool CStdFile::Open()
{
    Close();
    m_stream.reset(std::fopen(m_path.c_str(), OpenModeText()));
    return IsOpen();
}

bool CStdFile::ReadLine(std::string& out)
{
    out.clear();
    if (!IsOpen())
        return false;
    // getc returns the byte as an unsigned value, so only EOF itself (never
    // a 0xFF byte) ends the stream.
    for (int c = std::getc(m_stream.get()); c != EOF && c != '\0'; c = std::getc(m_stream.get())) {
        // Example "\r\nab\r\n": the leading CR and LF are skipped, "ab" is collected, and the CR
        // after it ends the line, leaving the LF for the next call to skip.
        if (c == '\r' || c == '\n') {
            if (out.empty())
                continue;
            break;
        }
        out.push_back(static_cast<char>(c));
    }
    // An empty result gives false, so end of stream, a leading NUL, or a stream holding only line
    // ends all read as no line.
    return !out.empty();
}

bool CStdFile::WriteText(const std::string& text)
{
    // An empty text returns false without writing anything.
    if (!IsOpen() || text.empty())
        return false;
    const size_t written = std::fwrite(text.data(), 1, text.size(), m_stream.get());
    return written == text.size();
}

void CStdFile::Close()
{
    m_stream.reset();
}

void CStdFile::GetPath(std::string& out) const
{
    out = m_path;
}
