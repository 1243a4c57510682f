#!/usr/bin/env bash
# Installs the build and test tools and cross-builds the libraries that Debian
# does not package for mingw (zlib, OpenSSL, curl, pugixml, googletest) into
# a cache outside the repository.
#
# Every library is pinned to one exact Debian source version (the table
# below) and fetched with `apt-get source` through an apt configuration of
# this script's own (own sources list and state folder; the system's apt
# sources are left alone, but their archive is used: the mirror or proxy
# that they name). apt checks each source package against the signed release
# files of its suite.
#
# The cache folder of an architecture is named by a hash of the pinned
# versions, the build recipes, the flags and the compiler, so any change to
# one of them builds into a new folder; older folders are left as they are.
#
# Usage: scripts/deps.sh [x86_64] [i686]      (default: both)
# Environment: JOBS (parallel compile jobs, default: all cores),
#   CORVANTA_DEPS_CACHE (cache root, default ~/.cache/corvanta-deps).
# Prints nothing on stdout but the prefix lines "<arch> <prefix>".
set -euo pipefail
shopt -s inherit_errexit

# name        Debian version                   from (apt finds the version in any suite)
PINS="
zlib          1:1.2.13.dfsg-1                  bookworm
openssl       3.5.7-1~deb13u2                  trixie
curl          8.14.1-2+deb13u5                 trixie
pugixml       1.13-0.2                         bookworm
googletest    1.16.0-1                         trixie
"

