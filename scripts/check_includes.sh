#!/usr/bin/env bash
# Fails on an include that runs against the direction of the layers:
#   engine      the engine reaches gui/ only through the element stores' flat
#               accessor headers (gui/store/*_access.h);
#   wrappers    of gui/, only the engine wrappers (gui/ftran) and the
#               callbacks (gui/External.cpp) include engine headers;
#   store       the element stores (gui/store) include the standard library
#               and each other only;
#   ftran       the engine wrappers include engine headers, each other and
#               the stores, nothing else of gui/;
#   headless    the shell's model library (gui/ftran, gui/model, gui/store and
#               the gui/ files listed in HEADLESS_ROOT_FILES, which build into
#               it) includes no SDL, OpenGL, Dear ImGui or rendering-layer
#               (sre/) header and nothing of the windowed layer (gui/app,
#               gui/tools, gui/dialogs, gui/ui, gui/host, any other header at
#               gui/);
#   ui          the widget helpers (gui/ui) include Dear ImGui, the standard
#               library and each other only: no model, host, drawing window,
#               view, tool or dialog;
#   tools       gui/tools and gui/dialogs include of gui/ only the model
#               library (gui/model, gui/store and the files of
#               HEADLESS_ROOT_FILES), the widget helpers (gui/ui), the host
#               interface (gui/host) and their own folder, and no SDL, OpenGL
#               or sre/ header; the host interface includes neither the view
#               (gui/NuvekView.h), nor anything under gui/app, nor a tool or
#               dialog;
#   globals     gui/tools, gui/dialogs, gui/ui and gui/host use neither the
#               view's global (theNuvekView) nor the container's
#               (TheArrayContainer): they reach both through their host.
#   key         the model library's key to its raw steps (gui/model/ModelKey.h)
#               is included by the library's .cpp files alone: no header
#               carries it to a tool or a dialog, which cannot make one.
# Only direct includes are read. Quoted includes are taken from the including
# file's folder when the file is there, else from the source root.
#   scripts/check_includes.sh [SOURCE_DIR [KNOWN_OFFENDERS_FILE]]
# KNOWN_OFFENDERS_FILE replaces the KNOWN_OFFENDERS list below (for the
# check's own tests). Each offence is printed as FILE:LINE: [rule] message.
set -euo pipefail
root="$(cd "${1:-$(dirname "$0")/..}" && pwd)"

# The gui/ files at the folder's root that build into the model library
# (gui/CMakeLists.txt): headless like the library's folders.
HEADLESS_ROOT_FILES="gui/GraphicsWindow.h gui/GraphicsWindow.cpp gui/PolygonArray.h gui/PolygonArray.cpp"

# The ratchet: includes against a rule that are let pass, one
# "FILE: INCLUDE" a line. Any other include against a rule fails; so does an
# entry that no longer holds, so the list only shrinks. It is empty: every
# include keeps the direction of the layers.
KNOWN_OFFENDERS=""
if [ $# -ge 2 ]; then KNOWN_OFFENDERS="$(cat "$2")"; fi

# The C headers of the standard library (the C++ library's have no suffix).
C_STANDARD_HEADERS=" assert.h complex.h ctype.h errno.h fenv.h float.h inttypes.h iso646.h limits.h locale.h math.h
 setjmp.h signal.h stdalign.h stdarg.h stdbool.h stddef.h stdint.h stdio.h stdlib.h string.h tgmath.h time.h uchar.h
 wchar.h wctype.h "

cd "$root"
failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

# Sets path to the source root's path of what a file's include names.
resolve() {
  local file="$1" name="$2" quoted="$3"
  path="$name"
  if [ "$quoted" = '"' ] && [ -e "${file%/*}/$name" ]; then path="${file%/*}/$name"; fi
  case "$path" in
    *..* | ./*) path="$(realpath -m --relative-to="$root" "$root/$path")" ;;
  esac
}

is_headless() {
  case "$1" in
    gui/ftran/* | gui/model/* | gui/store/*) return 0 ;;
  esac
  local f
  for f in $HEADLESS_ROOT_FILES; do [ "$1" = "$f" ] && return 0; done
  return 1
}

# A header of the standard library, named in angle brackets.
is_standard() {
  [ "$quoted" = '<' ] || return 1
  case "$path" in
    */*) return 1 ;;
    *.*) [[ "$C_STANDARD_HEADERS" == *" $path "* ]] ;;
    *) return 0 ;;
  esac
}

is_imgui() {
  case "$path" in imgui* | backends/imgui*) return 0 ;; esac
  return 1
}

