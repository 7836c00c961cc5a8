#!/usr/bin/env bash
# Builds VerUda, starts the virtual controller on loopback and VerUda connected
# to it; stops the simulator again when VerUda exits.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

bin=build/bin
port=${VEK_SIM_PORT:-5000}
sim_pid=
cleanup() { [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true; }
trap cleanup EXIT

if [ -x "$bin/vek-sim" ]; then
    mkdir -p "$bin/sim-state"
    "$bin/vek-sim" --port "$port" --state "$bin/sim-state" &
    sim_pid=$!
    echo "vek-sim listening on 127.0.0.1:$port (pid $sim_pid)"
fi

if [ -x "$bin/veruda" ]; then
    # A first run gets settings that point at the simulator; an existing
    # Settings.ini is the user's and stays as it is.
    if [ ! -e "$bin/Settings.ini" ]; then
        # The ARM cross compiler is laid out beside the executable by the build.
        printf '[CommParas]\r\nCommType=1\r\nIPAddress=127.0.0.1\r\nIPPort=%s\r\n[PLCParas]\r\nPlcCompliePath=%s\r\n' \
            "$port" "$PWD/$bin/CPLC/Compiler/arm-linux-gnueabihf" >"$bin/Settings.ini"
    fi
    (cd "$bin" && ./veruda "$@")
elif [ -n "$sim_pid" ]; then
    echo "VerUda itself is not built yet; the simulator runs until you press Ctrl+C."
    wait "$sim_pid"
else
    echo "Built what exists so far; nothing to start yet."
fi
