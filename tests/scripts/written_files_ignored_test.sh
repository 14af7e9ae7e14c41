#!/usr/bin/env bash
# written_files_ignored_test.sh SOURCE_DIR NUVEK_CONSOLE
# The files the program writes by itself into the folder it runs in are ignored by the
# repository's .gitignore, so that a run started in the source tree (as the README's run
# command does) leaves git's status clean. The engine's files are found by running a session
# that solves, grids, contours and traces; the window's own (its captured frames and its
# window layout) are named. Prints each file git would not ignore; exit 0 when there is none.
set -euo pipefail
src=$(cd "${1:?usage: written_files_ignored_test.sh SOURCE_DIR NUVEK_CONSOLE}" && pwd)
console=$(readlink -f "${2:?usage: written_files_ignored_test.sh SOURCE_DIR NUVEK_CONSOLE}")
work=$(mktemp -d)
repo=$(mktemp -d)
trap 'rm -rf "$work" "$repo"' EXIT
cat > "$work/session.in" <<'SESSION'
AQUI
PERM 10
THIC 10
BASE 0
RETU
REFE
1000 0 20
RETU
WELL
HEAD
0 0 15 0.1
RETU
WIND -100 -100 100 100
SOLV
GRID 20
RETU
PLOT
16 0.5 19
TRAC
STAR
50 50 TRAC
RETU
RETU
SESSION
(cd "$work" && "$console" session.in > session.out 2>&1)
git -C "$repo" init -q
cp "$src/.gitignore" "$repo/"
written=$(cd "$work" && find . -type f ! -name session.in ! -name session.out | sed 's|^\./||' | sort)
if [ -z "$written" ]; then
  echo "the session wrote no file: its engine files could not be looked at"
  exit 1
fi
fail=0
for f in $written capture/1.png imgui.ini; do
  mkdir -p "$repo/$(dirname "$f")"
  touch "$repo/$f"
  if ! git -C "$repo" check-ignore -q "$f"; then
    echo "not ignored: $f"
    fail=1
  fi
done
[ $fail -eq 0 ] && echo "ignored:" $written capture/1.png imgui.ini
exit $fail
