#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Quick when all are there.
set -euo pipefail
packages=(cmake g++ make pkg-config libsqlite3-dev libncurses-dev googletest libgtest-dev
          libbenchmark-dev tmux libcairo2-dev strace)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
fi
