#!/usr/bin/env bash
# Fails on an include that runs against the direction of the layers:
#   engine      the engine reaches gui/ only through the element stores' flat
#               accessor headers (gui/store/*_access.h);
#   headless    the shell's model library (gui/ftran, gui/model, gui/store and
#               the gui/ files listed in HEADLESS_ROOT_FILES, which build into
#               it) includes no SDL, OpenGL, Dear ImGui or rendering-layer
#               (sre/) header and nothing of the windowed layer (gui/app,
#               gui/tools, gui/dialogs, gui/ui, gui/host, any other header at
#               gui/);
#   tools       gui/tools, gui/dialogs, the widget helpers (gui/ui) and the
#               host interface (gui/host) include neither the view
#               (gui/NuvekView.h) nor anything under gui/app; the widget
#               helpers and the host include no tool or dialog either;
#   globals     gui/tools, gui/dialogs, gui/ui and gui/host use neither the
#               view's global (theNuvekView) nor the container's
#               (TheArrayContainer): they reach both through their host.
# Only direct includes are read. Quoted includes are taken from the including
# file's folder when the file is there, else from the source root.
#   scripts/check_includes.sh [SOURCE_DIR [KNOWN_OFFENDERS_FILE]]
# KNOWN_OFFENDERS_FILE replaces the TOOLS_KNOWN_OFFENDERS list below (for the
# check's own tests). Each offence is printed as FILE:LINE: [rule] message.
set -euo pipefail
root="$(cd "${1:-$(dirname "$0")/..}" && pwd)"

# The gui/ files at the folder's root that build into the model library
# (gui/CMakeLists.txt): headless like the library's folders.
HEADLESS_ROOT_FILES="gui/GraphicsWindow.h gui/GraphicsWindow.cpp gui/PolygonArray.h gui/PolygonArray.cpp"

# The tools rule's ratchet: includes of the view or of gui/app by tools and
# dialogs that are let pass, one "FILE: INCLUDE" a line. Any other such include
# fails; so does an entry that no longer holds, so the list only shrinks. It is
# empty: the rule is fully on.
TOOLS_KNOWN_OFFENDERS=""
if [ $# -ge 2 ]; then TOOLS_KNOWN_OFFENDERS="$(cat "$2")"; fi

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

# Every include of the sources that the rules govern: FILE:LINE:TEXT.
sources=()
for dir in engine gui; do
  [ -d "$dir" ] && sources+=("$dir")
done
[ ${#sources[@]} -gt 0 ] || { echo "check_includes: no engine/ or gui/ under $root"; exit 2; }
# The known offenders, and the tools rule's includes found, by "FILE: INCLUDE".
declare -A known=() found=()
while IFS= read -r entry; do
  [ -n "$entry" ] && known["$entry"]=1
done <<< "$TOOLS_KNOWN_OFFENDERS"
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
while IFS= read -r hit; do
  file="${hit%%:*}"
  rest="${hit#*:}"
  line="${rest%%:*}"
  text="${rest#*:}"
  [[ "$text" =~ $include_re ]] || continue
  quoted="${BASH_REMATCH[1]}"
  name="${BASH_REMATCH[2]}"
  resolve "$file" "$name" "$quoted"
  where="$file:$line:"

  case "$file" in
    engine/*)
      case "$path" in
        gui/store/*_access.h) ;;
        gui/*) fail "$where [engine] includes $path: the engine reaches gui/ only through gui/store/*_access.h" ;;
      esac
      ;;
  esac

  if is_headless "$file"; then
    case "$path" in
      SDL* | GL/* | GLES*/* | EGL/* | KHR/* | glad/* | imgui* | backends/imgui* | sre/*)
        fail "$where [headless] includes $path: the model library has no SDL, OpenGL, ImGui or rendering layer" ;;
      gui/app/* | gui/tools/* | gui/dialogs/* | gui/ui/* | gui/host/*)
        fail "$where [headless] includes $path: the model library includes nothing of the windowed layer" ;;
      gui/*/*) ;;
      gui/*)
        is_headless "$path" ||
          fail "$where [headless] includes $path: the model library includes nothing of the windowed layer" ;;
    esac
  fi

  case "$file" in
    gui/ui/* | gui/host/*)
      case "$path" in
        gui/tools/* | gui/dialogs/*)
          fail "$where [tools] includes $path: the widget helpers and the host lie below the tools and dialogs" ;;
      esac
      ;;
  esac

  case "$file" in
    gui/tools/* | gui/dialogs/* | gui/ui/* | gui/host/*)
      case "$path" in
        gui/NuvekView.h | gui/app/*)
          found["$file: $path"]=1
          [ -n "${known["$file: $path"]:-}" ] ||
            fail "$where [tools] includes $path: tools and dialogs reach the program through their host, never the view or gui/app" ;;
      esac
      ;;
  esac
done < <(grep -rHn -E '^[[:space:]]*#[[:space:]]*include' --include='*.h' --include='*.hpp' --include='*.cpp' \
  --include='*.inc' "${sources[@]}")

# The globals the host replaces, named in code (comments aside).
for dir in gui/tools gui/dialogs gui/ui gui/host; do
  [ -d "$dir" ] || continue
  while IFS= read -r hit; do
    file="${hit%%:*}"
    rest="${hit#*:}"
    line="${rest%%:*}"
    text="${rest#*:}"
    [[ "$text" =~ ^[[:space:]]*// ]] && continue
    fail "$file:$line: [globals] uses theNuvekView or TheArrayContainer: tools, dialogs and widgets ask their host"
  done < <(grep -rHn -E '\b(theNuvekView|TheArrayContainer)\b' --include='*.h' --include='*.cpp' "$dir" || true)
done

# The ratchet: an entry whose include is gone must leave the list.
for entry in "${!known[@]}"; do
  [ -n "${found["$entry"]:-}" ] ||
    fail "${entry%%:*}: [tools] no longer includes ${entry#*: }: remove the entry from TOOLS_KNOWN_OFFENDERS in scripts/check_includes.sh"
done

if [ "$failures" -gt 0 ]; then
  echo "check_includes: $failures fault(s) against the direction of the layers"
  exit 1
fi
echo "check_includes: every include keeps the direction of the layers"
