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
#include "engine/command/units.h"

SwitchState SWITCHSTATE = {};

namespace {

std::string nameOf(const char* text) { return std::string(text, PRLENTRIM(256, text)); }

// "+++ERROR IN CLOSING FILE: " / "+++ERROR IN OPENING FILE:" with a name.
void nameMessage(const char* text, const char* name) {
  const std::string n = nameOf(name);
  if (n.size() <= 45) {
    MSGSET(1, std::string(text) + FMTA(n, 45) + "+++");
    IOLINE(STREAM_ERROR, 1);
    return;
  }
  const std::string full = std::string(name, 256);
  MSGSET(1, text);
  MSGSET(2, full.substr(0, 70));
  MSGSET(3, full.substr(70, 80));
  MSGSET(4, full.substr(150, 80));
  MSGSET(5, full.substr(230, 26) + "+++");
  IOLINE(STREAM_ERROR, 5);
}

void consoleName() {
  GETCONSOLENAME(STRBUF, STRBUFLEN);
  PARSESTATE.STRLEN = 7;
}

// Back on the console: undo a forced echo and switch MESSAGES on.
bool backOnConsole() {
  SwitchState& s = SWITCHSTATE;
  if (LTEST(s.ECHOFORCED)) {
    if (LTEST(IOUNITISCON(LUTABLE.LUECHO[0]))) IOCONRELEASE(LUTABLE.LUECHO[0]);
    else LUCLOSE(LUTABLE.LUECHO[0], false);
    LUTABLE.ECHOON[0] = LFALSE;
    s.ECHOFORCED = LFALSE;
    LUTABLE.LUECHO[0] = s.SAVEDECHO;
  }
  LUTABLE.MESSAGESON = LTRUE;
  return LTEST(s.ONESHOT);
}

// A file is INPUT: its lines are echoed to the console and the menus are
// silenced while MESSAGES goes to the console.
bool fileConnected() {
  SwitchState& s = SWITCHSTATE;
  if (!LUISOPEN(LUTABLE.LUECHO[0])) {
    s.SAVEDECHO = LUTABLE.LUECHO[0];
    LUTABLE.LUECHO[0] = LU_CONSOLE_OUT;
    int status = 0;
    IOCONUNIT(LU_CONSOLE_OUT, status);
    if (status == 0) LUTABLE.ECHOON[0] = LTRUE;
    s.ECHOFORCED = LTRUE;
  }
  if (LTEST(IOUNITISCON(LUTABLE.LUMESSAGES))) LUTABLE.MESSAGESON = LFALSE;
  return LTEST(s.ONESHOT);
}

// After a nesting failure every command file is given up.
bool unwind() {
  LuTable& t = LUTABLE;
  t.NESTLEVEL -= 1;
  while (t.NESTLEVEL >= 1) {
    const int u = t.NESTUNIT[t.NESTLEVEL - 1];
    if (LTEST(IOUNITISCON(u))) IOCONRELEASE(u);
    else LUCLOSE(u, false);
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
    MSGSET(1, "+++YOU HAVE REACHED THE MAX.LEVEL OF NESTING; NO FURTHER FILES READ+++");
    IOLINE(STREAM_ERROR, 1);
    return unwind();
  }
  t.LUINPUT = t.NESTUNIT[t.NESTLEVEL - 1];
  if (LUOPEN(t.LUINPUT, s.PUSHNAME, 256, LuStatus::OLD, LuForm::FORMATTED) != 0) {
    nameMessage("+++ERROR IN OPENING FILE:", s.PUSHNAME);
    return unwind();
  }
  return fileConnected();
}

}  // namespace

