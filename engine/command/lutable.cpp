// The logical-unit table and SWITCH settings.
#include "engine/command/lutable.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "engine/command/common.h"
#include "engine/command/console.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/start.h"
#include "engine/command/units.h"

namespace nuvek {

// Keeps the one shared table that says which unit serves each stream, echo, log and temporary
// file, and connects the stream units. Set-up runs from connectStreams to SETLU, which writes the
// table through unitField and then connects its first four fields. IOUNITINUSE answers from the
// same table, while the SWITCH settings are separate state with their own accessors.
NV_CONSTINIT LuTable LUTABLE;

NV_CONSTINIT SwitchSet SWITCHSET;

// The index must lie in 1..17, as everything outside 1..12 falls to the last case: 15 gives
// LUTEMP[2], unit 23 by default.
int& lu::unitField(int i) {
  switch (i) {
    case 1: return LUTABLE.LUINPUT;
    case 2: return LUTABLE.LUMESSAGES;
    case 3: return LUTABLE.LUERROR;
    case 4: return LUTABLE.LUOUTPUT;
    case 5: case 6: case 7: return LUTABLE.LURESERVED[i - 5];
    case 8: case 9: case 10: case 11: return LUTABLE.LUECHO[i - 8];
    case 12: return LUTABLE.LULOG;
    default: return LUTABLE.LUTEMP[i - 13];  // 13..17
  }
}

void SETLU(const int* units) {
  for (int i = 1; i <= 17; ++i) {
    // A negative number ends the list, and the fields after it keep their units; connectStreams
    // passes four numbers and then -1.
    if (units[i - 1] < 0) break;
    lu::unitField(i) = units[i - 1];
  }
  for (int i = 1; i <= 4; ++i) {
    int status = 0;
    IOCONUNIT(lu::unitField(i), status);
    if (status != 0) {
      io::messageSet(1, "ERROR IN OPENING FILE IN SETLU; ERROR NR= " + fmt::iw(status, 6));
      IOLINE(STREAM_ERROR, 1);
      return;
    }
  }
  // Reached only when all four connections gave status 0. One message serves for any number of
  // streams without a file.
  for (int i = 1; i <= 4; ++i) {
    if (!lu::hasFile(lu::unitField(i))) {
      io::messageSet(1, "+++CONSOLE FILES CANNOT BE CREATED HERE; GOING ON WITHOUT THEM+++");
      IOLINE(STREAM_ERROR, 1);
      return;
    }
  }
}

namespace lu {

void connectStreams() {
  int units[17];
  for (int& u : units) u = -1;
  units[0] = LUTABLE.LUINPUT;
  units[1] = LUTABLE.LUMESSAGES;
  units[2] = LUTABLE.LUERROR;
  units[3] = LUTABLE.LUOUTPUT;
  SETLU(units);
}

void helpBesideProgram() {
  if (SWITCHSET.PREFIXLEN[PREFIX_HELP - 1] > 0) return;
  char exe[4096];
  // readlink adds no NUL, so the string takes its length from n.
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return;
  std::string dir(exe, static_cast<std::size_t>(n));
  dir.resize(dir.rfind('/'));
  for (const std::string& candidate : {dir + "/help", dir + "/../share/nuvek/help"}) {
    struct stat st;
    if (stat((candidate + "/ZyMnIn.hlp").c_str(), &st) != 0) continue;
    // A folder whose name the prefix cannot hold is not taken.
    if (candidate.size() > sizeof SWITCHSET.PREFIX[0]) return;
    char* prefix = SWITCHSET.PREFIX[PREFIX_HELP - 1];
    std::memset(prefix, ' ', sizeof SWITCHSET.PREFIX[0]);
    std::memcpy(prefix, candidate.data(), candidate.size());
    SWITCHSET.PREFIXLEN[PREFIX_HELP - 1] = static_cast<int>(candidate.size());
    return;
  }
}

}  // namespace lu

int IOUNITINUSE(int kind, int unit) {
  if (nv::isTrue(IOUNITISCON(unit))) return LFALSE;
  const LuTable& t = LUTABLE;
  bool used = unit == t.LUINPUT;
  used = used || (unit == t.LUMESSAGES && kind != KIND_MESSAGES);
  used = used || (unit == t.LUERROR && kind != KIND_ERROR);
  used = used || (unit == t.LUOUTPUT && kind != KIND_OUTPUT);
  // An echo counts only while it is on and its own kind is not the one asking: kind 12 skips the
  // MESSAGES echo, since LUDEFAULT[5] is 12.
  for (int k = 0; k < 4; ++k) {
    used = used || (unit == t.LUECHO[k] && nv::isTrue(t.ECHOON[k]) && kind != LUDEFAULT[4 + k]);
  }
  used = used || (unit == t.LULOG && nv::isTrue(t.LOGON) && kind != KIND_LOG);
  for (int j = 0; j < 5; ++j) used = used || (unit == t.LUTEMP[j] && nv::isTrue(t.TEMPINUSE[j]));
  return LOGICAL(used);
}

int IOGETOVERWRITE() { return SWITCHSET.OVERWRITE; }

void IOSETOVERWRITE(int value) { SWITCHSET.OVERWRITE = LOGICAL(value != 0); }

}  // namespace nuvek
