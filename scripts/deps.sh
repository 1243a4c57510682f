#!/usr/bin/env bash
# Installs the build and test tools and cross-builds the libraries that Debian
# does not package for mingw (OpenSSL, curl, libzip, pugixml, googletest) into
# a cache outside the repository. A library is rebuilt only when its source
# version or this script's recipe for it changes (stamp files).
#
# Usage: scripts/deps.sh [x86_64] [i686]      (default: both)
# Prints nothing on stdout but the prefix lines "<arch> <prefix>".
set -euo pipefail

CACHE_ROOT="${CORVANTA_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/corvanta-deps}"
SRC_DIR="$CACHE_ROOT/src"
JOBS="$(nproc)"
ARCHES=("$@")
[ ${#ARCHES[@]} -gt 0 ] || ARCHES=(x86_64 i686)
RECIPE=3   # bump to force every library to rebuild

log() { echo "[deps] $*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

PACKAGES=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix gcc-mingw-w64-i686-posix
  gcc-mingw-w64-x86-64-posix binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  libz-mingw-w64-dev cmake ninja-build wine64 xvfb xdotool imagemagick python3 openssl
  zip unzip libarchive-tools dpkg-dev googletest perl make patch fonts-wqy-microhei)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  local need_src=0
  grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src' /etc/apt/sources.list || need_src=1
  if [ "$need_src" = 1 ]; then
    log "adding deb-src entries"
    # The security archive's source pool is not served on this network; the
    # point releases in bookworm-updates carry the same fixes a little later.
    as_root tee /etc/apt/sources.list.d/corvanta-deb-src.sources >/dev/null <<'EOS'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOS
  fi
  if [ ${#missing[@]} -gt 0 ] || [ "$need_src" = 1 ]; then
    log "apt-get update"
    # Foreign repositories that this network cannot reach must not stop us.
    as_root apt-get update -qq >&2 || log "apt-get update reported errors; going on"
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    log "installing ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
  fi
}

# Unpacks the Debian source package into $SRC_DIR and prints its folder.
fetch_source() {
  local pkg=$1
  mkdir -p "$SRC_DIR"
  local dir
  dir=$(find "$SRC_DIR" -maxdepth 1 -type d -name "${pkg}-[0-9]*" | sort | tail -n 1)
  if [ -z "$dir" ] || [ ! -f "$dir/.unpacked" ]; then
    log "apt-get source $pkg"
    (cd "$SRC_DIR" && apt-get source -qq "$pkg" >&2) || { log "apt-get source $pkg failed"; return 1; }
    dir=$(find "$SRC_DIR" -maxdepth 1 -type d -name "${pkg}-[0-9]*" | sort | tail -n 1)
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

source_version() {
  basename "$(ls "$SRC_DIR"/"$1"_*.dsc | sort | tail -n 1)" .dsc
}

stamp_ok() { [ -f "$PREFIX/.stamp-$1" ] && [ "$(cat "$PREFIX/.stamp-$1")" = "$2" ]; }
stamp_set() { echo "$2" > "$PREFIX/.stamp-$1"; }

build_openssl() {
  local src key
  src=$(fetch_source openssl)
  key="$(source_version openssl)-r$RECIPE"
  stamp_ok openssl "$key" && return 0
  log "$ARCH: building OpenSSL ($key)"
  # Debian's pic.patch breaks the 32-bit assembly under mingw; only that patch goes.
  if [ ! -f "$src/.pic-reversed" ]; then
    (cd "$src" && patch -R -p1 -s < debian/patches/pic.patch)
    touch "$src/.pic-reversed"
  fi
  local target=mingw64
  [ "$ARCH" = i686 ] && target=mingw
  local b="$BUILD/openssl"
  rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && "$src/Configure" "$target" --cross-compile-prefix="$TRIPLET-" \
      --prefix="$PREFIX" --libdir=lib no-shared no-tests no-module no-dso no-engine \
      >&2 &&
    make -s -j"$JOBS" build_libs OPENSSLDIR='C:/ProgramData/CorvantaSSL' \
      ENGINESDIR='C:/ProgramData/CorvantaSSL/engines' \
      MODULESDIR='C:/ProgramData/CorvantaSSL/modules' >&2 &&
    make -s install_dev >&2)
  stamp_set openssl "$key"
}

build_curl() {
  local src key
  src=$(fetch_source curl)
  key="$(source_version curl)-$(cat "$PREFIX/.stamp-openssl")-r$RECIPE"
  stamp_ok curl "$key" && return 0
  log "$ARCH: building curl ($key)"
  # Debian's patches touch configure.ac; the shipped configure is used as is.
  (cd "$src" && find . \( -name Makefile.in -o -name configure -o -name aclocal.m4 \
      -o -name 'curl_config.h.in' \) -exec touch {} +)
  local b="$BUILD/curl"
  rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && "$src/configure" --host="$TRIPLET" --prefix="$PREFIX" \
      --disable-shared --enable-static --disable-maintainer-mode \
      --with-openssl="$PREFIX" --with-zlib --disable-openssl-auto-load-config \
      --without-libpsl --without-brotli --without-zstd --without-libidn2 \
      --without-libssh2 --without-nghttp2 --without-nghttp3 --without-ngtcp2 \
      --without-librtmp --without-gssapi --disable-ldap --disable-ldaps \
      --enable-http --disable-ftp --disable-file --disable-rtsp --disable-dict \
      --disable-telnet --disable-tftp --disable-pop3 --disable-imap --disable-smb \
      --disable-smtp --disable-gopher --disable-mqtt --disable-manual --disable-docs \
      --disable-ntlm --disable-unix-sockets --without-ca-bundle --without-ca-path \
      CPPFLAGS="-I$PREFIX/include" LDFLAGS="-L$PREFIX/lib" \
      LIBS="-lcrypt32 -lws2_32 -lbcrypt" >&2 &&
    make -s -j"$JOBS" -C lib >&2 && make -s -C lib install >&2 &&
    make -s -C include install >&2 && make -s install-pkgconfigDATA >&2 || true)
  [ -f "$PREFIX/lib/libcurl.a" ] || { log "curl build failed"; return 1; }
  stamp_set curl "$key"
}

cmake_lib() {
  local name=$1 src=$2 key=$3; shift 3
  stamp_ok "$name" "$key" && return 0
  log "$ARCH: building $name ($key)"
  local b="$BUILD/$name"
  rm -rf "$b"
  cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCORVANTA_DEPS_PREFIX="$PREFIX" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$b" -j "$JOBS" >&2
  cmake --install "$b" >&2
  stamp_set "$name" "$key"
}

build_libzip() {
  local src
  src=$(fetch_source libzip)
  cmake_lib libzip "$src" "$(source_version libzip)-r$RECIPE" \
    -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF \
    -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF -DBUILD_OSSFUZZ=OFF
}

build_pugixml() {
  local src
  src=$(fetch_source pugixml)
  cmake_lib pugixml "$src" "$(source_version pugixml)-r$RECIPE" -DPUGIXML_BUILD_TESTS=OFF
}

build_googletest() {
  local ver
  ver=$(dpkg-query -W -f='${Version}' googletest)
  cmake_lib googletest /usr/src/googletest "googletest_$ver-r$RECIPE" \
    -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON
}

# One build at a time per cache: a second caller waits for the first.
mkdir -p "$CACHE_ROOT"
exec 9>"$CACHE_ROOT/.lock"
flock 9

install_packages
SCRIPT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for ARCH in "${ARCHES[@]}"; do
  TRIPLET="$ARCH-w64-mingw32"
  TOOLCHAIN="$SCRIPT_DIR/../cmake/toolchain-$TRIPLET.cmake"
  PREFIX="$CACHE_ROOT/$ARCH"
  BUILD="$CACHE_ROOT/build/$ARCH"
  mkdir -p "$PREFIX" "$BUILD"
  build_openssl
  build_curl
  build_libzip
  build_pugixml
  build_googletest
  echo "$ARCH $PREFIX"
done
