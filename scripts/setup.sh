#!/usr/bin/env bash
# Installs the Debian packages Pelmora needs (only those missing), as root or through sudo.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libsdl2-dev libcairo2-dev libpixman-1-dev libpng-dev libpango1.0-dev
          fonts-noto-cjk
          libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libcpp-httplib-dev libssl-dev
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth desktop-file-utils libxtst-dev groff-base)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
