#!/usr/bin/env bash
# Builds the browser version of the game into build/web/: our page (index.html), the game as
# WebAssembly twice (commando.js with a thread pool for a cross-origin-isolated page,
# commando-st.js single-threaded for any other page), their packaged data and font, and
# commando-node.js, the headless game for Node.
#
# Installs what is missing (emscripten, chromium, Debian's header-only libraries), fetches the
# Debian sources of SDL2, Bullet, Recast/Detour, SQLite and Dear ImGui through a private apt
# configuration (deb-src lines made from the machine's own apt sources; /etc is not changed) and
# builds them with emcc once, into a cache keyed by their versions and the emscripten version:
# $COMMANDO_WEB_CACHE (default ~/.cache/commando-web). COMMANDO_JOBS sets the build jobs;
# --deps stops after the libraries.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${COMMANDO_JOBS:-$(nproc)}
cache=${COMMANDO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/commando-web}
say() { echo "build-web: $*"; }

web_packages=(emscripten chromium tcl dpkg-dev)
# Node and npm may come from elsewhere than Debian (the machine's own Node 20 carries npm).
command -v npm >/dev/null || web_packages+=(nodejs npm)
scripts/install-deps.sh "${web_packages[@]}"

# Debian's Node runs emscripten's optimiser passes only with its own modules on the path.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# The compiler's own cache (system libraries such as libc++) lives beside ours, writable.
export EM_CACHE=${EM_CACHE:-$cache/emcache}
mkdir -p "$EM_CACHE"
if [[ ! -e $EM_CACHE/.seeded && -d /usr/share/emscripten/cache ]]; then
  cp -a /usr/share/emscripten/cache/. "$EM_CACHE"/ 2>/dev/null || true
  touch "$EM_CACHE/.seeded"
fi

# --- Debian sources through a private apt configuration ---------------------------------------
apt_dir=$cache/apt
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1)
src_packages=(libsdl2 bullet recastnavigation sqlite3 imgui zlib libpng1.6 libjpeg-turbo)
fetch_sources() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local f n=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -e $f ]] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
    n=$((n + 1))
  done
  if [[ -f /etc/apt/sources.list ]] && grep -q '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list.d/main.list"
    n=$((n + 1))
  fi
  ((n)) || { say "no apt sources found under /etc/apt to take deb-src lines from"; exit 1; }
  if [[ -z $(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mtime -7 2>/dev/null) ]]; then
    say "reading the source package lists"
    apt-get "${apt_opts[@]}" update -qq
  fi
}
# The versions apt offers, one line per package: the key of the dependency cache.
source_versions() {
  local p
  for p in "${src_packages[@]}"; do
    apt-cache "${apt_opts[@]}" showsrc "$p" | awk -v p="$p" '/^Package: /{pk=$2} /^Version: /{ if (pk==p && !v) v=$2 } END {print p, v}'
  done
}

fetch_sources
versions=$(source_versions)
recipe=$(cat web/deps/CMakeLists.txt web/deps/stb_impl.c <(sed -n '/^# --- dependency recipe/,/^# --- end of recipe/p' "$0"))
key=$( { echo "$versions"; emcc --version | head -1; echo "$recipe"; } | sha256sum | cut -c1-16)
deps=$cache/$key

# --- dependency recipe ---------------------------------------------------------------------------
build_variant() {  # $1 = st | mt
  local v=$1 flags="-O2" sqlite_ts=0
  [[ $v == mt ]] && { flags="-O2 -pthread"; sqlite_ts=1; }
  local out=$deps/$v work=$deps/work/$v
  rm -rf "$out" "$work"
  mkdir -p "$out" "$work"
  emcmake cmake -S web/deps -B "$work/libs" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_INSTALL_PREFIX="$out" \
    -DBULLET_SRC="$srcdir/bullet" -DRECAST_SRC="$srcdir/recastnavigation" \
    -DSQLITE_AMALGAMATION="$srcdir/sqlite-amalgamation" -DIMGUI_SRC="$srcdir/imgui" \
    -DSTB_INCLUDE="$deps/include" -DSQLITE_THREADSAFE=$sqlite_ts -DZLIB_SRC="$srcdir/zlib" \
    -DPNG_SRC="$srcdir/libpng1.6" >"$work/libs.log" 2>&1
  cmake --build "$work/libs" -j "$jobs" >>"$work/libs.log" 2>&1 &&
    cmake --install "$work/libs" >>"$work/libs.log" 2>&1 ||
    { tail -30 "$work/libs.log"; say "building the libraries ($v) failed; see $work/libs.log"; return 1; }
  # Its size checks misread emcc's answers (size_t as 9 bytes); wasm32's sizes are given.
  emcmake cmake -S "$srcdir/libjpeg-turbo" -B "$work/jpeg" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_INSTALL_PREFIX="$out" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR=lib \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 >"$work/jpeg.log" 2>&1
  cmake --build "$work/jpeg" -j "$jobs" --target jpeg-static >>"$work/jpeg.log" 2>&1 &&
    cp "$work/jpeg/libjpeg.a" "$out/lib/" &&
    cp "$work/jpeg/jconfig.h" "$srcdir/libjpeg-turbo/jpeglib.h" "$srcdir/libjpeg-turbo/jmorecfg.h" \
      "$srcdir/libjpeg-turbo/jerror.h" "$out/include/" ||
    { tail -30 "$work/jpeg.log"; say "building libjpeg-turbo ($v) failed; see $work/jpeg.log"; return 1; }
  # SDL2 from its own project: video, audio, events and timers; no threads of its own.
  emcmake cmake -S "$srcdir/libsdl2" -B "$work/sdl" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_INSTALL_PREFIX="$out" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL2_DISABLE_SDL2MAIN=ON >"$work/sdl.log" 2>&1
  cmake --build "$work/sdl" -j "$jobs" >>"$work/sdl.log" 2>&1 &&
    cmake --install "$work/sdl" >>"$work/sdl.log" 2>&1 ||
    { tail -30 "$work/sdl.log"; say "building SDL2 ($v) failed; see $work/sdl.log"; return 1; }
}

