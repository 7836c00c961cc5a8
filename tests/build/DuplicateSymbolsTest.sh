#!/usr/bin/env bash
# The duplicate-name check on small libraries made here: two meanings of one
# name in two libraries (even with different return types) fail it; inline
# functions and distinct names pass.
# Usage: DuplicateSymbolsTest.sh CHECK_SCRIPT CXX
set -uo pipefail
check=$1
cxx=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

cat >title_text.cpp <<'SRC'
#include <string>
std::string Title(int n) { return "prog " + std::to_string(n); }
inline int Shared() { return 1; }
int UseShared() { return Shared(); }
SRC
cat >title_number.cpp <<'SRC'
long Title(int n) { return n; }
inline int Shared() { return 1; }
int UseSharedToo() { return Shared(); }
int counter = 0;
SRC
cat >other.cpp <<'SRC'
inline int Shared() { return 1; }
int Other() { return Shared(); }
int counter = 1;
SRC
for name in title_text title_number other; do
    "$cxx" -std=c++20 -c "$name.cpp" -o "$name.o" || exit 1
    ar qc "lib$name.a" "$name.o" || exit 1
done

failed=0
expect() { # description, expected status, pattern the output must hold ("" for none), libraries...
    local description=$1 status=$2 pattern=$3
    shift 3
    local output
    output=$("$check" "$@" 2>&1)
    local actual=$?
    if [ "$actual" != "$status" ]; then
        echo "FAIL: $description: status $actual, expected $status"; echo "$output"; failed=1
    elif [ -n "$pattern" ] && ! grep -q -- "$pattern" <<<"$output"; then
        echo "FAIL: $description: output lacks '$pattern'"; echo "$output"; failed=1
    elif grep -q "Shared" <<<"$output"; then
        echo "FAIL: $description: an inline function was counted"; echo "$output"; failed=1
    fi
}
expect "one name, two return types" 1 "Title(int)" libtitle_text.a libother.a libtitle_number.a
expect "a variable in two libraries" 1 "^  counter" libtitle_number.a libother.a
expect "distinct names" 0 "" libtitle_text.a libother.a
expect "no library" 2 "usage" 
expect "a library that is not there" 2 "cannot read" libtitle_text.a missing.a
[ $failed = 0 ] && echo "The duplicate-name check tells duplicates from distinct names."
exit $failed
