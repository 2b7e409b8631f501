#!/usr/bin/env bash
# Installs what the build needs and is missing, from Debian's packages (12
# or later). Quiet when everything is there; otherwise it installs as root,
# or through sudo for anyone else, and shows apt's progress.
set -euo pipefail
pkgs=(g++ cmake ninja-build pkg-config ccache libgtest-dev libgmock-dev libbenchmark-dev libssl-dev
      clang libclang-rt-dev lld)
pkgs+=(qt6-base-dev fonts-liberation2 fonts-dseg)
# The desktop's opener of web links, from the help pages and the About box (the
# program says so when it is missing).
pkgs+=(xdg-utils)
pkgs+=(libcurl4-openssl-dev libpugixml-dev openssl libsqlite3-dev libpq-dev postgresql)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "These packages are missing: ${missing[*]}" >&2
    echo "Installing them needs root, and sudo is not installed. As root, run:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    echo "(or install sudo and give this user the right to use it), then start again." >&2
    exit 1
  fi
  as_root=(sudo)
  echo "installing with sudo (it may ask for your password): ${missing[*]}"
else
  echo "installing: ${missing[*]}"
fi
export DEBIAN_FRONTEND=noninteractive
echo "--- reading the package lists"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q | grep --line-buffered -E '^(Get|Err|W:|E:)' || true
echo "--- downloading and installing (several hundred packages on a new machine)"
# apt's own lines, one a package: what is fetched, then what is set up.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" |
  grep --line-buffered -E '^(Need to get|After this|Get:|Setting up|E:)' || true
still=()
for p in "${missing[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || still+=("$p")
done
if [ ${#still[@]} -gt 0 ]; then
  echo "could not install: ${still[*]} (see apt's messages above)" >&2
  exit 1
fi
echo "--- installed"