build_deps() {
  say "building the web libraries into $deps (once for these versions)"
  rm -rf "$deps"
  srcdir=$deps/src
  mkdir -p "$srcdir" "$deps/include"
  (cd "$srcdir" && apt-get "${apt_opts[@]}" source -qq --download-only "${src_packages[@]}" >/dev/null 2>&1) ||
    { say "apt-get source failed for ${src_packages[*]}"; exit 1; }
  local dsc name
  for dsc in "$srcdir"/*.dsc; do
    name=$(basename "$dsc" | sed 's/_.*//')
    # apt checked each file against the signed source index; the keyring for the uploaders'
    # own signatures need not be on the machine.
    dpkg-source -q --no-check -x "$dsc" "$srcdir/$name" >/dev/null
  done
  # SQLite's single-file form is generated from its tree with tclsh and the host compiler.
  mkdir -p "$srcdir/sqlite-build" "$srcdir/sqlite-amalgamation"
  (cd "$srcdir/sqlite-build" && "$srcdir/sqlite3/configure" >/dev/null && make -s sqlite3.c >/dev/null) ||
    { say "generating sqlite3.c failed"; exit 1; }
  cp "$srcdir/sqlite-build/sqlite3.c" "$srcdir/sqlite-build/sqlite3.h" "$srcdir/sqlite3/src/sqlite3ext.h" \
    "$srcdir/sqlite-amalgamation/" 2>/dev/null || cp "$srcdir/sqlite-build/sqlite3.c" \
    "$srcdir/sqlite-build/sqlite3.h" "$srcdir/sqlite-amalgamation/"
  [[ -f $srcdir/sqlite-amalgamation/sqlite3ext.h ]] || cp "$srcdir"/sqlite3/src/sqlite3ext.h "$srcdir/sqlite-amalgamation/"
  # Header-only libraries come from the Debian packages the desktop build uses.
  cp -r /usr/include/glm /usr/include/nlohmann /usr/include/CLI /usr/include/stb "$deps/include/"
  local half=$(((jobs + 1) / 2))
  jobs=$half build_variant st &
  local st=$!
  jobs=$half build_variant mt || { wait $st || true; exit 1; }
  wait $st || exit 1
  echo "$versions" >"$deps/versions"
  touch "$deps/done"
}
# --- end of recipe -------------------------------------------------------------------------------

if [[ ! -e $deps/done ]]; then
  started=$SECONDS
  build_deps
  say "web libraries built in $((SECONDS - started)) s"
  # Libraries of other versions that no build has used for two weeks are let go.
  find "$cache" -mindepth 1 -maxdepth 1 -type d -name '????????????????' ! -name "$key" \
    -mtime +14 -exec rm -rf {} + 2>/dev/null || true
fi
touch "$deps"
[[ ${1:-} == --deps ]] && exit 0

# --- the game -----------------------------------------------------------------------------------
mkdir -p build
for v in st mt; do
  b=build/web-$v
  if [[ ! -f $b/build.ninja ]] || ! grep -q "COMMANDO_WEB_DEPS:PATH=$deps/$v$" "$b/CMakeCache.txt" 2>/dev/null; then
    rm -rf "$b"
    emcmake cmake -S . -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOMMANDO_TESTS=OFF \
      -DCOMMANDO_BENCH=OFF -DCOMMANDO_WEB_DEPS:PATH="$deps/$v" -DCOMMANDO_WEB_INCLUDE="$deps/include" \
      -DCOMMANDO_WEB_THREADS=$([[ $v == mt ]] && echo ON || echo OFF) >"$b.configure.log" 2>&1 ||
      { tail -30 "$b.configure.log"; say "configuring the $v build failed"; exit 1; }
  fi
done
cmake --build build/web-st -j "$jobs" --target commando_web_outputs
cmake --build build/web-mt -j "$jobs" --target commando_web_outputs

out=build/web
mkdir -p "$out"
cp web/page/* "$out"/
cp build/web-mt/app/commando.{js,wasm,worker.js,data} "$out"/
cp build/web-st/app/commando-st.{js,wasm,data} "$out"/
cp build/web-st/app/commando-node.{js,wasm} "$out"/
rm -rf "$out/data" && cp -r data "$out/data"
say "built $out ($(du -h "$out/commando.wasm" | cut -f1) wasm, $(gzip -9c "$out/commando.wasm" | wc -c | awk '{printf "%.1f MB", $1/1048576}') gzipped); serve it with scripts/run-web.sh"
