#!/usr/bin/env bash
# The include-direction check on a small source tree of its own: the clean
# tree passes, and each planted include against a rule fails with that rule
# named at the planted file's line; the list of known offenders lets its
# entries pass whatever their rule, fails on any other, and fails on an entry
# that no longer holds. A global named in a comment is no use of it. The
# model library's key is included by the library's .cpp files alone.
#   tests/scripts/check_includes_test.sh
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_includes.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

put() {  # put FILE LINE...: adds the lines to the fixture's FILE
  local file="$tree/$1"
  shift
  [ -d "${file%/*}" ] || mkdir -p "${file%/*}"
  printf '%s\n' "$@" >> "$file"
}

# The clean tree, made once: every layer includes what it may.
tree="$work/clean"
put engine/varel/va.h '#pragma once'
put engine/varel/va.cpp '#include "engine/varel/va.h"' '#include "gui/store/zy_access.h"' '#include <vector>'
put gui/store/zy_access.h '#pragma once'
put gui/store/ZYStorage.h '#pragma once' '#include "gui/store/InfArray.h"' '#include <vector>' '#include <stdint.h>'
put gui/store/InfArray.h '#pragma once'
put gui/model/Model.h '#pragma once' '#include "gui/store/InfArray.h"'
put gui/model/Model.cpp '#include "gui/model/Model.h"' '#include "gui/PolygonArray.h"' '#include "gui/ftran/Wrap.h"' \
  '#include "gui/model/ModelKey.h"'
put gui/model/ModelKey.h '#pragma once'
put gui/ftran/Wrap.h '#pragma once' '#include <string>'
put gui/ftran/Wrap.cpp '#include "engine/varel/va.h"' '#include "gui/store/ZYStorage.h"' '#include "gui/ftran/Wrap.h"'
put gui/External.cpp '#include "engine/varel/va.h"' '#include "gui/NuvekView.h"' '#include "gui/model/Model.h"'
put gui/PolygonArray.h '#pragma once' '#include "gui/model/Model.h"'
put gui/PolygonArray.cpp '#include "gui/PolygonArray.h"' '#include "gui/GraphicsWindow.h"'
put gui/GraphicsWindow.h '#pragma once'
put gui/NuvekView.h '#pragma once' '#include <SDL2/SDL.h>' '#include "gui/app/Util.h"'
put gui/app/Util.h '#pragma once' '#include <imgui.h>'
put gui/tools/Tool.h '#pragma once' '#include "gui/model/Model.h"'
put gui/tools/Tool.cpp '#include "gui/tools/Tool.h"' '#include <imgui.h>'
put gui/dialogs/Dialog.cpp '#include "gui/model/Model.h"' '#include <imgui.h>' '#include "gui/ui/Widgets.h"' \
  '#include "gui/host/Host.h"' '#include "gui/GraphicsWindow.h"' '#include "gui/dialogs/Dialog.h"'
put gui/dialogs/Dialog.h '#pragma once' '#include <string>'
put gui/host/Host.h '#pragma once' '#include <string>' '// Without theNuvekView, a fake host answers.'
put gui/ui/Widgets.h '#pragma once' '#include <imgui.h>' '#include <string>'
put gui/ui/Widgets.cpp '#include "gui/ui/Widgets.h"' '#include <imgui_internal.h>' '#include <cmath>' '#include <string.h>'
put gui/tools/Pick.cpp '#include "gui/ui/Widgets.h"' '#include "gui/host/Host.h"' '#include "gui/tools/Tool.h"' \
  '#include "gui/PolygonArray.h"' '#include "gui/store/InfArray.h"' 'void Pick() { Host()->Container(); }'
: > "$work/none"

fixture() {  # a fresh copy of the clean tree in $tree
  tree="$work/tree$1"
  cp -r "$work/clean" "$tree"
}

failed=0
# expect CASE KNOWN_FILE RESULT: RESULT "pass", or the text the output must hold.
expect() {
  local name="$1" known="$2" want="$3" out status=0
  out="$(bash "$check" "$tree" "$known" 2>&1)" || status=$?
  if [ "$want" = pass ]; then
    [ "$status" -eq 0 ] && return
  elif [ "$status" -eq 1 ] && grep -qF -- "$want" <<< "$out"; then
    return
  fi
  echo "FAILED: $name: expected ${want}, exit $status:"
  echo "$out"
  failed=1
}

tree="$work/clean"
expect "clean tree" "$work/none" pass

n=0
# Planted includes: RULE|FILE|LINE (each planted as the file's first line).
while IFS='|' read -r rule file line; do
  [ -n "$rule" ] || continue
  n=$((n + 1))
  fixture $n
  if [ -e "$tree/$file" ]; then
    mapfile -t rest < "$tree/$file"
    rm "$tree/$file"
    put "$file" "$line" "${rest[@]}"
  else
    put "$file" "$line"
  fi
  expect "$file: $line" "$work/none" "$file:1: [$rule]"
