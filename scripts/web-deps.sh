#!/usr/bin/env bash
# Builds the libraries of the browser build once, from Debian's source
# packages, into build/web-deps/prefix (each library is built once: a stamp
# per library says it is there). The header-only libraries are copied from
# the installed Debian packages into the same prefix, so that no header of
# /usr/include (and so none of glibc's) is seen by the browser build.
# Needs what scripts/web-setup.sh installs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$root/build/web-deps"
prefix="$deps/prefix"
src="$deps/src"
jobs="${TIDELINES_JOBS:-6}"
mkdir -p "$prefix/include" "$prefix/lib" "$prefix/share/cmake" "$src"

# The one tool chain file of Debian's emscripten, and our prefix as a root
# for find_package / find_library.
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
export NODE_PATH=/usr/share/nodejs
export EM_CACHE="$deps/em-cache"
if [ ! -d "$EM_CACHE" ]; then
    # Debian's cache is read-only; a writable copy lets emcc add the
    # variants it builds from its own sources (nothing is downloaded).
    cp -r /usr/share/emscripten/cache "$EM_CACHE.tmp"
    chmod -R u+w "$EM_CACHE.tmp"
    mv "$EM_CACHE.tmp" "$EM_CACHE"
fi

# Unpacks the Debian source package $1 into $src/$1 (once); prints the folder.
fetch() {
    local pkg="$1"
    if [ ! -f "$src/$pkg.unpacked" ]; then
        rm -rf "${src:?}/$pkg" && mkdir -p "$src/$pkg"
        (cd "$src/$pkg" && apt-get source -q --only-source "$pkg" >"$src/$pkg.log" 2>&1) || {
            cat "$src/$pkg.log" >&2
            echo "web-deps: apt-get source $pkg failed" >&2
            exit 1
        }
        touch "$src/$pkg.unpacked"
    fi
    find "$src/$pkg" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Configures, builds and installs the CMake project in $2 for package $1.
cmake_lib() {
    local pkg="$1" dir="$2"
    shift 2
    local out="$deps/build-$pkg"
    echo "web-deps: building $pkg"
    rm -rf "$out"
    emcmake cmake -S "$dir" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$out.log" 2>&1 || { tail -n 40 "$out.log" >&2; exit 1; }
    cmake --build "$out" -j "$jobs" >>"$out.log" 2>&1 || { tail -n 40 "$out.log" >&2; exit 1; }
    cmake --install "$out" >>"$out.log" 2>&1 || { tail -n 40 "$out.log" >&2; exit 1; }
    rm -rf "$out"
    touch "$prefix/.$pkg"
}

if [ ! -f "$prefix/.libsdl2" ]; then
    cmake_lib libsdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
fi
if [ ! -f "$prefix/.bullet" ]; then
    cmake_lib bullet "$(fetch bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
        -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_EXTRAS=OFF \
        -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF \
        -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
fi
if [ ! -f "$prefix/.recastnavigation" ]; then
    cmake_lib recastnavigation "$(fetch recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF \
        -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
fi
if [ ! -f "$prefix/.fmtlib" ]; then
    cmake_lib fmtlib "$(fetch fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF
fi
if [ ! -f "$prefix/.googletest" ]; then
    cmake_lib googletest "$(fetch googletest)" -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON
fi
if [ ! -f "$prefix/.sqlite3" ]; then
    # The source tree makes its one-file amalgamation with host tools first.
    echo "web-deps: building sqlite3"
    dir="$(fetch sqlite3)"
    out="$deps/build-sqlite3"
    rm -rf "$out" && mkdir -p "$out"
    (cd "$out" && "$dir/configure" --disable-tcl >"$out.log" 2>&1 && make -j "$jobs" sqlite3.c >>"$out.log" 2>&1) \
        || { tail -n 40 "$out.log" >&2; exit 1; }
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$out/sqlite3.c" -o "$out/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
    cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$prefix/include/"
    rm -rf "$out"
    touch "$prefix/.sqlite3"
fi
if [ ! -f "$prefix/.stb" ]; then
    # stb's implementations in one small library, as Debian's libstb does.
    echo "web-deps: building stb"
    mkdir -p "$prefix/include/stb"
    cp -r /usr/include/stb/. "$prefix/include/stb/"
    cat >"$deps/stb.c" <<'EOF'
/* The stb implementations the game uses. */
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#include <stb_image_write.h>
EOF
    emcc -O2 -I"$prefix/include/stb" -c "$deps/stb.c" -o "$deps/stb.o"
    emar rcs "$prefix/lib/libstb.a" "$deps/stb.o"
    rm -f "$deps/stb.o" "$deps/stb.c"
    touch "$prefix/.stb"
fi
if [ ! -f "$prefix/.headers" ]; then
    # Header-only libraries with their CMake packages (their paths are relative).
    cp -r /usr/include/glm /usr/include/nlohmann /usr/include/CLI "$prefix/include/"
    cp -r /usr/share/cmake/glm /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$prefix/share/cmake/"
    touch "$prefix/.headers"
fi
