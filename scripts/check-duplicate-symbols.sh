#!/usr/bin/env bash
# Fails when two object files of the given static libraries define the same
# strong external symbol. The linker takes the first definition it meets and
# drops the other without a word, so a program may run code that the tests of
# the other library never ran. Weak definitions (inline functions, template
# instances, vtables and typeinfo of classes without a key function) and
# unique globals are meant to be merged and are not counted.
#
# Usage: check-duplicate-symbols.sh LIBRARY.a...
set -euo pipefail
export LC_ALL=C

if [ $# -eq 0 ]; then
    echo "usage: $0 LIBRARY.a..." >&2
    exit 2
fi
for library in "$@"; do
    if [ ! -r "$library" ]; then
        echo "cannot read $library" >&2
        exit 2
    fi
done

# POSIX format with -A: "path[member]: symbol type value size", one a line.
# Only the strong kinds of definition count: text, data, read-only data, bss
# and their small-data forms. Names are compared demangled and without ABI
# tags, so that "std::string F(int)" and "QString F(int)" count as one name:
# they are two meanings of F(int), whichever of them a caller gets.
duplicates=$(nm --defined-only --extern-only --format=posix -A "$@" 2>/dev/null |
    awk '$3 ~ /^[TDBRGS]$/ { sub(/:$/, "", $1); print $1 "\t" $2 }' |
    c++filt |
    sed -E 's/\[abi:[^]]*\]//g' |
    awk -F'\t' '{ print $2 "\t" $1 }' |
    sort -u |
    awk -F'\t' '
        $1 == name { places = places "\n    " $2; ++count; next }
        { if (count > 1) print name places; name = $1; places = "\n    " $2; count = 1 }
        END { if (count > 1) print name places }')

if [ -n "$duplicates" ]; then
    echo "Names defined more than once across the project's libraries (the linker keeps one):"
    echo "$duplicates" | sed 's/^\([^ ]\)/  \1/'
    exit 1
fi
echo "No name is defined twice in $# libraries."
