#!/usr/bin/env bash
# Installs what the search tools need beyond the build: the COIN-OR CBC solver that
# zw_orbit_cover runs. The program itself does not use it.
set -euo pipefail
command -v cbc >/dev/null 2>&1 && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends coinor-cbc
