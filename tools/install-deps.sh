#!/usr/bin/env bash
# Installs the Debian packages the engine, the game and the tests need.
# Only missing packages are installed, so a second run is quick.
set -euo pipefail

packages=(
  build-essential cmake ccache pkg-config
  libglfw3-dev libglew-dev libgl-dev libgl1-mesa-dri
  libfreetype-dev libjsoncpp-dev libglm-dev libstb-dev libtinyobjloader-dev
  libbox2d-dev libbullet-dev libopenal-dev libopenal1 libsndfile1-dev
  libgtest-dev googletest
  libx11-dev xvfb xauth xdotool x11-utils
  # GLFW opens these at run time; its package does not depend on them.
  libxcursor1 libxi6 libxinerama1 libxrandr2 libxxf86vm1
  # The font test opens a system font.
  fonts-dejavu-core
  python3-pil fonts-open-sans
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
