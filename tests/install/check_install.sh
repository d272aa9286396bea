#!/usr/bin/env bash
# Checks the install as a lab PC gets it: the rules install into a throw-away DESTDIR, and each
# check then reads that tree.
#
#   check_install.sh install DESTDIR BUILD_DIR   installs the build into DESTDIR/usr
#   check_install.sh CHECK DESTDIR               files | desktop_entries | metainfo | launcher
#   check_install.sh guide DESTDIR BUILD_DIR     the guide installed is the one built
#
# A check whose tool is missing ends with 77, which CTest shows as skipped; in CI (CI set) it
# fails instead, because there the install script must have brought the tool.
set -euo pipefail

check=$1
destdir="$(realpath -m "$2")"
usr=$destdir/usr
appId=org.kalvirotexen.Kalvirotexen

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need() {
  command -v "$1" >/dev/null && return 0
  if [ -n "${CI:-}" ]; then fail "$1 is missing; scripts/install-deps.sh installs it"; fi
  echo "SKIP: $1 is not installed (scripts/install-deps.sh installs it)"
  exit 77
}

# Width and height of a PNG, read from its header.
png_size() {
  local w h
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$1")
  echo "${w}x${h}"
}

check_install() {
  local buildDir=$3
  rm -rf "$destdir"
  DESTDIR=$destdir "${CMAKE:-cmake}" --install "$buildDir" --prefix /usr >/dev/null
}

check_files() {
  local expected actual
  expected="$(cat <<LIST
-rwxr-xr-x bin/kalvirotexen
-rwxr-xr-x bin/kalvirotexen-launcher
-rwxr-xr-x bin/kalvirotexen-summary
-rw-r--r-- share/applications/$appId.desktop
-rw-r--r-- share/doc/kalvirotexen/README.md
-rw-r--r-- share/doc/kalvirotexen/copyright
-rw-r--r-- share/icons/hicolor/128x128/apps/$appId.png
-rw-r--r-- share/icons/hicolor/256x256/apps/$appId.png
-rw-r--r-- share/icons/hicolor/48x48/apps/$appId.png
-rw-r--r-- share/metainfo/$appId.metainfo.xml
LIST
)"
  # The guide's pages and pictures are the guide check's.
  actual="$(cd "$usr" && find . -not -type d -not -path './share/doc/kalvirotexen/guide/*' \
              -printf '%M %P\n' | LC_ALL=C sort -k2)"
  [ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual"))"
  [ -z "$(find "$destdir" -mindepth 1 -maxdepth 1 -not -name usr)" ] ||
    fail "files installed outside the prefix"

  for size in 48 128 256; do
    local icon=$usr/share/icons/hicolor/${size}x${size}/apps/$appId.png
    [ "$(png_size "$icon")" = "${size}x${size}" ] ||
      fail "$icon is $(png_size "$icon"), not ${size}x${size}"
  done

  # The desktop entry names its commands and icon by name; each must be installed.
  local entry=$usr/share/applications/$appId.desktop
  grep -qx "Icon=$appId" "$entry" || fail "the desktop entry does not name the icon $appId"
  local command
  while read -r command; do
    [ -x "$usr/bin/$command" ] || fail "the desktop entry starts $command, which is not installed"
  done < <(sed -n 's/^\(Exec\|TryExec\)=\([^ ]*\).*/\2/p' "$entry")
}

