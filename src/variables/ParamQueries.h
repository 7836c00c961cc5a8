#pragma once

#include "variables/VarCategory.h"

#include <string>

// The fixed queries of the parameter database in their English and Chinese
// forms. Only integers are formatted into them; "?" is bound to the kind.

// The table a category's queries read: I_English, I, M_English or M.
const char* TableName(VarCategory category, bool english);

// The list query of a category; number is the motor or coordinate-system
// number (counted from 1) where the category has one.
std::string ListQuery(VarCategory category, bool english, int number);

// The twelve enumerated global settings by key ("1" and the name's digits:
// I07 is 107); an empty query for another key.
bool IsGlobalEnumerationKey(int key);
std::string GlobalEnumerationQuery(int key, bool english);

// The seventeen enumerated motor settings by key ("2" and the name's last
// two digits: I104 is 204); an empty query for another key.
bool IsMotorEnumerationKey(int key);
std::string MotorEnumerationQuery(int key, bool english);

// The encoder options of the per-motor "I70x0" template (key 7020).
inline constexpr int kEncoderOptionsKey = 7020;
std::string EncoderOptionsQuery(bool english);
