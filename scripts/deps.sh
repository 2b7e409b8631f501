#!/usr/bin/env bash
# Installs what the build needs and is missing. Quiet when everything is there.
set -euo pipefail
pkgs=(g++ cmake ninja-build pkg-config ccache libgtest-dev libgmock-dev libbenchmark-dev libssl-dev
      clang libclang-rt-14-dev lld)
pkgs+=(qt6-base-dev fonts-liberation2 fonts-dseg)
pkgs+=(libcurl4-openssl-dev libpugixml-dev openssl libsqlite3-dev libpq-dev postgresql)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
