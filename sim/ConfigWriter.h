// The configuration text of the controller: what a configuration upload
// returns and what "save" keeps. Applying it as commands (a configuration
// download) restores the same state. Layout, in this order:
//
//   ; comment lines (header and section titles)
//   I5=0                       variables, one "<name>=<value>" per line
//   &1                         axis definitions per coordinate system ...
//   #1->1000X
//   #4->0                      ... motors without one (up to the motor count)
//   &1
//   SGCP 1 BSX50 BSY50 ...     galvanometer correction parameter sets
//   #3T3,10000                 compensation tables, header and values
//   open prog 1                programs as "open prog N" ... "close" blocks
//   ...
//   close
//   T:D2,1,3,3,...             correction grid tables last
//
// Sections without content are left out.
#ifndef SIM_CONFIGWRITER_H
#define SIM_CONFIGWRITER_H

#include "sim/SimIdentity.h"
#include "sim/SimState.h"

#include <string>

namespace sim {

enum class VariableSelection
{
    // Variables whose value differs from the factory value (upload kind 0 and the saved state).
    Changed,
    // The documented set (VariableDefaults.h) and every stored variable (upload kind 1).
    All,
};

std::string WriteConfiguration(const CSimState& state, const SimIdentity& identity,
                               VariableSelection selection);

} // namespace sim

#endif
