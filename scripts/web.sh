#!/usr/bin/env bash
# Builds the game for the browser: installs what is missing (Debian packages only), builds the
# libraries from Debian's own sources with emscripten, then the game, and leaves the page in
# build/web (index.html, torvanelquix.js, .wasm, .data). Nothing else is downloaded.
#   scripts/web.sh          build (the libraries only the first time)
#   scripts/web.sh serve    serve build/web on port 8080 (TVQ_PORT) to the local network
#   scripts/web.sh test     build, then play it in headless Chromium (tests/web/smoke.js)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/web-deps
site=$root/build/web
jobs=${TVQ_JOBS:-3}

if [ "${1:-}" = "serve" ]; then
  port=${TVQ_PORT:-8080}
  [ -f "$site/index.html" ] || { echo "web: no page yet; run scripts/web.sh first" >&2; exit 1; }
  echo "web: serving $site on http://0.0.0.0:$port/ (on a phone: http://$(hostname -I 2>/dev/null | cut -d' ' -f1):$port/)"
  exec python3 -m http.server "$port" --bind 0.0.0.0 --directory "$site"
fi

# ---- Debian packages -------------------------------------------------------------------
scripts/bootstrap.sh --web

# ---- emscripten's environment ------------------------------------------------------------
# Debian's emscripten keeps a read-only, frozen cache of its system libraries: a writable copy
# lets it build the variants it has not got.
export EM_CACHE=$deps/emcache EM_FROZEN_CACHE=
export NODE_PATH=/usr/share/nodejs
if [ ! -f "$EM_CACHE/.copied" ]; then
  mkdir -p "$deps"
  rm -rf "$EM_CACHE"
  cp -r /usr/share/emscripten/cache "$EM_CACHE"
  touch "$EM_CACHE/.copied"
fi

# ---- library sources: Debian's source packages, through an apt configuration of our own ----
apt_dir=$deps/apt
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=$(id -un)")
sources=(libsdl2 libsdl2-ttf freetype libsdl2-mixer libsdl2-image box2d sqlite3)
src_dir=$deps/src
if [ ! -f "$src_dir/.fetched" ]; then
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$src_dir"
  release=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  cat >"$apt_dir/sources.list" <<EOF
deb-src http://deb.debian.org/debian $release main
deb-src http://deb.debian.org/debian $release-updates main
deb-src http://deb.debian.org/debian-security $release-security main
EOF
  apt-get "${apt_opts[@]}" update -qq
  (cd "$src_dir" && apt-get "${apt_opts[@]}" source -qq --download-only "${sources[@]}")
  (cd "$src_dir" && for dsc in *.dsc; do dpkg-source --no-check -x "$dsc" >/dev/null; done)
  touch "$src_dir/.fetched"
fi
srcof() { find "$src_dir" -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -1; }

# ---- the libraries, static, into a prefix of their own ----------------------------------
prefix=$deps/prefix
cm=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
lib() {  # name source-dir cmake-flags...
  local name=$1 src=$2
  shift 2
  [ -f "$deps/build/$name.done" ] && return 0
  echo "web: building $name from $(basename "$src")"
  local t0=$SECONDS
  emcmake cmake -S "$src" -B "$deps/build/$name" "${cm[@]}" "$@" >"$deps/build/$name.log" 2>&1 &&
    cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build/$name.log" 2>&1 &&
    cmake --install "$deps/build/$name" >>"$deps/build/$name.log" 2>&1 ||
    { tail -30 "$deps/build/$name.log" >&2; echo "web: $name failed (log: $deps/build/$name.log)" >&2; exit 1; }
  touch "$deps/build/$name.done"
  echo "web: $name done in $((SECONDS - t0)) s"
}
mkdir -p "$deps/build"
lib sdl2 "$(srcof libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
lib box2d "$(srcof box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
lib freetype "$(srcof freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON
lib sdl2_ttf "$(srcof libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# The game feeds the mixer raw samples: no decoder but WAVE.
lib sdl2_mixer "$(srcof libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
# Only PNG saving is used: the bundled stb and miniz code, no libpng.
no_formats=()
for f in JPG AVIF JXL TIF WEBP BMP GIF LBM PCX PNM QOI SVG TGA XCF XPM XV; do no_formats+=("-DSDL2IMAGE_$f=OFF"); done
lib sdl2_image "$(srcof libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON "${no_formats[@]}"
# SQLite from its amalgamation, which its source tree makes with tclsh and the host compiler.
if [ ! -f "$deps/build/sqlite.done" ]; then
  echo "web: building sqlite from $(basename "$(srcof sqlite3)")"
  sq=$deps/build/sqlite
  mkdir -p "$sq" "$prefix/lib" "$prefix/include"
  (cd "$sq" && "$(srcof sqlite3)/configure" --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null) ||
    { echo "web: the SQLite amalgamation failed" >&2; exit 1; }
  # One thread, no loadable extensions: neither exists in the page.
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$sq/sqlite3.c" -o "$sq/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$sq/sqlite3.o"
  cp "$sq/sqlite3.h" "$prefix/include/"
  touch "$deps/build/sqlite.done"
fi
# nlohmann-json is headers only: Debian's own package, copied into the prefix.
if [ ! -d "$prefix/include/nlohmann" ]; then
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
fi

# ---- the game ------------------------------------------------------------------------------
t0=$SECONDS
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "web: game built in $((SECONDS - t0)) s"
for f in index.html torvanelquix.js torvanelquix.wasm torvanelquix.data; do
  [ -f "$site/$f" ] || { echo "web: $site/$f is missing" >&2; exit 1; }
done
du -b "$site"/torvanelquix.{wasm,js,data} | awk '{printf "web: %-40s %8.1f KB\n", $2, $1 / 1024}'
echo "web: the page is in $site; scripts/web.sh serve serves it"

# ---- the test in a real browser ------------------------------------------------------------
if [ "${1:-}" = "test" ]; then
  scripts/bootstrap.sh --web-test
  node_dir=$deps/node
  if [ ! -d "$node_dir/node_modules/playwright-core" ]; then
    mkdir -p "$node_dir"
    npm install --prefix "$node_dir" --no-audit --no-fund --silent playwright-core@1.66.1
  fi
  NODE_PATH=$node_dir/node_modules node tests/web/smoke.js "$site" "$root/build/web-smoke.png"
fi