bool IOCONNECTINPUT() {
  SwitchState& s = SWITCHSTATE;
  LuTable& t = LUTABLE;
  std::memcpy(s.PUSHNAME, STRBUF, 256);
  const bool console = LTEST(IOISCONNAME(s.PUSHNAME, 256));
  if (console) {
    if (!LTEST(s.UNITGIVEN) && s.NEWUNIT != LU_CONSOLE_IN) {
      s.UNITGIVEN = LTRUE;
      s.NEWUNIT = LU_CONSOLE_IN;
    }
  } else {
    if (!(LTEST(GULOADINGFILE()) && !LTEST(s.CALLMODE))) IOADDPREFIX(PREFIX_INPUT);
    std::memcpy(s.PUSHNAME, STRBUF, 256);
    const bool found = LUEXISTS(s.PUSHNAME, 256);
    if (!found) {
      if (LTEST(s.CALLMODE)) {
        MSGSET(1, "+++FILE DOES NOT EXIST+++");
        IOLINE(STREAM_ERROR, 1);
      } else {
        const std::string n = nameOf(s.PUSHNAME);
        const char* tail = "DOES NOT EXIST; PLEASE ISSUE INPUT COMMAND WITH NEW FILENAME";
        if (n.size() <= 70) {
          MSGSET(1, "FILE " + FMTA(n, 70));
          MSGSET(2, tail);
          IOLINE(STREAM_MESSAGES, 2);
        } else {
          const std::string full(s.PUSHNAME, 256);
          MSGSET(1, "FILE " + full.substr(0, 70));
          MSGSET(2, full.substr(70, 80));
          MSGSET(3, full.substr(150, 80));
          MSGSET(4, full.substr(230, 26));
          MSGSET(5, tail);
          IOLINE(STREAM_MESSAGES, 5);
        }
      }
      return false;
    }
    if (!LTEST(s.UNITGIVEN) && t.LUINPUT == LU_CONSOLE_IN) {
      s.UNITGIVEN = LTRUE;
      s.NEWUNIT = LUDEFAULT[0];
    }
  }
  s.OLDUNIT = t.LUINPUT;
  if (LTEST(s.UNITGIVEN)) t.LUINPUT = s.NEWUNIT;
  else s.NEWUNIT = t.LUINPUT;

  if (LTEST(s.CALLMODE) && !console) return nestedConnection();

  if (LUISOPEN(s.OLDUNIT)) {
    if (LTEST(IOUNITISCON(s.OLDUNIT))) {
      IOCONRELEASE(s.OLDUNIT);
    } else if (LUCLOSE(s.OLDUNIT, false) != 0) {
      nameMessage("+++ERROR IN CLOSING FILE: ", s.PUSHNAME);
      return false;
    }
  }
  if (console) {
    int status = 0;
    IOCONUNIT(s.NEWUNIT, status);
    if (status != 0) {
      nameMessage("+++ERROR IN OPENING FILE:", s.PUSHNAME);
      return false;
    }
    return backOnConsole();
  }
  if (LUOPEN(s.NEWUNIT, s.PUSHNAME, 256, LuStatus::OLD, LuForm::FORMATTED) != 0) {
    nameMessage("+++ERROR IN OPENING FILE:", s.PUSHNAME);
    return false;
  }
  return fileConnected();
}

void IOPUSHINPUT(const char* name) {
  if (!LUEXISTS(name, 256)) return;
  SwitchState& s = SWITCHSTATE;
  s.UNITGIVEN = LFALSE;
  s.OLDUNIT = s.NEWUNIT = LUTABLE.LUINPUT;
  std::memcpy(STRBUF, name, 256);
  PARSESTATE.STRLEN = PRLENTRIM(256, STRBUF);
  if (!IOCONNECTINPUT()) SWITCHPROMPT();
}

namespace {

// Pops one nesting level; true when input came back to the console at level 1.
bool popLevel(bool& prompt) {
  SwitchState& s = SWITCHSTATE;
  LuTable& t = LUTABLE;
  prompt = false;
  t.NESTLEVEL -= 1;
  t.LUINPUT = t.NESTUNIT[t.NESTLEVEL - 1];
  if (t.NESTLEVEL == 1 && LTEST(IOUNITISCON(t.LUINPUT))) {
    IOCONRELEASE(t.LUINPUT);
    s.UNITGIVEN = LFALSE;
    s.OLDUNIT = s.NEWUNIT = t.LUINPUT;
    consoleName();
    s.CALLMODE = LFALSE;
    prompt = !IOCONNECTINPUT();
    return true;
  }
  prompt = true;
  return false;
}

}  // namespace

void IOPOPINPUT() {
  SwitchState& s = SWITCHSTATE;
  LuTable& t = LUTABLE;
  consoleName();
  s.ONESHOT = LTRUE;
  if (t.NESTLEVEL <= 1) {
    if (!IOCONNECTINPUT()) SWITCHPROMPT();
    return;
  }
  if (LUCLOSE(t.NESTUNIT[t.NESTLEVEL - 1], false) != 0) {
    nameMessage("+++ERROR IN CLOSING FILE: ", s.PUSHNAME);
    SWITCHPROMPT();
    return;
  }
  bool prompt = false;
  popLevel(prompt);
  if (prompt) SWITCHPROMPT();
}

void IOBACKINPUT() {
  SwitchState& s = SWITCHSTATE;
  LuTable& t = LUTABLE;
  if (t.NESTLEVEL > 1) {
    bool prompt = false;
    LUCLOSE(t.NESTUNIT[t.NESTLEVEL - 1], false);
    popLevel(prompt);
    return;
  }
  const int u = t.NESTUNIT[0];
  if (LTEST(IOUNITISCON(u))) IOCONRELEASE(u);
  else LUCLOSE(u, false);
  MSGSET(1, "+++YOU ARE DOWN TO THE LOWEST LEVEL OF NESTING; NO ACTION TAKEN+++");
  IOLINE(STREAM_ERROR, 1);
  s.UNITGIVEN = LFALSE;
  s.OLDUNIT = s.NEWUNIT = t.LUINPUT;
  consoleName();
  s.CALLMODE = LFALSE;
  IOCONNECTINPUT();
}
