// Attaching files to output streams.
#include "engine/command/attach.h"

#include <cstring>
#include <string>

#include "engine/command/cmdfile.h"
#include "engine/command/common.h"
#include "engine/command/console.h"
#include "engine/command/files.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/lutable.h"
#include "engine/command/parse.h"
#include "engine/command/units.h"

namespace nuvek {

namespace {

// Picks the unit for an output slot and connects a named file or device to it. The selection
// routines run first: they move the chosen unit into the slot and hand back the previous one,
// which IOATTACH needs in order to let go of it. IOATTACH then takes the name from the command
// line, finds out whether a unit holds that file already, settles what happens to an existing
// file, frees the previous unit and opens the new one. The name travels in the shared buffer
// STRBUF, so it is copied out before a later step changes it.
std::string part(const char* name, int from, int n) { return std::string(name + from - 1, n); }

std::string trimmedName(const char* name) { return std::string(name, PRLENTRIM(256, name)); }

// The file a name stands for on this platform: "NUL" is the null device,
// "PRN" and "LPT1" the printer; every other name is a file of that name.
std::string platformName(const std::string& name) {
  if (name == "NUL" || name == "nul") return "/dev/null";
  if (name == "PRN" || name == "LPT1") return "/dev/lp0";
  return name;
}

// The name comes from STRBUF and not from an argument, so the message shows what that buffer holds
// at the moment of the call, cut to 32 characters.
void closingMessage32() {
  io::messageSet(1, "+++ERROR IN CLOSING FILE: " + part(STRBUF, 1, 32) + "+++");
  IOLINE(STREAM_ERROR, 1);
}

void cannotClose(int unit) {
  io::messageSet(1, "+++CANNOT CLOSE UNIT " + fmt::iw(unit, 3) + " WHICH IS IN USE. PLEASE SPECIFY ALTERNATIVE+++");
  IOLINE(STREAM_ERROR, 2);
}

// A unit that serves another slot, or the console, cannot take a file: the
// table routines never close a console unit.
bool unitBusy(int kind, int unit, bool consoleName) {
  // IOUNITINUSE gets the kind so that the slot being attached does not count against itself. A
  // true consoleName lifts only the console test.
  return nv::isTrue(IOUNITINUSE(kind, unit)) || (!consoleName && nv::isTrue(IOUNITISCON(unit)));
}

// A console unit is only released and counts as success; for another unit the zero status of
// closeUnit becomes true.
bool releaseOrClose(int unit) {
  if (nv::isTrue(IOUNITISCON(unit))) {
    IOCONRELEASE(unit);
    return true;
  }
  return lu::closeUnit(unit, false) == 0;
}

// Deletes the user's file after the question, through a temporary unit.
bool deleteFile(const char* name) {
  int ignored = 0;
  int status = 0;
  int unit = IOGETTMPLU(ignored, status);
  if (status != 0) return false;
  int type = FILE_FORMATTED;
  // This is a status: zero after the call means that the file is gone. The temporary unit is freed
  // in either case, and the status of freeing it does not affect the result.
  int deleted = 0;
  IODELFILE(type, unit, name, deleted);
  int keep = 1;
  IOFREETMPLU(unit, keep, status);
  return deleted == 0;
}

void cannotAttach(const char* name, int unit) {
  const std::string tail = "CANNOT BE ATTACHED TO MORE THAN ONE UNIT PLEASE ENTER UNIT AS " + fmt::iw(unit, 3) + "+++";
  if (PRLENTRIM(256, name) <= 65) {
    io::messageSet(1, "+++FILE " + part(name, 1, 65));
    io::messageSet(2, tail);
    IOLINE(STREAM_ERROR, 2);
    return;
  }
  io::messageSet(1, "+++FILE ");
  // The pieces of 70, 80, 80 and 26 characters start at 1, 71, 151 and 231 and so cover the 256
  // characters of the name exactly.
  io::messageSet(2, part(name, 1, 70));
  io::messageSet(3, part(name, 71, 80));
  io::messageSet(4, part(name, 151, 80));
  io::messageSet(5, part(name, 231, 26));
  io::messageSet(6, tail);
  IOLINE(STREAM_MESSAGES, 6);
}

// An append that cannot be made sends the slot to the null device.
bool appendFailed(int unit, const char* name) {
  static const char head[] = "+++ERROR IN APPENDING TO FILE: ";
  static const char nul[] = "+++ECHO IS BEING SENT TO THE NUL DEVICE+++";
  // With 31 characters of heading, 40 of name and 3 plus signs the short form fits one line of 74;
  // a longer name is spread over four lines.
  if (PRLENTRIM(256, name) <= 40) {
    io::messageSet(1, head + part(name, 1, 40) + "+++");
    io::messageSet(2, nul);
    IOLINE(STREAM_ERROR, 2);
  } else {
    io::messageSet(1, head);
    io::messageSet(2, part(name, 1, 70));
    io::messageSet(3, part(name, 71, 80));
    io::messageSet(4, part(name, 151, 80));
    io::messageSet(5, part(name, 231, 26) + "+++");
    io::messageSet(6, nul);
    IOLINE(STREAM_ERROR, 6);
  }
  if (lu::isOpen(unit) && !nv::isTrue(IOUNITISCON(unit)) && lu::closeUnit(unit, false) != 0) {
    io::nameMessage("+++ERROR IN CLOSING FILE: ", name);
    return false;
  }
  // When the null device opens, the result is true, and IOATTACH reports success although the
  // lines are discarded.
  return lu::openUnit(unit, platformName("NUL"), LuStatus::OLD, LuForm::FORMATTED) == 0;
}

// Reopens the file on the unit so that new lines follow its old ones. The
// file is opened for appending, not copied: its old lines stay byte for byte
// as they were, and no scratch file is made beside it.
bool appendTo(int unit, const char* name) {
  const std::string path = platformName(trimmedName(name));
  if (lu::openAppend(unit, path.c_str(), static_cast<int>(path.size())) != 0) return appendFailed(unit, name);
  return true;
}

}  // namespace

// The old unit is saved before the slot is overwritten. With slot 6 and a given unit 21, oldUnit
// becomes 6 and slot 21; with none given, oldUnit and newUnit both become 6. Slot and newUnit
// agree afterwards.
void IOSELUNIT(int& given, int& oldUnit, int& newUnit, int& slot) {
  oldUnit = slot;
  if (nv::isTrue(given)) slot = newUnit;
  else newUnit = slot;
}

// This overrides a unit the user gave. The slot itself is not touched, so the choice reaches it
// only through a later IOSELUNIT.
void IOCONNAMEUNIT(const char* name, int& given, int& newUnit, int n) {
  if (!nv::isTrue(IOISCONNAME(name, n))) return;
  given = LTRUE;
  newUnit = LU_CONSOLE_OUT;
}

void IOSELUNITDEF(int& given, int& dflt, int& oldUnit, int& newUnit, int& slot) {
  IOSELUNIT(given, oldUnit, newUnit, slot);
  // oldUnit keeps the console unit while newUnit and slot move to the default, so IOATTACH later
  // sees two different units and releases the console.
  if (nv::isTrue(IOUNITISCON(oldUnit)) && !nv::isTrue(given)) {
    given = LTRUE;
    newUnit = dflt;
    slot = newUnit;
  }
}

bool IOSAMEFILE(const char* a, const char* b) {
  const int la = PRLENTRIM(256, a);
  const int lb = PRLENTRIM(256, b);
  // A blank name must be refused here, because comparing zero characters would make it equal to
  // any file.
  if (la == 0 || lb == 0) return false;
  const int m = la < lb ? la : lb;
  // The last m characters are compared, with letter case. For "/work/run.log" (13) and "run.log"
  // (7), m is 7 and the longer name is read from offset 6.
  return std::memcmp(a + la - m, b + lb - m, m) == 0;
}

bool IOISSPECIALNAME(const char* name) {
  if (nv::isTrue(IOISCONNAME(name, 256))) return true;
  // The test works on a copy of the first four characters, so the three-letter spellings are first
  // rewritten with a closing blank. A name that starts with four blanks is special too.
  char c[5] = {name[0], name[1], name[2], name[3], '\0'};
  if (std::strncmp(c, "PR1", 3) == 0 || std::strncmp(c, "pr1", 3) == 0) std::memcpy(c, "PRN ", 4);
  if (std::strncmp(c, "NUL", 3) == 0 || std::strncmp(c, "nul", 3) == 0) std::memcpy(c, "NUL ", 4);
  return std::strcmp(c, "PRN ") == 0 || std::strcmp(c, "LPT1") == 0 || std::strcmp(c, "NUL ") == 0 ||
         std::strcmp(c, "    ") == 0;
}

bool IOATTACH(int& append, int& w, int& kind, int& oldUnit, int& newUnit, int& prefixKind) {
  PRGETSTR(w - 1);
  if (PARSESTATE.STRLEN == 0) return false;
  char typed[STRBUFLEN];
  // The name is kept as typed, since IOADDPREFIX changes STRBUF and the special names must be
  // recognised without a prefix.
  std::memcpy(typed, STRBUF, STRBUFLEN);

  if (newUnit == oldUnit && lu::isOpen(newUnit)) {
    char full[256];
    lu::fullName(newUnit, full, 256);
    // The unit already writes to this file, so it stays open and its lines are kept without a
    // question.
    if (IOSAMEFILE(full, typed)) return true;
  }

  const bool special = IOISSPECIALNAME(typed);
  if (!special) IOADDPREFIX(prefixKind);
  char name[STRBUFLEN];
  std::memcpy(name, STRBUF, STRBUFLEN);
  const std::string path = platformName(trimmedName(name));
  const bool console = nv::isTrue(IOISCONNAME(name, 256));
  // The file to be written is the name as given (exact), never another
  // file whose name differs in letter case.
  const int connectedTo = console ? -1 : lu::unitOf(path.c_str(), static_cast<int>(path.size()), true);

  if (console) return true;
  if (connectedTo >= 0) {
    if (connectedTo == newUnit) {
      // The file is already open on the wanted unit. If the slot comes from another unit, only
      // that one has to be let go, unless another slot still uses it.
      if (oldUnit == newUnit) return true;
      if (nv::isTrue(IOUNITINUSE(kind, oldUnit)) || !lu::isOpen(oldUnit)) return false;
      if (!releaseOrClose(oldUnit)) {
        closingMessage32();
        return false;
      }
      return true;
    }
    // An ordinary file may be on one unit only, and the message names that unit; a device may be
    // opened on a second one.
    if (!special) {
      cannotAttach(name, connectedTo);
      return false;
    }
    if (unitBusy(kind, newUnit, false)) {
      cannotClose(newUnit);
      return false;
    }
    if (nv::isTrue(IOUNITINUSE(kind, oldUnit)) || !lu::isOpen(oldUnit)) return false;
    if (!releaseOrClose(oldUnit)) {
      closingMessage32();
      return false;
    }
    if (lu::openUnit(newUnit, path, LuStatus::OLD, LuForm::FORMATTED) != 0) {
      io::nameMessage("+++ERROR IN OPENING FILE ", name);
      return false;
    }
    return true;
  }

  if (unitBusy(kind, newUnit, false)) {
    cannotClose(newUnit);
    return false;
  }
  // Set when the file is absent or has just been deleted, and then the open uses REPLACE. A
  // device, or a file kept for appending, must exist and is opened as OLD.
  bool fresh = false;
  if (!special) {
    if (!lu::exists(path, true)) {
      fresh = true;
    } else if (!nv::isTrue(append)) {
      // The OVERWRITE switch stands for the answer yes; any other answer ends the command before a
      // unit has been closed.
      if (!nv::isTrue(SWITCHSET.OVERWRITE)) {
        io::messageSet(1, "FILE ALREADY EXISTS; DELETE ? PLEASE ANSWER YES OR NO");
        IOLINE(STREAM_MESSAGES, 1);
        if (!nv::isTrue(PRISYES())) return false;
      }
      if (!deleteFile(name)) return false;
      fresh = true;
    }
  }
  if (newUnit == oldUnit) {
    // The unit must be free before it is opened again, but a console unit is left out because it
    // is never closed as a file.
    if (lu::isOpen(newUnit) && !nv::isTrue(IOUNITISCON(newUnit)) && lu::closeUnit(newUnit, false) != 0) {
      io::nameMessage("+++ERROR IN CLOSING FILE: ", name);
      return false;
    }
  } else {
    if (nv::isTrue(IOUNITINUSE(kind, oldUnit)) || !lu::isOpen(oldUnit)) {
      io::nameMessage("+++ERROR IN CLOSING FILE: ", name);
      return false;
    }
    if (!releaseOrClose(oldUnit)) {
      closingMessage32();
      io::nameMessage("+++ERROR IN CLOSING FILE: ", name);
      return false;
    }
  }
  if (lu::openUnit(newUnit, path, fresh ? LuStatus::REPLACE : LuStatus::OLD, LuForm::FORMATTED) != 0) {
    io::nameMessage("+++ERROR IN OPENING FILE ", name);
    return false;
  }
  // The file is open by now, and appendTo connects it again so that writing starts at its end.
  // Devices have no old lines to follow.
  if (nv::isTrue(append) && !special) return appendTo(newUnit, name);
  return true;
}

}  // namespace nuvek
