#!/usr/bin/env bash
# Builds the browser bundle (HTML, JS, WebAssembly, data) into build/web/bundle/ and the
# headless game for Node into build/web/app/.
#
# Bullet, SDL2 and SQLite are built for WebAssembly from Debian's own source packages,
# at the versions of the installed native -dev packages. They are kept outside the tree,
# so that a fresh clone reuses them: in SKARVEL_WEB_DEPS_CACHE, by default
# ${XDG_CACHE_HOME:-~/.cache}/skarvel/web-deps/, one folder a package, its version and a
# key of the emscripten toolchain's versions and of the recipe below; a change of any
# builds it again. Nothing is downloaded from anywhere but Debian's archive; emscripten's
# own "ports" are not used.
#
#   scripts/build-web.sh            dependencies (when missing) and the game
#   scripts/build-web.sh --deps     the dependencies only
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

./scripts/install-deps.sh --web

# Debian's emcc runs its tools with Debian's node modules (acorn and friends).
export NODE_PATH=/usr/share/nodejs
jobs=${SKARVEL_WEB_JOBS:-$(nproc)}
deps=${SKARVEL_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/skarvel/web-deps}

if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi

# A private apt state with just the deb-src entries: the system's sources and package
# lists stay as they are, and the whole folder goes when the script ends.
apt_dir=""
cleanup() { if [ -n "$apt_dir" ]; then "${as_root[@]}" rm -rf "$apt_dir"; fi; }
trap cleanup EXIT
apt_private=()
source_index_ready() {
  [ -n "$apt_dir" ] && return 0
  apt_dir=$(mktemp -d)
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial"
  cat > "$apt_dir/sources.list.d/skarvel-web-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt_private=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
               -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
  echo "build-web: reading Debian's source index"
  "${as_root[@]}" apt-get "${apt_private[@]}" update -q >/dev/null 2>&1
}

# Prints "<source package> <version>" of an installed binary package.
installed_source() {
  dpkg-query -W -f='${source:Package} ${source:Version}\n' "$1"
}

# Unpacks Debian's source of `package` at `version` (patches applied) into `folder`.
fetch_source() {
  local package=$1 version=$2 folder=$3
  source_index_ready
  local work
  work=$(mktemp -d "$deps/fetch.XXXXXX")
  echo "build-web: fetching the source of $package $version"
  (cd "$work" && "${as_root[@]}" apt-get "${apt_private[@]}" source -q "$package=$version" >/dev/null 2>&1)
  "${as_root[@]}" chown -R "$(id -u):$(id -g)" "$work"
  local unpacked
  unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  rm -rf "$folder"
  mv "$unpacked" "$folder"
  rm -rf "$work"
}

write_pc() {
  local file=$1 name=$2 version=$3 cflags=$4 libs=$5
  mkdir -p "$(dirname "$file")"
  cat > "$file" <<EOF
prefix=$(dirname "$(dirname "$(dirname "$file")")")
includedir=\${prefix}/include
libdir=\${prefix}/lib

Name: $name
Description: $name built for WebAssembly
Version: $version
Cflags: $cflags
Libs: -L\${libdir} $libs
EOF
}

