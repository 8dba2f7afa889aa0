#!/usr/bin/env bash
# Installs what the build needs (Debian 12), configures and builds into build/ and makes the
# show's data in build/show/. Quiet and quick when everything is already there.
#
#   scripts/setup.sh          what building and playing need (./run)
#   scripts/setup.sh --tests  that and the test tools, with the tests built (./test)
#
# As root it installs what is missing with apt-get; anyone else is told what is missing and the
# one command that installs it, and nothing is built until it is there.
set -euo pipefail
cd "$(dirname "$0")/.."

with_tests=no
case "${1:-}" in
  "") ;;
  --tests) with_tests=yes ;;
  *) echo "usage: scripts/setup.sh [--tests]" >&2; exit 2 ;;
esac

# Building, packaging (dpkg-shlibdeps comes with build-essential, file is what CPack looks at
# programs with) and playing: the libraries, the fonts and GL driver the show opens at run time,
# the soundfont the forge renders the music with, ffmpeg for the video ./run makes without a
# display.
BUILD_PACKAGES=(
  build-essential cmake ninja-build pkg-config file
  libsdl2-dev libsdl2-mixer-dev libgtk-3-dev libarchive-dev
  libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libfreetype-dev libfontconfig-dev fonts-liberation2 fonts-dejavu-core
  libjpeg62-turbo-dev libpng-dev libmp3lame-dev libfluidsynth-dev fluid-soundfont-gm
  libmpg123-dev libxxhash-dev zlib1g-dev ffmpeg
)
# The tests: frameworks, the X server and its tools, the fuzzers' clang, the decoders and
# checkers the tests compare with.
TEST_PACKAGES=(
  clang libclang-rt-14-dev libarchive-tools
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-xserver-utils libx11-dev mpg123 sox openbox adwaita-icon-theme
  desktop-file-utils man-db
  openssh-server openssh-client parallel rsync
)

wanted=("${BUILD_PACKAGES[@]}")
[ "$with_tests" = no ] || wanted+=("${TEST_PACKAGES[@]}")
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them, then run this again:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# ./run builds without the tests unless the tree has them already; ./test turns them on.
tests_now=$(sed -n 's/^THARNOVELLE_TESTS:BOOL=//p' build/CMakeCache.txt 2>/dev/null || true)
if [ ! -f build/build.ninja ]; then
  flag=OFF
  [ "$with_tests" = no ] || flag=ON
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTHARNOVELLE_TESTS=$flag >/dev/null
elif [ "$with_tests" = yes ] && [ "$tests_now" != ON ]; then
  cmake -S . -B build -DTHARNOVELLE_TESTS=ON >/dev/null
fi
cmake --build build -- -j"$(nproc)" | { grep -vE '^\[[0-9]+/[0-9]+\] ' || true; }
# The show's folder: the programs and the data the forge makes.
bash scripts/make_show.sh
