#!/usr/bin/env bash
# A refusal cannot be dropped unread: a call of a checking setter whose
# refusal no one reads does not compile with the warnings the build turns to
# errors, while one that reads it does.
#   tests/scripts/refusal_must_be_read_test.sh CXX SOURCE_DIR
set -euo pipefail
cxx="$1"
root="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

compile() {  # compile FILE: 0 when it compiles as CI compiles
  "$cxx" -std=c++17 -Wall -Wextra -Werror -fsyntax-only -I"$root" "$1" 2> "$work/errors"
}

cat > "$work/read.cpp" << 'CODE'
#include "gui/model/Refusal.h"
aem::Refusal Put(double value) { return value > 0 ? aem::Refusal{} : aem::RefusalOf("+++NOT TAKEN+++"); }
bool Taken(double value) {
  if (aem::Refusal refused = Put(value)) return false;
  return !aem::Made<int>{}.refusal;
}
CODE
cat > "$work/dropped.cpp" << 'CODE'
#include "gui/model/Refusal.h"
aem::Refusal Put(double value) { return value > 0 ? aem::Refusal{} : aem::RefusalOf("+++NOT TAKEN+++"); }
void Store(double value) { Put(value); }
CODE
cat > "$work/dropped_made.cpp" << 'CODE'
#include "gui/model/Refusal.h"
aem::Made<int> Add() { return {}; }
void Click() { Add(); }
CODE

failed=0
if ! compile "$work/read.cpp"; then
  echo "FAILED: a refusal that is read does not compile:"
  cat "$work/errors"
  failed=1
fi
for dropped in dropped dropped_made; do
  if compile "$work/$dropped.cpp"; then
    echo "FAILED: $dropped.cpp drops a refusal unread and compiles"
    failed=1
  elif ! grep -q "nodiscard" "$work/errors"; then
    echo "FAILED: $dropped.cpp is refused for another reason:"
    cat "$work/errors"
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then exit 1; fi
echo "refusal_must_be_read_test: a refusal is read, or the code does not compile"
