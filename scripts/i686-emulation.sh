#!/usr/bin/env bash
# Lets this x86-64 machine run 32-bit x86 programs, whose code segments its
# kernel refuses: user-mode emulation by qemu-i386 behind binfmt_misc, and
# Debian's 32-bit Wine beside the 64-bit one. Idempotent; as root or sudo.
#
# The emulator is one exact Debian 13 build of qemu-user (static binaries),
# fetched with `apt-get download` through an apt configuration of this
# script's own (from the Debian archive that the machine's apt sources name),
# so apt checks it against the signed release files. Debian
# 12's qemu 7.2 tracks guest pages one by one: Wine's start-up reserves its
# address space in thousands of mappings, and each 32-bit Wine process then
# took over a minute to start (under a second with 10.0), and only with
# QEMU_RESERVED_VA set by hand, which 10.0 does by itself.
#
# Usage: scripts/i686-emulation.sh
# Environment: CORVANTA_DEPS_CACHE (cache root, default ~/.cache/corvanta-deps).
# Prints nothing on stdout; exits non-zero when 32-bit code still cannot run.
set -euo pipefail

QEMU_PACKAGE=qemu-user
QEMU_VERSION=1:10.0.13+ds-0+deb13u1
QEMU_SUITES="trixie trixie-updates"
BINFMT_NAME=qemu-i386
# ELF header of a 32-bit little-endian x86 executable or shared object, and
# the bits of it that must match (qemu's own table of handlers).
ELF_I386_MAGIC='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
ELF_I386_MASK='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
BINFMT=/proc/sys/fs/binfmt_misc
DEBIAN_KEYRING=/usr/share/keyrings/debian-archive-keyring.gpg

# shellcheck source=apt-sources.sh
. "$(dirname "${BASH_SOURCE[0]}")/apt-sources.sh"

CACHE_ROOT="${CORVANTA_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/corvanta-deps}"
EMU_DIR="$CACHE_ROOT/emulator"
APT_DIR="$EMU_DIR/apt"
QEMU="$EMU_DIR/${QEMU_PACKAGE}_${QEMU_VERSION#*:}/qemu-i386"

log() { echo "[i686] $*" >&2; }
die() { log "error: $*"; exit 1; }
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Debian's 32-bit Wine: the loader and the i386 builds of Wine's libraries.
install_wine32() {
  dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed" && return 0
  dpkg --print-foreign-architectures | grep -qx i386 || as_root dpkg --add-architecture i386
  log "installing wine32:i386"
  as_root apt-get update -qq >&2 || log "apt-get update reported errors; going on"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    wine32:i386 >&2
}

write_apt_config() {
  mkdir -p "$APT_DIR/state/lists/partial" "$APT_DIR/cache/archives/partial"
  local suite archive
  : > "$APT_DIR/sources.list"
  for suite in $QEMU_SUITES; do
    archive=$(debian_archive_for "$suite") ||
      die "the machine's apt sources name no Debian archive for $suite"
    echo "deb [arch=amd64 signed-by=$DEBIAN_KEYRING] $archive $suite main" \
      >> "$APT_DIR/sources.list"
  done
  cat > "$APT_DIR/apt.conf" <<EOF
Dir::Etc::SourceList "$APT_DIR/sources.list";
Dir::Etc::SourceParts "$APT_DIR/none";
Dir::Etc::Preferences "$APT_DIR/none";
Dir::Etc::PreferencesParts "$APT_DIR/none";
Dir::State "$APT_DIR/state";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$APT_DIR/cache";
APT::Architectures "amd64";
Acquire::Languages "none";
Acquire::AllowInsecureRepositories "false";
APT::Get::AllowUnauthenticated "false";
APT::Sandbox::User "$(id -un)";
EOF
  mkdir -p "$APT_DIR/none"
}

# The pinned qemu-i386, unpacked from its package into the cache.
fetch_emulator() {
  [ -x "$QEMU" ] && return 0
  log "fetching $QEMU_PACKAGE $QEMU_VERSION"
  write_apt_config
  local own=(env APT_CONFIG="$APT_DIR/apt.conf")
  "${own[@]}" apt-get update -q >&2 || die "apt-get update of the emulator's index failed"
  local work
  work=$(mktemp -d "$EMU_DIR/fetch.XXXXXX")
  (cd "$work" && "${own[@]}" apt-get download -q "$QEMU_PACKAGE=$QEMU_VERSION" >&2) ||
    die "$QEMU_PACKAGE $QEMU_VERSION is not downloadable (see QEMU_VERSION)"
  dpkg-deb --fsys-tarfile "$work"/*.deb | tar -x -C "$work" ./usr/bin/qemu-i386
  mkdir -p "$(dirname "$QEMU")"
  mv "$work/usr/bin/qemu-i386" "$QEMU"
  rm -rf "$work"
}

# binfmt_misc hands every 32-bit x86 ELF file to the emulator. Flag F opens
# the emulator once, here, so it also serves programs in other mount
# namespaces and chroots.
register_handler() {
  mountpoint -q "$BINFMT" || as_root mount -t binfmt_misc binfmt_misc "$BINFMT"
  if [ -f "$BINFMT/$BINFMT_NAME" ]; then
    grep -qx "interpreter $QEMU" "$BINFMT/$BINFMT_NAME" && return 0
    echo -1 | as_root tee "$BINFMT/$BINFMT_NAME" >/dev/null
  fi
  printf ':%s:M::%s:%s:%s:F' "$BINFMT_NAME" "$ELF_I386_MAGIC" "$ELF_I386_MASK" "$QEMU" |
    as_root tee "$BINFMT/register" >/dev/null
}

install_wine32
fetch_emulator
register_handler
/usr/lib/wine/wine --version >/dev/null 2>&1 || die "32-bit Wine does not start under $QEMU"
