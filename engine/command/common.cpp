// The shared helpers that need the parser, the line I/O and the file module.
#include "engine/command/common.h"

#include <cstring>

#include "engine/command/files.h"
#include "engine/command/lineio.h"
#include "engine/command/parse.h"

namespace nuvek {

namespace nv {

bool flagged() { return nv::isTrue(PARSESTATE.MISSING) || nv::isTrue(PARSESTATE.ILLEGAL); }

void errorLine(std::string_view text) { io::message(STREAM_ERROR, text); }

char readLineFirst() {
  IOLINE(STREAM_INPUT, 1);
  PRTOKEN();
  if (!pr::wordExists(1) || nv::isTrue(PARSESTATE.BLANK)) return '*';
  char first = '*';
  PRGETCHAR(first, 1);
  return first;
}

void showHelp(const char* name) {
  PRBLANKFILL(STRBUFLEN, STRBUF);
  const int n = static_cast<int>(std::strlen(name));
  std::memcpy(STRBUF, name, n);
  PARSESTATE.STRLEN = n;
  IOSHOWFILE(1);
}

}  // namespace nv

}  // namespace nuvek
