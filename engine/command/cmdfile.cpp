// Command files on the INPUT stream.
#include "engine/command/cmdfile.h"

#include <cstring>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/console.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/lutable.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/command/units.h"

namespace nuvek {

NV_CONSTINIT SwitchState SWITCHSTATE;

namespace {

// Characters from..from+n-1 (1-based) of a 256-character name.
std::string part(const char* name, int from, int n) { return std::string(name + from - 1, n); }

void consoleName() {
  GETCONSOLENAME(STRBUF, STRBUFLEN);
  PARSESTATE.STRLEN = 7;
}

// "+++CANNOT CLOSE UNIT" for a unit that a given unit number would take from
// another stream or from the console.
void unitTaken(int unit) {
  io::messageSet(1, "+++CANNOT CLOSE UNIT " + fmt::iw(unit, 3) + " WHICH IS IN USE. PLEASE SPECIFY ALTERNATIVE+++");
  IOLINE(STREAM_ERROR, 2);
}

// Back on the console: undo a forced echo and switch MESSAGES on.
bool backOnConsole() {
  SwitchState& s = SWITCHSTATE;
  if (nv::isTrue(s.ECHOFORCED)) {
    if (nv::isTrue(IOUNITISCON(LUTABLE.LUECHO[0]))) IOCONRELEASE(LUTABLE.LUECHO[0]);
    else lu::closeUnit(LUTABLE.LUECHO[0], false);
    LUTABLE.ECHOON[0] = LFALSE;
    s.ECHOFORCED = LFALSE;
    LUTABLE.LUECHO[0] = s.SAVEDECHO;
  }
  LUTABLE.MESSAGESON = LTRUE;
  return nv::isTrue(s.ONESHOT);
}

// A file is INPUT: its lines are echoed to the console and the menus are
// silenced while MESSAGES goes to the console.
bool fileConnected() {
  SwitchState& s = SWITCHSTATE;
  if (!lu::isOpen(LUTABLE.LUECHO[0])) {
    s.SAVEDECHO = LUTABLE.LUECHO[0];
    LUTABLE.LUECHO[0] = LU_CONSOLE_OUT;
    int status = 0;
    IOCONUNIT(LU_CONSOLE_OUT, status);
    if (status == 0) LUTABLE.ECHOON[0] = LTRUE;
    s.ECHOFORCED = LTRUE;
  }
  if (nv::isTrue(IOUNITISCON(LUTABLE.LUMESSAGES))) LUTABLE.MESSAGESON = LFALSE;
  return nv::isTrue(s.ONESHOT);
}

// After a nesting failure every command file is given up.
bool unwind() {
  LuTable& t = LUTABLE;
  t.NESTLEVEL -= 1;
  while (t.NESTLEVEL >= 1) {
    const int u = t.NESTUNIT[t.NESTLEVEL - 1];
    if (nv::isTrue(IOUNITISCON(u))) IOCONRELEASE(u);
    else lu::closeUnit(u, false);
    t.NESTLEVEL -= 1;
  }
  t.NESTLEVEL = 1;
  t.LUINPUT = t.NESTUNIT[0];
  int status = 0;
  IOCONUNIT(t.LUINPUT, status);
  SWITCHSTATE.ONESHOT = LTRUE;
  backOnConsole();
  return true;
}

bool nestedConnection() {
  SwitchState& s = SWITCHSTATE;
  LuTable& t = LUTABLE;
  if (t.NESTLEVEL == 1) t.NESTUNIT[0] = s.OLDUNIT;
  t.NESTLEVEL += 1;
  if (t.NESTLEVEL > 5) {
    io::messageSet(1, "+++YOU HAVE REACHED THE MAX.LEVEL OF NESTING; NO FURTHER FILES READ+++");
    IOLINE(STREAM_ERROR, 1);
    return unwind();
  }
  const int unit = t.NESTUNIT[t.NESTLEVEL - 1];
  // The level's unit may have been given to an output stream; opening the
  // command file on it would send that stream's lines into the file.
  if (nv::isTrue(IOUNITISCON(unit)) || (unit != t.LUINPUT && nv::isTrue(IOUNITINUSE(1, unit)))) {
    unitTaken(unit);
    return unwind();
  }
  t.LUINPUT = unit;
  if (lu::openUnit(t.LUINPUT, s.PUSHNAME, 256, LuStatus::OLD, LuForm::FORMATTED) != 0) {
    io::nameMessage("+++ERROR IN OPENING FILE:", s.PUSHNAME);
    return unwind();
  }
  return fileConnected();
}

// True when the named file is read already: it is the INPUT file, or the
// file of a level that called it.
bool readAlready(const char* name) {
  const LuTable& t = LUTABLE;
  const int unit = lu::unitOf(name, 256);
  if (unit < 0) return false;
  if (unit == t.LUINPUT) return true;
  for (int level = 1; level < t.NESTLEVEL && level <= 5; ++level) {
    if (t.NESTUNIT[level - 1] == unit) return true;
  }
  return false;
}

// Pops one nesting level (NESTLEVEL above 1); true when the caller returns.
bool popLevel() {
  SwitchState& s = SWITCHSTATE;
  LuTable& t = LUTABLE;
  t.NESTLEVEL -= 1;
  t.LUINPUT = t.NESTUNIT[t.NESTLEVEL - 1];
  if (t.NESTLEVEL == 1 && nv::isTrue(IOUNITISCON(t.LUINPUT))) {
    IOCONRELEASE(t.LUINPUT);
    s.UNITGIVEN = LFALSE;
    s.OLDUNIT = s.NEWUNIT = t.LUINPUT;
    consoleName();
    s.CALLMODE = LFALSE;
    return IOCONNECTINPUT();
  }
  return false;
}

}  // namespace

void io::nameMessage(const char* text, const char* name) {
  if (PRLENTRIM(256, name) <= 45) {
    io::messageSet(1, std::string(text) + part(name, 1, 45) + "+++");
    IOLINE(STREAM_ERROR, 1);
    return;
  }
  io::messageSet(1, text);
  io::messageSet(2, part(name, 1, 70));
  io::messageSet(3, part(name, 71, 80));
  io::messageSet(4, part(name, 151, 80));
  io::messageSet(5, part(name, 231, 26) + "+++");
  IOLINE(STREAM_ERROR, 5);
}

bool IOCONNECTINPUT() {
  SwitchState& s = SWITCHSTATE;
  LuTable& t = LUTABLE;
  std::memcpy(s.PUSHNAME, STRBUF, 256);
  const bool console = nv::isTrue(IOISCONNAME(s.PUSHNAME, 256));
  if (console) {
    if (!nv::isTrue(s.UNITGIVEN) && s.NEWUNIT != LU_CONSOLE_IN) {
      s.UNITGIVEN = LTRUE;
      s.NEWUNIT = LU_CONSOLE_IN;
    }
    // The unit still chosen from an earlier command may have gone to an
    // output stream since; the console input unit serves instead.
    if (s.NEWUNIT != t.LUINPUT && nv::isTrue(IOUNITINUSE(1, s.NEWUNIT))) s.NEWUNIT = LU_CONSOLE_IN;
  } else {
    if (!(nv::isTrue(GULOADINGFILE()) && !nv::isTrue(s.CALLMODE))) IOADDPREFIX(PREFIX_INPUT);
    std::memcpy(s.PUSHNAME, STRBUF, 256);
    if (!lu::exists(s.PUSHNAME, 256)) {
      if (nv::isTrue(s.CALLMODE)) {
        io::messageSet(1, "+++FILE DOES NOT EXIST+++");
        IOLINE(STREAM_ERROR, 1);
      } else {
        static const char tail[] = "DOES NOT EXIST; PLEASE ISSUE INPUT COMMAND WITH NEW FILENAME";
        if (PRLENTRIM(256, s.PUSHNAME) <= 70) {
          io::messageSet(1, "FILE " + part(s.PUSHNAME, 1, 70));
          io::messageSet(2, tail);
          IOLINE(STREAM_MESSAGES, 2);
        } else {
          io::messageSet(1, "FILE " + part(s.PUSHNAME, 1, 70));
          io::messageSet(2, part(s.PUSHNAME, 71, 80));
          io::messageSet(3, part(s.PUSHNAME, 151, 80));
          io::messageSet(4, part(s.PUSHNAME, 231, 26));
          io::messageSet(5, tail);
          IOLINE(STREAM_MESSAGES, 5);
        }
      }
      return false;
    }
    // A file that replaces itself, or a file that called it, would be read
    // again from its first line, and again, for ever.
    if (!nv::isTrue(s.CALLMODE) && readAlready(s.PUSHNAME)) {
      io::nameMessage("+++FILE IS ALREADY INPUT: ", s.PUSHNAME);
      return false;
    }
    if (!nv::isTrue(s.UNITGIVEN) && t.LUINPUT == LU_CONSOLE_IN) {
      s.UNITGIVEN = LTRUE;
      s.NEWUNIT = LUDEFAULT[0];
    }
    // A unit given for a file that replaces the input must not be the
    // console's or another stream's: the file would receive their lines.
    if (nv::isTrue(s.UNITGIVEN) && !nv::isTrue(s.CALLMODE) && s.NEWUNIT != t.LUINPUT &&
        (nv::isTrue(IOUNITISCON(s.NEWUNIT)) || nv::isTrue(IOUNITINUSE(1, s.NEWUNIT)))) {
      unitTaken(s.NEWUNIT);
      return false;
    }
  }
  s.OLDUNIT = t.LUINPUT;
  if (nv::isTrue(s.UNITGIVEN)) t.LUINPUT = s.NEWUNIT;
  else s.NEWUNIT = t.LUINPUT;

  if (nv::isTrue(s.CALLMODE) && !console) return nestedConnection();

  if (lu::isOpen(s.OLDUNIT)) {
    if (nv::isTrue(IOUNITISCON(s.OLDUNIT))) {
      IOCONRELEASE(s.OLDUNIT);
    } else if (lu::closeUnit(s.OLDUNIT, false) != 0) {
      io::nameMessage("+++ERROR IN CLOSING FILE: ", s.PUSHNAME);
      return false;
    }
  }
  if (console) {
    int status = 0;
    IOCONUNIT(s.NEWUNIT, status);
    if (status != 0) {
      io::nameMessage("+++ERROR IN OPENING FILE:", s.PUSHNAME);
      return false;
    }
    return backOnConsole();
  }
  if (lu::openUnit(s.NEWUNIT, s.PUSHNAME, 256, LuStatus::OLD, LuForm::FORMATTED) != 0) {
    io::nameMessage("+++ERROR IN OPENING FILE:", s.PUSHNAME);
    return false;
  }
  return fileConnected();
}

void IOPUSHINPUT(const char* name) {
  if (!lu::exists(name, 256)) return;
  SwitchState& s = SWITCHSTATE;
  s.UNITGIVEN = LFALSE;
  s.OLDUNIT = s.NEWUNIT = LUTABLE.LUINPUT;
  std::memcpy(STRBUF, name, 256);
  PARSESTATE.STRLEN = PRLENTRIM(256, STRBUF);
  if (!IOCONNECTINPUT()) io::switchPrompt();
}

bool io::popStep() {
  SwitchState& s = SWITCHSTATE;
  LuTable& t = LUTABLE;
  consoleName();
  s.ONESHOT = LTRUE;
  if (t.NESTLEVEL <= 1) return IOCONNECTINPUT();
  if (lu::closeUnit(t.NESTUNIT[t.NESTLEVEL - 1], false) != 0) {
    io::nameMessage("+++ERROR IN CLOSING FILE: ", s.PUSHNAME);
    return false;
  }
  return popLevel();
}

void IOPOPINPUT() {
  if (!io::popStep()) io::switchPrompt();
}

void io::backInput() {
  SwitchState& s = SWITCHSTATE;
  LuTable& t = LUTABLE;
  if (t.NESTLEVEL > 1) {
    if (lu::closeUnit(t.NESTUNIT[t.NESTLEVEL - 1], false) != 0) {
      io::nameMessage("+++ERROR IN CLOSING FILE: ", s.PUSHNAME);
      return;
    }
    popLevel();
    return;
  }
  const int u = t.NESTUNIT[0];
  if (nv::isTrue(IOUNITISCON(u))) IOCONRELEASE(u);
  else lu::closeUnit(u, false);
  io::messageSet(1, "+++YOU ARE DOWN TO THE LOWEST LEVEL OF NESTING; NO ACTION TAKEN+++");
  IOLINE(STREAM_ERROR, 1);
  s.UNITGIVEN = LFALSE;
  s.OLDUNIT = s.NEWUNIT = t.LUINPUT;
  consoleName();
  s.CALLMODE = LFALSE;
  IOCONNECTINPUT();
}

}  // namespace nuvek