# Bullet: only the three libraries the game links, single precision as Debian's
# native build.
build_bullet() {
  local prefix=$1 src=$2
  emcmake cmake -S "$src" -B "$src/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=OFF >/dev/null
  cmake --build "$src/build-web" -j "$jobs" --target LinearMath BulletCollision BulletDynamics
  mkdir -p "$prefix/include/bullet" "$prefix/lib"
  (cd "$src/src" && find btBulletCollisionCommon.h btBulletDynamicsCommon.h LinearMath BulletCollision BulletDynamics \
     -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  find "$src/build-web" -name 'lib*.a' \( -name 'libLinearMath.a' -o -name 'libBulletCollision.a' \
       -o -name 'libBulletDynamics.a' \) -exec cp {} "$prefix/lib/" \;
  write_pc "$prefix/lib/pkgconfig/bullet.pc" bullet "$3" "-I\${includedir}/bullet" \
    "-lBulletDynamics -lBulletCollision -lLinearMath"
}

# SDL2: video (WebGL through EGL), events, joystick and game controllers, audio and
# timers; no threads, as the page runs without cross-origin isolation.
build_sdl2() {
  local prefix=$1 src=$2
  emcmake cmake -S "$src" -B "$src/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    -DSDL_VIDEO=ON -DSDL_EVENTS=ON -DSDL_JOYSTICK=ON -DSDL_AUDIO=ON -DSDL_TIMERS=ON -DSDL_FILE=ON \
    -DSDL_RENDER=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF \
    -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_ATOMIC=OFF \
    -DSDL_LOADSO=OFF -DSDL_CPUINFO=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF \
    -DSDL_OFFSCREEN=OFF >/dev/null
  cmake --build "$src/build-web" -j "$jobs"
  cmake --install "$src/build-web" >/dev/null
}

# SQLite: Debian's source is the full tree, so its single-file source is generated
# first (a native step that needs tclsh); the game's store is used from one thread.
build_sqlite3() {
  local prefix=$1 src=$2
  mkdir -p "$src/build-native"
  (cd "$src/build-native" && ../configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  mkdir -p "$prefix/include" "$prefix/lib"
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$src/build-native/sqlite3.c" -o "$src/build-native/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$src/build-native/sqlite3.o"
  cp "$src/build-native/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/"
  write_pc "$prefix/lib/pkgconfig/sqlite3.pc" sqlite3 "$3" "-I\${includedir}" "-lsqlite3"
}

# What a built dependency depends on besides its own source: the versions of the
# toolchain that compiles it and the text of the recipe that builds it.
toolchain=$(dpkg-query -W -f='${Package} ${Version}\n' emscripten binaryen clang-14 lld-14 llvm-14)

# Builds one dependency unless it is in the cache already; sets the variable named
# `result` to its folder.
dependency() {
  local dev_package=$1 builder=$2 result=$3
  local package version key
  read -r package version < <(installed_source "$dev_package")
  key=$({ echo "$toolchain"; declare -f "$builder" write_pc; } | sha256sum | cut -c1-12)
  local prefix=$deps/$package-$version-$key
  if [ ! -f "$prefix/.built" ]; then
    local started=$SECONDS
    rm -rf "$prefix"
    mkdir -p "$prefix"
    fetch_source "$package" "$version" "$deps/src-$package"
    local log=$prefix.log
    if ! "$builder" "$prefix" "$deps/src-$package" "${version%%[-+]*}" >"$log" 2>&1; then
      tail -n 40 "$log" >&2
      echo "build-web: building $package failed; the whole log is $log" >&2
      exit 1
    fi
    rm -rf "$deps/src-$package"
    touch "$prefix/.built"
    echo "build-web: built $package $version in $((SECONDS - started)) s"
  fi
  printf -v "$result" '%s' "$prefix"
}

mkdir -p "$deps"
# Two builds at once (two clones, two CI jobs) take turns: the second finds what the
# first built.
exec 9>"$deps/.lock"
flock 9
started=$SECONDS
dependency libbullet-dev build_bullet bullet
dependency libsdl2-dev build_sdl2 sdl2
dependency libsqlite3-dev build_sqlite3 sqlite3
echo "build-web: dependencies ready in $((SECONDS - started)) s (in $deps)"
exec 9>&-
[ "${1:-}" = "--deps" ] && exit 0

# SKARVEL_CMAKE_ARGS: more configure options (scripts/test.sh makes warnings errors).
read -ra cmake_args <<<"${SKARVEL_CMAKE_ARGS:-}"
# The game's compiles go through ccache when it is installed. em++ is a script over
# clang, so the toolchain's versions stand for the compiler in ccache's key.
launcher=""
if command -v ccache >/dev/null 2>&1; then
  launcher=ccache
  export CCACHE_COMPILERCHECK="string:$toolchain" CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
fi
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DSKARVEL_WEB_DEPENDENCIES=$bullet;$sdl2;$sqlite3" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
  -DCMAKE_C_COMPILER_LAUNCHER="$launcher" "${cmake_args[@]}" >/dev/null
cmake --build build/web -j "$jobs"
echo "build-web: the headless game for Node is build/web/app/skarvel.js"
if [ -d build/web/bundle ]; then echo "build-web: the bundle is in build/web/bundle/"; fi