done << 'EOF'
engine|engine/varel/va.cpp|#include "gui/store/ZYStorage.h"
engine|engine/solver/table.h|#include "gui/model/Model.h"
engine|engine/varel/rel.cpp|#include "../../gui/store/InfArray.h"
engine|engine/varel/angle.cpp|  #  include <gui/app/Util.h>
engine|engine/varel/access.cpp|#include "gui/store_access.h"
headless|gui/model/Model.cpp|#include <SDL2/SDL.h>
headless|gui/model/Sdl.cpp|#include "SDL_opengl.h"
headless|gui/ftran/Wrap.cpp|#include <imgui.h>
headless|gui/store/InfArray.h|#include <GL/gl.h>
headless|gui/model/Render.cpp|#include "sre/Renderer.hpp"
headless|gui/model/View.cpp|#include "gui/NuvekView.h"
headless|gui/PolygonArray.cpp|#include "gui/app/Util.h"
headless|gui/model/Tools.cpp|#include "gui/tools/Tool.h"
headless|gui/model/Relative.cpp|#include "../app/Util.h"
headless|gui/GraphicsWindow.h|#include "gui/dialogs/Dialog.h"
headless|gui/model/Host.cpp|#include "gui/host/Host.h"
store|gui/store/ZYStorage.cpp|#include "gui/model/Model.h"
store|gui/store/InfArray.h|#include <picojson.h>
store|gui/store/Files.cpp|#include <unistd.h>
store|gui/store/zy_access.h|#include "engine/varel/va.h"
ftran|gui/ftran/Wrap.cpp|#include "gui/model/Model.h"
ftran|gui/ftran/Text.cpp|#include "gui/PolygonArray.h"
ftran|gui/ftran/Wrap.h|#include "../model/Model.h"
wrappers|gui/model/Model.cpp|#include "engine/varel/va.h"
wrappers|gui/PolygonArray.h|#include "engine/varel/va.h"
wrappers|gui/app/Util.h|#include "engine/varel/va.h"
wrappers|gui/NuvekView.h|#include "../engine/varel/va.h"
wrappers|gui/tools/Tool.cpp|#include "engine/varel/va.h"
wrappers|gui/ui/Widgets.cpp|#include "engine/varel/va.h"
ui|gui/ui/Widgets.cpp|#include "gui/NuvekView.h"
ui|gui/ui/Widgets.cpp|#include "gui/model/Model.h"
ui|gui/ui/Widgets.h|#include "gui/host/Host.h"
ui|gui/ui/Widgets.cpp|#include "gui/GraphicsWindow.h"
ui|gui/ui/Format.cpp|#include "gui/store/InfArray.h"
ui|gui/ui/Widgets.cpp|#include "gui/app/Util.h"
ui|gui/ui/Widgets.h|#include "gui/tools/Tool.h"
ui|gui/ui/Widgets.cpp|#include "../dialogs/Dialog.h"
ui|gui/ui/Sdl.cpp|#include <SDL2/SDL.h>
ui|gui/ui/Render.cpp|#include "sre/Renderer.hpp"
tools|gui/tools/Tool.cpp|#include "gui/NuvekView.h"
tools|gui/dialogs/Dialog.cpp|#include "gui/app/Util.h"
tools|gui/tools/Tool.h|#include "../app/Util.h"
tools|gui/tools/Tool.cpp|#include "gui/ftran/Wrap.h"
tools|gui/dialogs/Dialog.cpp|#include "../ftran/Wrap.h"
tools|gui/tools/Tool.h|#include "gui/dialogs/Dialog.h"
tools|gui/dialogs/Dialog.h|#include "gui/tools/Tool.h"
tools|gui/dialogs/Dialog.cpp|#include "gui/NuvekConsole.h"
tools|gui/tools/Tool.cpp|#include <SDL.h>
tools|gui/dialogs/Dialog.cpp|#include "sre/Renderer.hpp"
tools|gui/host/Host.h|#include "gui/app/Util.h"
tools|gui/host/Host.cpp|#include "../tools/Tool.h"
globals|gui/tools/Tool.cpp|  if (theNuvekView != nullptr) theNuvekView->Draw();
globals|gui/dialogs/Dialog.cpp|ArrayContainer_c* c = TheArrayContainer();  // the container
globals|gui/ui/Widgets.cpp|float Delay() { return theNuvekView->ToolTipDelay(); }
globals|gui/host/Host.cpp|Host_c* Host() { return TheArrayContainer() ? g : nullptr; }
key|gui/tools/Tool.cpp|#include "gui/model/ModelKey.h"
key|gui/dialogs/Dialog.cpp|#include "../model/ModelKey.h"
key|gui/model/Model.h|#include "gui/model/ModelKey.h"
key|gui/PolygonArray.h|#include "gui/model/ModelKey.h"
key|gui/app/Util.h|#include "gui/model/ModelKey.h"
EOF

# The ratchet: a listed offender passes, another include of the listed file
# fails, and an entry whose include is gone fails.
n=$((n + 1))
fixture $n
put gui/tools/Tool.cpp '#include "gui/NuvekView.h"'
echo "gui/tools/Tool.cpp: gui/NuvekView.h" > "$work/known$n"
expect "listed offender" "$work/known$n" pass
put gui/tools/Tool.cpp '#include "gui/app/Util.h"'
expect "unlisted include of a listed file" "$work/known$n" "gui/tools/Tool.cpp:4: [tools] includes gui/app/Util.h"
n=$((n + 1))
fixture $n
echo "gui/dialogs/Dialog.cpp: gui/NuvekView.h" > "$work/known$n"
expect "stale entry" "$work/known$n" "gui/dialogs/Dialog.cpp: [ratchet] no longer includes gui/NuvekView.h"
# The list serves every rule: a listed include of the widget helpers and of
# the engine wrappers passes too.
n=$((n + 1))
fixture $n
put gui/ui/Widgets.cpp '#include "gui/model/Model.h"'
put gui/ftran/Wrap.cpp '#include "gui/model/Model.h"'
printf '%s\n' "gui/ui/Widgets.cpp: gui/model/Model.h" "gui/ftran/Wrap.cpp: gui/model/Model.h" > "$work/known$n"
expect "listed offenders of other rules" "$work/known$n" pass

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "check_includes_test: every case as expected"