is_window_system() {
  case "$path" in SDL* | GL/* | GLES*/* | EGL/* | KHR/* | glad/* | sre/*) return 0 ;; esac
  return 1
}

# The known offenders, and the offences they let pass, by "FILE: INCLUDE".
declare -A known=() found=()
while IFS= read -r entry; do
  [ -n "$entry" ] && known["$entry"]=1
done <<< "$KNOWN_OFFENDERS"

# An include against a rule: fails unless it is a known offender.
offence() {
  local rule="$1" message="$2"
  if [ -n "${known["$file: $path"]:-}" ]; then
    found["$file: $path"]=1
    return
  fi
  fail "$file:$line: [$rule] includes $path: $message"
}

check_engine() {
  case "$path" in
    gui/store/*_access.h) ;;
    gui/*) offence engine "the engine reaches gui/ only through gui/store/*_access.h" ;;
  esac
}

check_wrappers() {
  case "$file" in gui/ftran/* | gui/External.cpp | engine/*) return ;; esac
  case "$path" in
    engine/*) offence wrappers "of gui/, only gui/ftran and gui/External.cpp include engine headers" ;;
  esac
}

check_store() {
  case "$path" in gui/store/*) return ;; esac
  is_standard || offence store "the element stores include the standard library only"
}

check_ftran() {
  case "$path" in
    gui/ftran/* | gui/store/*) ;;
    gui/*) offence ftran "the engine wrappers include engine headers and the stores only" ;;
  esac
}

check_headless() {
  if is_window_system || is_imgui; then
    offence headless "the model library has no SDL, OpenGL, ImGui or rendering layer"
    return
  fi
  case "$path" in
    gui/app/* | gui/tools/* | gui/dialogs/* | gui/ui/* | gui/host/*)
      offence headless "the model library includes nothing of the windowed layer" ;;
    gui/*/*) ;;
    gui/*) is_headless "$path" || offence headless "the model library includes nothing of the windowed layer" ;;
  esac
}

check_ui() {
  case "$path" in
    gui/ui/* | engine/*) return ;;
  esac
  is_standard || is_imgui || offence ui "the widget helpers include only Dear ImGui and the standard library"
}

# Tools (folder gui/tools) or dialogs (gui/dialogs): the model library, the
# widget helpers, the host interface and their own folder.
check_tools() {
  local own=gui/dialogs
  case "$file" in gui/tools/*) own=gui/tools ;; esac
  if is_window_system; then
    offence tools "tools and dialogs reach the window through the program, never SDL, OpenGL or sre/"
    return
  fi
  case "$path" in
    "$own"/* | gui/ui/* | gui/host/*) ;;
    gui/ftran/*) offence tools "tools and dialogs reach the engine through the model library, never gui/ftran" ;;
    gui/*) is_headless "$path" ||
      offence tools "tools and dialogs include of gui/ only the model library, gui/ui, the host interface and their own folder" ;;
  esac
}

# The model library's key: a .cpp file of the library, never a header (which
# would carry it further) nor anything above the library.
check_key() {
  case "$file" in *.cpp) is_headless "$file" && return ;; esac
  offence key "only the model library's .cpp files include its key"
}

check_host() {
  case "$path" in
    gui/NuvekView.h | gui/app/* | gui/tools/* | gui/dialogs/*)
      offence tools "the host interface lies below the view, the tools and the dialogs" ;;
  esac
}

check_include() {
  case "$file" in engine/*) check_engine ;; esac
  case "$path" in gui/model/ModelKey.h) check_key ;; esac
  check_wrappers
  case "$file" in gui/store/*) check_store ;; gui/ftran/*) check_ftran ;; esac
  if is_headless "$file"; then check_headless; fi
  case "$file" in
    gui/ui/*) check_ui ;;
    gui/tools/* | gui/dialogs/*) check_tools ;;
    gui/host/*) check_host ;;
  esac
}

sources=()
for dir in engine gui; do
  [ -d "$dir" ] && sources+=("$dir")
done
[ ${#sources[@]} -gt 0 ] || { echo "check_includes: no engine/ or gui/ under $root"; exit 2; }
# Every include of the sources that the rules govern: FILE:LINE:TEXT.
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
while IFS= read -r hit; do
  file="${hit%%:*}"
  rest="${hit#*:}"
  line="${rest%%:*}"
  text="${rest#*:}"
  [[ "$text" =~ $include_re ]] || continue
  quoted="${BASH_REMATCH[1]}"
  resolve "$file" "${BASH_REMATCH[2]}" "$quoted"
  check_include
done < <(grep -rHn -E '^[[:space:]]*#[[:space:]]*include' --include='*.h' --include='*.hpp' --include='*.cpp' \
  --include='*.inc' "${sources[@]}")

# Calls the function ON_HIT for each line of code (comments aside) of the
# folders that the extended regular expression matches, with file, line and
# text set.
each_code_line() {
  local pattern="$1" on_hit="$2" dir hit rest
  shift 2
  for dir in "$@"; do
    [ -d "$dir" ] || continue
    while IFS= read -r hit; do
      file="${hit%%:*}"
      rest="${hit#*:}"
      line="${rest%%:*}"
      text="${rest#*:}"
      [[ "$text" =~ ^[[:space:]]*// ]] && continue
      "$on_hit"
    done < <(grep -rHn -E "$pattern" --include='*.h' --include='*.cpp' "$dir" || true)
  done
}

# The globals the host replaces, named in code.
global_named() {
  fail "$file:$line: [globals] uses theNuvekView or TheArrayContainer: tools, dialogs and widgets ask their host"
}
each_code_line '\b(theNuvekView|TheArrayContainer)\b' global_named gui/tools gui/dialogs gui/ui gui/host

# The ratchet: an entry whose include is gone must leave the list.
for entry in "${!known[@]}"; do
  [ -n "${found["$entry"]:-}" ] ||
    fail "${entry%%:*}: [ratchet] no longer includes ${entry#*: }: remove the entry from KNOWN_OFFENDERS in scripts/check_includes.sh"
done

if [ "$failures" -gt 0 ]; then
  echo "check_includes: $failures fault(s) against the direction of the layers"
  exit 1
fi
echo "check_includes: every include keeps the direction of the layers"
