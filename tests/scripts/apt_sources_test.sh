#!/usr/bin/env bash
# scripts/apt-sources.sh on sources lists in both formats: which URI serves
# which suite, and what is left out (other types, components, disabled or
# commented entries, options, continuation lines).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=../../scripts/apt-sources.sh
. "$root/scripts/apt-sources.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect() {
  local what=$1 want=$2 got=$3
  if [ "$got" != "$want" ]; then
    printf 'FAIL %s\n  want: %s\n  got:  %s\n' "$what" "${want//$'\n'/ | }" "${got//$'\n'/ | }"
    failures=$((failures + 1))
  else
    echo "ok   $what"
  fi
}

cat > "$work/one.list" <<'L'
# a comment line
deb http://mirror.test/debian bookworm main contrib
deb [ arch=amd64 signed-by=/usr/share/keyrings/k.gpg ] http://mirror.test/debian bookworm-updates main
deb-src [arch=amd64] http://proxy.test:3142/debian trixie non-free main
deb http://other.test/repo stable contrib
#deb http://commented.test/debian bookworm main
deb http://third.test/apt nodistro main   # a trailing comment
rpm http://weird.test/ bookworm main
L
expect "one-line entries with component main" \
"http://mirror.test/debian bookworm
http://mirror.test/debian bookworm-updates
http://proxy.test:3142/debian trixie
http://third.test/apt nodistro" "$(apt_source_suites "$work/one.list")"

cat > "$work/two.sources" <<'S'
Types: deb deb-src
# a comment inside a paragraph
URIs: http://a.test/debian
  http://b.test/debian
Suites: bookworm
 bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://disabled.test/debian
Suites: trixie
Components: main
Enabled: no

types: deb
uris: http://security.test/debian-security/
suites: bookworm-security
components: contrib main

Types: deb
URIs: http://contrib-only.test/debian
Suites: trixie
Components: contrib
Types: deb-src
S
expect "deb822 paragraphs, continuation lines, Enabled: no" \
"http://a.test/debian bookworm
http://a.test/debian bookworm-updates
http://b.test/debian bookworm
http://b.test/debian bookworm-updates
http://security.test/debian-security/ bookworm-security" "$(apt_source_suites "$work/two.sources")"

# debian_archive_for reads the files apt reads: point apt at the fixtures.
mkdir -p "$work/parts"
cp "$work/two.sources" "$work/parts/"
echo "deb http://ignored.test/debian trixie main" > "$work/parts/not-a-list.disabled"
printf 'deb http://proxy.test:3142/debian trixie main\n' > "$work/main.list"
cat > "$work/apt.conf" <<C
Dir::Etc::sourcelist "$work/main.list";
Dir::Etc::sourceparts "$work/parts";
C
export APT_CONFIG="$work/apt.conf"
expect "a suite the sources name" "http://proxy.test:3142/debian" "$(debian_archive_for trixie)"
expect "a suite the sources name in deb822" "http://a.test/debian" \
  "$(debian_archive_for bookworm-updates)"
expect "a security suite, slash dropped" "http://security.test/debian-security" \
  "$(debian_archive_for bookworm-security)"
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
if [ "$release" = bookworm ]; then
  expect "another release: the archive of the machine's own" "http://a.test/debian" \
    "$(debian_archive_for forky)"
  expect "another security suite: the machine's security archive" \
    "http://security.test/debian-security" "$(debian_archive_for forky-security)"
fi
: > "$work/main.list"
rm "$work/parts/two.sources"
if debian_archive_for bookworm >/dev/null; then
  expect "no sources: refused" "failure" "an archive"
else
  expect "no sources: refused" "failure" "failure"
fi

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