check_desktop_entries() {
  need desktop-file-validate
  local entry output
  for entry in "$usr"/share/applications/*.desktop; do
    # Hints count too: one says that the menu may show the entry twice.
    output="$(desktop-file-validate "$entry" 2>&1)" || fail "$output"
    [ -z "$output" ] || fail "desktop-file-validate is not silent: $output"
    echo "valid: $entry"
  done
}

check_metainfo() {
  need appstreamcli
  appstreamcli validate --no-net --strict "$usr/share/metainfo/$appId.metainfo.xml"
  # The tree check also finds the desktop entry the metainfo names.
  appstreamcli validate-tree --no-net --strict "$usr"
}

# Starts the launcher and waits until the program it replaced itself with has brought up Qt,
# then checks the program's working folder and arguments and stops it.
#   expect_start FOLDER ARGUMENT... -- COMMAND...
expect_start() {
  local folder=$1
  shift
  local expectedArgs=()
  while [ "$1" != "--" ]; do
    expectedArgs+=("$1")
    shift
  done
  shift

  local program errors pid
  program="$(readlink -f "$usr/bin/kalvirotexen")"
  # Inside the launcher check's temporary folder, so that a failing case leaves nothing behind.
  errors="$(mktemp -p "$root")"
  QT_QPA_PLATFORM=offscreen "$@" 2>"$errors" &
  pid=$!
  local deadline=$((SECONDS + 60))
  until [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$program" ] &&
    grep -q libqoffscreen "/proc/$pid/maps" 2>/dev/null; do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" || true
      fail "the launcher ended before the program started: $(cat "$errors")"
    fi
    # The desktop must see the program's own process, so the launcher has to replace itself.
    local child children=()
    read -ra children <"/proc/$pid/task/$pid/children" 2>/dev/null || true
    for child in "${children[@]}"; do
      if [ "$(readlink "/proc/$child/exe" 2>/dev/null)" = "$program" ]; then
        kill "$child" "$pid"
        fail "the launcher started the program as its child instead of replacing itself with it"
      fi
    done
    [ "$SECONDS" -lt "$deadline" ] || { kill "$pid"; fail "the program did not start in 60 s"; }
    sleep 0.05
  done

  local cwd actualArgs=()
  cwd="$(readlink "/proc/$pid/cwd")"
  mapfile -d '' -t actualArgs <"/proc/$pid/cmdline"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  rm -f "$errors"

  [ "$cwd" = "$(readlink -f "$folder")" ] || fail "the program works in $cwd, not in $folder"
  local expected actual
  expected="$(printf '[%s]' "$program" "${expectedArgs[@]}")"
  actual="$(printf '[%s]' "${actualArgs[@]}")"
  [ "$actual" = "$expected" ] || fail "the program was started as $actual, not $expected"
}

# The folders and files under ROOT, relative to it, one a line.
tree_of() { (cd "$1" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort); }

check_launcher() {
  local launcher=$usr/bin/kalvirotexen-launcher
  root="$(mktemp -d)"
  trap 'rm -rf "$root"' EXIT
  mkdir "$root/home"

  # A student on a lab PC: ~/Kalvirotexen and its Sessions folder are made, no arguments.
  expect_start "$root/home/Kalvirotexen" -- \
    env -u KALVIROTEXEN_HOME HOME="$root/home" "$launcher"
  [ "$(tree_of "$root/home")" = $'Kalvirotexen\nKalvirotexen/Sessions' ] ||
    fail "the launcher made $(tree_of "$root/home")"

  # A class folder whose names hold spaces, in supervisor mode, arguments passed on unchanged.
  mkdir "$root/class room"
  expect_start "$root/class room/Group 3b" s "two words" -- \
    env HOME="$root/home" KALVIROTEXEN_HOME="$root/class room/Group 3b" "$launcher" s "two words"
  [ "$(tree_of "$root/class room")" = $'Group 3b\nGroup 3b/Sessions' ] ||
    fail "the launcher made $(tree_of "$root/class room")"

  # A folder that exists, named relative to where the launcher starts, with a name that looks
  # like an option: what it holds stays, only its missing Sessions folder is added.
  mkdir "$root/-lab" && echo "notes" >"$root/-lab/notes.txt"
  expect_start "$root/-lab" -- \
    env -C "$root" HOME="$root/home" KALVIROTEXEN_HOME=-lab "$launcher"
  [ "$(tree_of "$root/-lab")" = $'Sessions\nnotes.txt' ] ||
    fail "the launcher left $(tree_of "$root/-lab")"
  [ "$(cat "$root/-lab/notes.txt")" = "notes" ] || fail "the launcher changed notes.txt"

  # Started through a symbolic link in another folder (a lab's own bin folder, say), it still
  # starts the program installed beside the launcher itself.
  mkdir "$root/bin"
  ln -s "$launcher" "$root/bin/kalvirotexen-launcher"
  expect_start "$root/home/Kalvirotexen" -- \
    env -u KALVIROTEXEN_HOME HOME="$root/home" "$root/bin/kalvirotexen-launcher"

  # A mistyped shared folder: the launcher says so and creates no tree of folders.
  local status=0 message
  message="$(env HOME="$root/home" KALVIROTEXEN_HOME="$root/srv/class" "$launcher" 2>&1)" ||
    status=$?
  [ "$status" -eq 1 ] || fail "a missing parent folder ended with $status, not 1"
  grep -q "cannot create the folder $root/srv/class" <<<"$message" ||
    fail "a missing parent folder said: $message"
  [ ! -e "$root/srv" ] || fail "the launcher created $root/srv"
}

# The guide as F1 finds it in /usr/share/doc/kalvirotexen/guide: every page and picture the
# build wrote, readable by all, index.html first among the pages.
check_guide() {
  local built=$3/guide installed=$usr/share/doc/kalvirotexen/guide
  [ -f "$installed/index.html" ] || fail "the guide's index.html is not installed"
  diff -r "$built" "$installed" >/dev/null || fail "the installed guide differs from the built one:
$(diff -rq "$built" "$installed")"
  [ -z "$(find "$installed" -type f -not -perm -0444)" ] || fail "guide files not readable by all"
  echo "installed: $(find "$installed" -type f | wc -l) files of the guide"
}

case $check in
  install) check_install "$@" ;;
  guide) check_guide "$@" ;;
  files) check_files ;;
  desktop_entries) check_desktop_entries ;;
  metainfo) check_metainfo ;;
  launcher) check_launcher ;;
  *) fail "unknown check $check" ;;
esac
