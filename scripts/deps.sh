#!/usr/bin/env bash
# Installs the Debian packages Curio needs (as root), or tells a non-root user which to install.
# Usage: scripts/deps.sh [base|play|test|web]...   (several groups may be named)
set -euo pipefail

BASE="g++ cmake ninja-build pkg-config git python3 libgtest-dev libgmock-dev googletest libbenchmark-dev libsqlite3-dev libglm-dev nlohmann-json3-dev libfmt-dev libtweeny-dev libstb-dev fonts-dejavu-core ccache"
GL="libglfw3-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 xvfb xauth libopenal-dev"
WEB="emscripten node-acorn chromium python3-fonttools"
FUZZ="clang-14 libclang-rt-14-dev"
# The style tests (scripts/check_style.sh).
STYLE="clang-format clang-tidy"
# Extra packages added by the layers that need them.
PACKAGES="fonttools"

want=""
for group in "${@:-base}"; do
  case "$group" in
    base) want="$want $BASE $PACKAGES" ;;
    play) want="$want $BASE $GL $PACKAGES" ;;
    web) want="$want $BASE $WEB $PACKAGES" ;;
    test) want="$want $BASE $GL $WEB $FUZZ $STYLE $PACKAGES" ;;
    *) echo "deps.sh: unknown group '$group'" >&2; exit 2 ;;
  esac
done

missing=""
for p in $want; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    case " $missing " in *" $p "*) ;; *) missing="$missing $p" ;; esac
  fi
done
# Node.js and npm may come from elsewhere than Debian; only the commands matter.
need_node=0
case " $want " in *" chromium "*) need_node=1 ;; esac
if [ "$need_node" = 1 ]; then
  command -v node >/dev/null 2>&1 || missing="$missing nodejs"
  command -v npm >/dev/null 2>&1 || missing="$missing npm"
fi

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Curio needs these Debian packages. Install them, then run this command again:" >&2
  echo "  sudo apt-get install -y$missing" >&2
  exit 1
fi

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq $missing
