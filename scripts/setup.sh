#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  libluajit-5.1-dev luajit lua-cjson-dev lua-lpeg-dev
  libasio-dev libcurl4-openssl-dev libssl-dev libcpp-httplib-dev nlohmann-json3-dev
  libstb-dev libturbojpeg0-dev zlib1g-dev liblz4-dev librecast-dev libbullet-dev
  libprotobuf-dev protobuf-compiler
  nginx-light ccache
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
