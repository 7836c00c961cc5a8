/*
 * Builds the SQL text that the variable list runs, choosing the English or the Chinese table and
 * column names and formatting only integers into fixed forms through Format. List queries leave
 * one "?" for the kind. The enumeration queries select the range column of a single setting by
 * turning a key back into its name.
 */
#include "variables/ParamQueries.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr std::array kGlobalEnumerationKeys{100, 101, 107, 108, 114, 120, 121, 125, 126, 127, 130, 151};
constexpr std::array kMotorEnumerationKeys{200, 202, 203, 204, 205, 206, 216, 218, 220,
                                           226, 227, 228, 234, 236, 237, 239, 240};

// Formats the integers into a fixed query form.
template <typename... Ints> std::string Format(const char* form, Ints... values)
{
    // snprintf cuts any text longer than 511 bytes and always terminates it.
    char text[512];
    std::snprintf(text, sizeof text, form, values...);
    return text;
}

} // namespace

const char* TableName(VarCategory category, bool english)
{
    if (IsIVariableCategory(category))
        return english ? "I_English" : "I";
    return english ? "M_English" : "M";
}

std::string ListQuery(VarCategory category, bool english, int number)
{
    switch (category) {
    case VarCategory::Global:
        return english ? "select Item,Mean,Range,DefaultValue from I_English where type = ? order by Item asc"
                       : "select 设置项,含义,取值范围,默认值 from I where type = ? order by 设置项 asc";
    case VarCategory::Motor:
        // SQLite's replace swaps every 'x' in the name for the motor number, so with number 2 the
        // template I70x0 becomes I7020; the alias keeps the column's name.
        return Format(english ? "select replace(Item, 'x', %d)Item, Mean, Range, DefaultValue from I_English "
                                "where type = ? order by Item asc"
                              : "select replace(设置项, 'x', %d)设置项, 含义, 取值范围, 默认值 from I "
                                "where type = ? order by 设置项 asc",
                      number);
    case VarCategory::CoordSystem:
        // Coordinate-system rows replace 'n' in the name and 'N' in the description, so number is
        // passed twice.
        return Format(english
                          ? "select replace(Item,'n',%d)Item,replace(Mean,'N',%d)Mean,Range,DefaultValue "
                            "from I_English where type = ?"
                          : "select replace(设置项,'n',%d)设置项,replace(含义,'N',%d)含义,取值范围,默认值 "
                            "from I where type = ?",
                      number, number);
    case VarCategory::MotorIo:
        return Format(english ? "select replace(Item,'x',%d)Item,Mean from M_English where type = ?"
                              : "select replace(设置项,'x',%d)设置项,含义 from M where type = ?",
                      number);
    case VarCategory::Inputs:
        return english ? "select Item,Mean from M_English where type = ? order by Mean asc"
                       : "select 设置项,含义 from M where type = ? order by 设置项 asc";
    case VarCategory::Outputs:
        return english ? "select Item,Mean from M_English where type = ?"
                       : "select 设置项,含义 from M where type = ?";
    }
    // Reached only for a value outside the enumeration. The empty query gives no statement, so
    // RunQuery returns false.
    return {};
}

bool IsGlobalEnumerationKey(int key)
{
    return std::find(kGlobalEnumerationKeys.begin(), kGlobalEnumerationKeys.end(), key) !=
           kGlobalEnumerationKeys.end();
}

std::string GlobalEnumerationQuery(int key, bool english)
{
    if (!IsGlobalEnumerationKey(key))
        return {};
    // Key 107 formats 7 with %02d and selects the range of I07.
    return Format(english ? "select Range from I_English where Item = 'I%02d'"
                          : "select 取值范围 from I where 设置项 = 'I%02d'",
                  key - 100);
}

bool IsMotorEnumerationKey(int key)
{
    return std::find(kMotorEnumerationKeys.begin(), kMotorEnumerationKeys.end(), key) !=
           kMotorEnumerationKeys.end();
}

std::string MotorEnumerationQuery(int key, bool english)
{
    // Key 204 formats 4 as "04", giving the pattern I%04; together with type=2 it matches names
    // ending in 04, such as I104.
    if (!IsMotorEnumerationKey(key))
        return {};
    // "%%" is the SQL wildcard that stands for the motor placeholder.
    return Format(english ? "select Range from I_English where Item like 'I%%%02d' and type=2"
                          : "select 取值范围 from I where 设置项 like 'I%%%02d' and type=2",
                  key - 200);
}

std::string EncoderOptionsQuery(bool english)
{
    // This text does not pass through Format, so its single % is the LIKE wildcard: I70%0 matches
    // I7020 and any other type 2 name of the form I70…0.
    return english ? "select Range from I_English where Item like 'I70%0' and type=2"
                   : "select 取值范围 from I where 设置项 like 'I70%0' and type=2";
}
