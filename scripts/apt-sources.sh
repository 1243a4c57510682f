# Sourced by the scripts that fetch Debian packages through an apt
# configuration of their own: which archive this machine's apt takes Debian
# from, so that those scripts go through the same mirror or caching proxy.
#
#   debian_archive_for SUITE   the URI of the archive for SUITE: the one the
#                              machine's sources name for that suite, else the
#                              one they name for the machine's own release
#                              (for a -security suite: its security suite)
#   apt_source_suites FILE...  "<uri> <suite>" for every enabled deb or
#                              deb-src entry of component main in those files
#                              (one-line .list or deb822 .sources format)

# The machine's sources lists, as apt itself finds them.
apt_source_files() {
  local list parts f
  eval "$(apt-config shell list Dir::Etc::sourcelist/f \
    parts Dir::Etc::sourceparts/d)"
  [ ! -f "$list" ] || echo "$list"
  for f in "$parts"*.list "$parts"*.sources; do
    [ ! -f "$f" ] || echo "$f"
  done
}

apt_source_suites() {
  local f
  for f in "$@"; do
    case $f in
      *.sources) _deb822_suites < "$f" ;;
      *) _one_line_suites < "$f" ;;
    esac
  done
}

# deb [options] uri suite component...
_one_line_suites() {
  awk '{
    sub(/#.*/, "")
    gsub(/\[[^]]*\]/, " ")
    if (NF < 4 || ($1 != "deb" && $1 != "deb-src")) next
    for (i = 4; i <= NF; i++) if ($i == "main") { print $2, $3; next }
  }'
}

# Paragraphs of "Field: value" lines (continuation lines start with a blank),
# separated by empty lines; field names are case-insensitive.
_deb822_suites() {
  awk '
    function flush(   t, u, s, c, n, m, i, j, has_deb, has_main) {
      if (!("uris" in f)) { delete f; return }
      n = split(f["types"], t, " ")
      for (i = 1; i <= n; i++) if (t[i] == "deb" || t[i] == "deb-src") has_deb = 1
      n = split(f["components"], c, " ")
      for (i = 1; i <= n; i++) if (c[i] == "main") has_main = 1
      gsub(/[ \t]/, "", f["enabled"])
      if (has_deb && has_main && tolower(f["enabled"]) != "no") {
        n = split(f["uris"], u, " ")
        m = split(f["suites"], s, " ")
        for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print u[i], s[j]
      }
      delete f
    }
    /^#/ { next }
    /^[ \t]*$/ { flush(); key = ""; next }
    /^[ \t]/ { if (key != "") f[key] = f[key] " " $0; next }
    {
      colon = index($0, ":")
      if (!colon) next
      key = tolower(substr($0, 1, colon - 1))
      f[key] = substr($0, colon + 1)
    }
    END { flush() }
  '
}

debian_archive_for() {
  local suite=$1 release fallback uri
  # shellcheck disable=SC1091
  release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  case $suite in
    *-security) fallback="$release-security" ;;
    *) fallback="$release" ;;
  esac
  local -a files
  mapfile -t files < <(apt_source_files)
  [ ${#files[@]} -gt 0 ] || return 1
  local want
  for want in "$suite" "$fallback"; do
    uri=$(apt_source_suites "${files[@]}" | awk -v s="$want" '$2 == s { print $1; exit }')
    if [ -n "$uri" ]; then
      echo "${uri%/}"
      return 0
    fi
  done
  return 1
}
