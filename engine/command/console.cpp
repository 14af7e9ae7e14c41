// Console placeholder units, file-name prefixes and the bell.
#include "engine/command/console.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/lutable.h"
#include "engine/command/parse.h"
#include "engine/command/units.h"

namespace nuvek {

int IOISCONNAME(const char* name, int n) {
  const int len = PRLENTRIM(n, name);
  if (len < 3) return LFALSE;
  if (len <= 6) {
    return LOGICAL(std::strncmp(name, "CONtmpX", len) == 0 || std::strncmp(name, "contmpx", len) == 0);
  }
  const char* tail = name + len - 7;  // characters L-6 .. L-1
  return LOGICAL(std::strncmp(tail, "CONtmp", 6) == 0 || std::strncmp(tail, "contmp", 6) == 0);
}

int IOUNITISCON(int unit) {
  char name[256];
  if (!lu::fullName(unit, name, 256)) return LFALSE;
  return IOISCONNAME(name, 256);
}

int IOOUTISCON() { return IOUNITISCON(LUTABLE.LUOUTPUT); }

void IOCONUNIT(int unit, int& status) {
  if (lu::isOpen(unit)) return;
  for (int i = 1; i <= 9; ++i) {
    const std::string name = "CONtmp" + std::to_string(i);
    status = lu::openUnit(unit, name, LuStatus::UNKNOWN, LuForm::FORMATTED);
    if (status == 0) return;
  }
  // Where the working directory takes no files the unit is still the
  // console: it only needs the placeholder's name, never its contents.
  for (int i = 1; i <= 9; ++i) {
    const std::string name = "CONtmp" + std::to_string(i);
    if (lu::openNoFile(unit, name.c_str(), static_cast<int>(name.size())) == 0) {
      status = 0;
      return;
    }
  }
}

void GETCONSOLENAME(char* name, int n) {
  PRBLANKFILL(n, name);
  if (n >= 7) {
    std::memcpy(name, "CONtmpX", 7);
  } else {
    std::fputs("getconsolename failed -- passed string too small\n", stdout);
    std::fflush(stdout);
  }
}

void IOCONRELEASE(int) {}

void IOCONDELETE() {
  lu::closeUnit(LU_CONSOLE_IN, true);
  lu::closeUnit(LU_CONSOLE_OUT, true);
}

void io::deleteConsoleFiles() {
  // A unit other than 45 and 46 can have been put on the console (input that
  // comes back to the console on the unit a command file had); its
  // placeholder file goes as well.
  const LuTable& t = LUTABLE;
  const int units[] = {t.LUINPUT,  t.LUMESSAGES, t.LUERROR,     t.LUOUTPUT,    t.LUECHO[0],   t.LUECHO[1],
                       t.LUECHO[2], t.LUECHO[3], t.LULOG,       t.NESTUNIT[0], t.NESTUNIT[1], t.NESTUNIT[2],
                       t.NESTUNIT[3], t.NESTUNIT[4]};
  for (int unit : units) {
    if (unit != LU_CONSOLE_IN && unit != LU_CONSOLE_OUT && nv::isTrue(IOUNITISCON(unit))) lu::closeUnit(unit, true);
  }
  IOCONDELETE();
}

void IOADDPREFIX(int kind) {
  if (kind == 0 || STRBUF[1] == ':') return;
  if (kind < 1 || kind > 5) return;
  const char sep = GUPATHSEP() == 1 ? '\\' : '/';
  const char* prefix = SWITCHSET.PREFIX[kind - 1];
  const int m = std::min(SWITCHSET.PREFIXLEN[kind - 1], STRBUFLEN);
  if (m <= 0) return;
  char copy[STRBUFLEN];
  std::memcpy(copy, STRBUF, STRBUFLEN);
  char out[2 * STRBUFLEN + 1];
  int len = 0;
  std::memcpy(out, prefix, m);
  len = m;
  if (prefix[m - 1] != sep && prefix[m - 1] != ':') out[len++] = sep;
  std::memcpy(out + len, copy, STRBUFLEN);
  std::memcpy(STRBUF, out, STRBUFLEN);
}

void IOGETPREFIX(EInt* codes, int kind, int& length) {
  length = 0;
  if (kind < 1 || kind > 5) return;
  const int m = std::min(SWITCHSET.PREFIXLEN[kind - 1], STRBUFLEN);
  if (m <= 0) return;
  const char sep = GUPATHSEP() == 1 ? '\\' : '/';
  const char* prefix = SWITCHSET.PREFIX[kind - 1];
  PRTEXTTOCODES(prefix, codes, m);
  length = m;
  if (prefix[m - 1] != sep && prefix[m - 1] != ':') codes[length++] = static_cast<unsigned char>(sep);
}

void IOBELL() {
  if (nv::isTrue(GUBELLOFF())) return;
  std::fputc(7, stdout);
  std::fflush(stdout);
}

}  // namespace nuvek
