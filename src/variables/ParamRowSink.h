#pragma once

#include <string>
#include <vector>

// Receives the result of a list query: a new result begins, then the column
// names once (with the first row), then every row's values as text.
class IParamRowSink
{
public:
    virtual ~IParamRowSink() = default;
    virtual void BeginResult() = 0;
    virtual void Columns(const std::vector<std::string>& names) = 0;
    virtual void Row(const std::vector<std::string>& values) = 0;
};