CACHE_ROOT="${CORVANTA_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/corvanta-deps}"
PINNED_ROOT="$CACHE_ROOT/pinned"
APT_DIR="$PINNED_ROOT/apt"
SRC_DIR="$PINNED_ROOT/src"
JOBS="${JOBS:-$(nproc)}"
ARCHES=("$@")
[ ${#ARCHES[@]} -gt 0 ] || ARCHES=(x86_64 i686)
SCRIPT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=apt-sources.sh
. "$SCRIPT_DIR/apt-sources.sh"
DEBIAN_KEYRING=/usr/share/keyrings/debian-archive-keyring.gpg

log() { echo "[deps] $*" >&2; }
die() { log "error: $*"; exit 1; }
set -E
trap 'log "error: line $LINENO failed: $BASH_COMMAND"' ERR

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

pin_version() { awk -v n="$1" '$1 == n { print $2 }' <<< "$PINS"; }

PACKAGES=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix gcc-mingw-w64-i686-posix
  gcc-mingw-w64-x86-64-posix binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  cmake ninja-build wine64 xvfb xdotool imagemagick python3 openssl curl
  zip unzip libarchive-tools dpkg-dev perl make patch osslsigncode debian-archive-keyring
  fonts-wqy-microhei zopfli)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  log "apt-get update"
  # Foreign repositories that this network cannot reach must not stop us;
  # the install below fails loudly if a package really is missing.
  as_root apt-get update -qq >&2 || log "apt-get update reported errors; going on"
  log "installing ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# --- Sources --------------------------------------------------------------

write_apt_config() {
  mkdir -p "$APT_DIR/state/lists/partial" "$APT_DIR/cache/archives/partial"
  local suite archive list="$APT_DIR/sources.list"
  : > "$list.new"
  for suite in bookworm bookworm-updates bookworm-security trixie trixie-updates \
      trixie-security; do
    archive=$(debian_archive_for "$suite") ||
      die "the machine's apt sources name no Debian archive for $suite"
    echo "deb-src [signed-by=$DEBIAN_KEYRING] $archive $suite main" >> "$list.new"
  done
  mv "$list.new" "$list"
  cat > "$APT_DIR/apt.conf" <<EOF
Dir::Etc::SourceList "$list";
Dir::Etc::SourceParts "/nonexistent";
Dir::Etc::Preferences "/nonexistent";
Dir::Etc::PreferencesParts "/nonexistent";
Dir::State "$APT_DIR/state";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$APT_DIR/cache";
Acquire::Languages "none";
Acquire::AllowInsecureRepositories "false";
Acquire::AllowDowngradeToInsecureRepositories "false";
APT::Get::AllowUnauthenticated "false";
APT::Sandbox::User "$(id -un)";
EOF
}

own_apt() { APT_CONFIG="$APT_DIR/apt.conf" "$@"; }

# True when the index lists every pinned version.
index_has_pins() {
  local name ver
  while read -r name ver _; do
    [ -n "$name" ] || continue
    own_apt apt-cache showsrc "$name" 2>/dev/null | grep -x "Version: $ver" >/dev/null || return 1
  done <<< "$PINS"
}

refresh_index() {
  write_apt_config
  index_has_pins && return 0
  log "apt-get update (own source index in $APT_DIR)"
  own_apt apt-get update -q >&2 || die "apt-get update of the source index failed"
  index_has_pins || die "a pinned source version is not in the Debian index (see PINS)"
}

# Downloads (signature-checked by apt) and unpacks one pinned source package;
# prints its tree. A tree is complete once its .ready marker exists.
fetch_source() {
  local name=$1 ver dir
  ver=$(pin_version "$name")
  # A tree per preparation recipe: a changed recipe unpacks a fresh tree
  # instead of preparing an already prepared one again.
  dir="$SRC_DIR/${name}_${ver#*:}-$(declare -f prepare_source | sha256sum | cut -c1-8)"
  if [ ! -f "$dir/.ready" ]; then
    log "fetching $name $ver"
    rm -rf "$dir" && mkdir -p "$dir/dl"
    (cd "$dir/dl" && own_apt apt-get source --download-only -q "$name=$ver" >&2) ||
      die "apt-get source $name=$ver failed"
    dpkg-source -x -q "$dir"/dl/*.dsc "$dir/tree" >&2 ||
      die "unpacking $name $ver failed"
    prepare_source "$name" "$dir/tree" || die "preparing $name $ver failed"
    touch "$dir/.ready"
  fi
  echo "$dir/tree"
}

prepare_source() {
  local name=$1 tree=$2
  case $name in
    openssl)
      # Debian's pic.patch breaks the 32-bit assembly under mingw; only that patch goes.
      (cd "$tree" && patch -R -p1 -s < debian/patches/pic.patch) &&
      # P-256 without its x86 assembly: that brings a 150 KB table of
      # precomputed points, for the two or three P-256 operations of a
      # handshake, which the generic code does in a millisecond or two.
      sed -i -e 's/^\( *\$ECASM_x86\(_64\)\?\)=ecp_nistz256\.c ecp_nistz256-x86\(_64\.s\|\.S\)$/\1=/' \
        -e 's/^\( *\$ECDEF_x86\(_64\)\?\)=ECP_NISTZ256_ASM$/\1=/' "$tree/crypto/ec/build.info" &&
      ! grep -q '^ *\$ECDEF_x86.*ECP_NISTZ256_ASM' "$tree/crypto/ec/build.info" ;;
    curl)
      # Debian's patches touch configure.ac; the shipped configure is used as is.
      (cd "$tree" && find . \( -name Makefile.in -o -name configure -o -name aclocal.m4 \
          -o -name 'curl_config.h.in' \) -exec touch {} +) ;;
  esac
}

# Dates baked into a build come from the package's changelog, not the clock.
changelog_epoch() { dpkg-parsechangelog -l "$1/debian/changelog" -STimestamp; }

# --- Flags ----------------------------------------------------------------

# OpenSSL as a TLS 1.2/1.3 client library: AES-GCM, P-256 and P-384 (key
# exchange and ECDSA), RSA signatures, certificate verification. Left out
# besides the legacy: X25519/Ed25519/X448/Ed448 (TLS 1.3 servers must take
# P-256), ChaCha20-Poly1305 (every server has AES-GCM), and the error
# texts (errors still carry their numeric codes: `openssl errstr` reads them;
# certificate failures keep their own texts).
OPENSSL_OPTIONS=(no-shared no-module no-dso no-engine no-tests no-apps no-docs
  no-autoload-config no-winstore no-async no-ui-console no-uplink no-filenames
  no-ssl-trace no-thread-pool no-default-thread-pool no-deprecated no-legacy
  no-ssl3 no-tls1 no-tls1_1 no-dtls no-quic no-srp no-psk no-srtp no-sctp no-nextprotoneg
  no-ct no-ocsp no-cms no-ts no-cmp no-http no-comp no-rfc3779 no-tls-deprecated-ec
  no-integrity-only-ciphers no-multiblock
  no-rc2 no-rc4 no-rc5 no-md4 no-mdc2 no-idea no-seed no-bf no-cast no-camellia
  no-aria no-des no-sm2 no-sm3 no-sm4 no-whirlpool no-rmd160 no-gost no-siphash
  no-siv no-ocb no-scrypt no-argon2 no-blake2 no-cmac no-dsa no-dh no-ec2m
  no-ml-dsa no-ml-kem no-slh-dsa no-ecx no-chacha no-poly1305 no-err)

# curl: HTTP(S) through OpenSSL with cookies, proxies and the verbose trace;
# everything else it can do is off.
CURL_OPTIONS=(--disable-shared --enable-static --disable-maintainer-mode
  --disable-dependency-tracking --disable-openssl-auto-load-config
  --without-libpsl --without-brotli --without-zstd --without-libidn2
  --without-libssh2 --without-nghttp2 --without-nghttp3 --without-ngtcp2
  --without-librtmp --without-gssapi --disable-ldap --disable-ldaps
  --enable-http --disable-ftp --disable-file --disable-rtsp --disable-dict
  --disable-telnet --disable-tftp --disable-pop3 --disable-imap --disable-smb
  --disable-smtp --disable-gopher --disable-mqtt --disable-ipfs --disable-websockets
  --disable-manual --disable-docs --disable-libcurl-option --disable-http-auth
  --disable-ntlm --disable-kerberos-auth --disable-negotiate-auth --disable-aws
  --disable-tls-srp --disable-sspi --disable-unix-sockets --disable-doh --disable-mime
  --disable-form-api --disable-netrc --disable-progress-meter --disable-alt-svc
  --disable-hsts --disable-headers-api --disable-get-easy-options --disable-dnsshuffle
  --disable-bindlocal --disable-ssls-export --disable-httpsrr --disable-ech
  --disable-sha512-256 --without-ca-bundle --without-ca-path --disable-ca-search)

# Per architecture: the release (i686) is built for size, without unwind
# tables in the C libraries, and for link-time optimisation with the
# installer's own code (cmake/toolchain-i686-w64-mingw32.cmake): the objects
# carry GCC's intermediate code beside their machine code, so a link without
# -flto still works. The test build (x86_64) keeps the defaults.
arch_flags() {
  local map="-ffile-prefix-map=$PINNED_ROOT=deps"
  local lto="-flto -ffat-lto-objects"
  case $ARCH in
    i686)
      C_OPT="-Os -ffunction-sections -fdata-sections $lto"
      C_NOUNWIND="-fno-asynchronous-unwind-tables -fno-unwind-tables"
      CXX_OPT="-Os -ffunction-sections -fdata-sections $lto" ;;
    x86_64)
      C_OPT="-O2"
      C_NOUNWIND=""
      CXX_OPT="-O2" ;;
    *) die "unknown architecture $ARCH" ;;
  esac
  C_FLAGS="$C_OPT $C_NOUNWIND $map"
  CXX_FLAGS="$CXX_OPT $map"
}

# --- Builds ---------------------------------------------------------------

stamp_ok() { [ -f "$PREFIX/.done-$1" ]; }
stamp_set() { touch "$PREFIX/.done-$1"; }

build_zlib() {
  stamp_ok zlib && return 0
  local src b f
  src=$(fetch_source zlib)
  log "$ARCH: building zlib"
  b="$BUILD/zlib"
  rm -rf "$b" && mkdir -p "$b"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback \
      inffast inflate inftrees trees uncompr zutil; do
    "$CC" $C_FLAGS -DNDEBUG -c "$src/$f.c" -o "$b/$f.o"
  done
  rm -f "$PREFIX/lib/libz.a"
  mkdir -p "$PREFIX/lib" "$PREFIX/include"
  "$TRIPLET-ar" rcsD "$PREFIX/lib/libz.a" "$b"/*.o
  install -m 644 "$src/zlib.h" "$src/zconf.h" "$PREFIX/include/"
  stamp_set zlib
}

build_openssl() {
  stamp_ok openssl && return 0
  local src b target=mingw64
  src=$(fetch_source openssl)
  [ "$ARCH" = i686 ] && target=mingw
  log "$ARCH: building OpenSSL"
  b="$BUILD/openssl"
  rm -rf "$b" && mkdir -p "$b"
  # OpenSSL compiles its sources by relative paths and records its compiler
  # flags in the library, so it gets no prefix map (which would name the cache).
  (cd "$b" && SOURCE_DATE_EPOCH=$(changelog_epoch "$src") \
    "$src/Configure" "$target" --cross-compile-prefix="$TRIPLET-" \
      --prefix="$PREFIX" --libdir=lib "${OPENSSL_OPTIONS[@]}" $C_OPT $C_NOUNWIND >&2)
  (cd "$b" && SOURCE_DATE_EPOCH=$(changelog_epoch "$src") \
    make -s -j"$JOBS" build_libs OPENSSLDIR='C:/ProgramData/CorvantaSSL' \
      ENGINESDIR='C:/ProgramData/CorvantaSSL/engines' \
      MODULESDIR='C:/ProgramData/CorvantaSSL/modules' >&2)
  (cd "$b" && make -s install_dev >&2)
  stamp_set openssl
}

build_curl() {
  stamp_ok curl && return 0
  local src b
  src=$(fetch_source curl)
  log "$ARCH: building curl"
  b="$BUILD/curl"
  rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && "$src/configure" --host="$TRIPLET" --prefix="$PREFIX" \
      --with-openssl="$PREFIX" --with-zlib="$PREFIX" "${CURL_OPTIONS[@]}" \
      CFLAGS="$C_FLAGS" CPPFLAGS="-I$PREFIX/include" LDFLAGS="-L$PREFIX/lib" \
      LIBS="-lcrypt32 -lws2_32 -lbcrypt" >&2)
  # Only the library itself: lib/'s default target also builds a second copy
  # of every source for curl's own unit tests.
  (cd "$b" && make -s -j"$JOBS" -C lib libcurl.la >&2)
  (cd "$b" && make -s -C lib install-libLTLIBRARIES >&2)
  (cd "$b" && make -s -C include install >&2)
  stamp_set curl
}

cmake_lib() {
  local name=$1 src=$2; shift 2
  stamp_ok "$name" && return 0
  log "$ARCH: building $name"
  local b="$BUILD/$name"
  rm -rf "$b"
  cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCORVANTA_DEPS_PREFIX="$PREFIX" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS_RELEASE="$C_FLAGS -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELEASE="$CXX_FLAGS -DNDEBUG" "$@" >&2
  cmake --build "$b" -j "$JOBS" >&2
  cmake --install "$b" >&2
  stamp_set "$name"
}

build_pugixml() {
  # No stream interfaces: they alone would pull libstdc++'s locale and iostream
  # machinery (about 700 KB) into the exe. Nothing here uses XPath either.
  cmake_lib pugixml "$(fetch_source pugixml)" -DPUGIXML_BUILD_TESTS=OFF \
    -DPUGIXML_NO_STL=ON -DPUGIXML_NO_XPATH=ON
}

build_googletest() {
  # GoogleTest alone: no test uses GoogleMock.
  cmake_lib googletest "$(fetch_source googletest)" -DINSTALL_GTEST=ON -DBUILD_GMOCK=OFF
}

# Everything a build of one architecture depends on, hashed into its folder name.
cache_key() {
  {
    echo "$PINS"
    declare -f arch_flags build_zlib build_openssl build_curl cmake_lib build_pugixml \
      build_googletest prepare_source
    echo "${OPENSSL_OPTIONS[*]}" "${CURL_OPTIONS[*]}"
    echo "$ARCH $C_FLAGS $CXX_FLAGS"
    cat "$TOOLCHAIN" "$SCRIPT_DIR/../cmake/mingw-common.cmake"
    "$TRIPLET-gcc-posix" --version | head -n 1
    dpkg-query -W -f='${Version}\n' "binutils-mingw-w64-${ARCH/_/-}" "mingw-w64-common"
  } | sha256sum | cut -c1-16
}

mkdir -p "$PINNED_ROOT"
# Packages, the source index and the sources: one caller at a time.
exec 9>"$PINNED_ROOT/.lock"
flock 9
install_packages
refresh_index
# Every source first, so a download that fails stops the script before any build.
while read -r name _; do
  [ -z "$name" ] || fetch_source "$name" >/dev/null
done <<< "$PINS"
flock -u 9

for ARCH in "${ARCHES[@]}"; do
  # One build per architecture at a time: a second caller for the same
  # architecture waits for the first, while the other one may build beside it.
  exec 8>"$PINNED_ROOT/.lock-$ARCH"
  flock 8
  TRIPLET="$ARCH-w64-mingw32"
  CC="$TRIPLET-gcc-posix"
  TOOLCHAIN="$SCRIPT_DIR/../cmake/toolchain-$TRIPLET.cmake"
  arch_flags
  KEY=$(cache_key)
  PREFIX="$PINNED_ROOT/$ARCH-$KEY"
  BUILD="$PINNED_ROOT/build/$ARCH-$KEY"
  if [ ! -f "$PREFIX/.complete" ]; then
    started=$SECONDS
    mkdir -p "$PREFIX" "$BUILD"
    build_zlib
    build_openssl
    build_curl
    build_pugixml
    # Tests are built for x86_64 only; the release needs no test framework.
    [ "$ARCH" != x86_64 ] || build_googletest
    touch "$PREFIX/.complete"
    rm -rf "$BUILD"
    log "$ARCH: dependencies built in $((SECONDS - started)) s"
  fi
  exec 8>&-
  echo "$ARCH $PREFIX"
done
