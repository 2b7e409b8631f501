#!/usr/bin/env bash
# test-meter.sh [options...]: builds the test meter in the program's build
# (with the test code the meter is) and starts it on loopback, for trying
# the program by hand. Without options: logical names over the DLMS wrapper
# on 127.0.0.1:4059; "--help" lists the options (HDLC, mode E, short names,
# a pseudo-terminal, what the meter grants, a faulty list answer).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release \
  -DQUORLA_TESTS=ON -DQUORLA_BENCH=OFF -DQUORLA_FUZZ=OFF -- quorla-test-meter
exec "$root/build/release/testmeter/quorla-test-meter" "$@"
