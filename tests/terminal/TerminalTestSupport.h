#pragma once

#include "app/core/Rgb.h"
#include "support/TestAppContext.h"
#include "tests/link/LinkTestSupport.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

// A transcript line as the tests compare it.
struct ShownLine
{
    QString text;
    Rgb colour;

    bool operator==(const ShownLine&) const = default;
};

inline void PrintTo(const ShownLine& line, std::ostream* out)
{
    char colour[16];
    std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(line.colour));
    *out << '"' << line.text.toStdString() << "\" " << colour;
}

// A config.ini of the test's own, so that tests neither read nor write the
// one beside the executable.
class TemporaryConfig
{
public:
    std::string Path() const { return QDir(m_dir.path()).filePath("config.ini").toStdString(); }

    void Write(const std::string& contents) const { std::ofstream(Path(), std::ios::binary) << contents; }

    std::string Read() const
    {
        std::ifstream in(Path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    QTemporaryDir m_dir;
};
