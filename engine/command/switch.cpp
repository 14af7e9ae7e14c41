// The SWITCH command: redirecting input and output.
#include <cstring>
#include <string>

#include "engine/command/attach.h"
#include "engine/command/bridge.h"
#include "engine/command/cmdfile.h"
#include "engine/command/console.h"
#include "engine/command/files.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/lutable.h"
#include "engine/command/menu.h"
#include "engine/command/parse.h"
#include "engine/command/units.h"

namespace nuvek {

namespace {

constexpr char COMMANDS[] = "INPU MESS ERRO OUTP HELP LU LOG END PREF Y CALL BACK OVER RETU $";
constexpr char SECOND[] = "ECHO INPU OUTP READ SAVE HELP $";
constexpr char MODES[] = "ON OFF APP $";

enum Command { INPU = 1, MESS, ERRO, OUTP, HELP, LU, LOG, END, PREF, Y, CALL, BACK, OVER, RETU };
static_assert(menu::ends(COMMANDS, RETU, "RETU"));
enum Mode { ON = 1, OFF, APP };
static_assert(menu::ends(MODES, APP, "APP"));

const menu::Frame kFrame = {"switch#", "+++ILLEGAL COMMAND IN SWITCH+++", "+++ILLEGAL OR MISSING PARAMETERS IN SWITCH+++"};

// The pending command.
struct Pending {
  int command = 0;
  int second = 0;
  int mode = 0;
  int w = 3;  // word of the unit; the file name is word w-1
  bool echo = false;
  bool off = false;
  bool append = false;
};



using nv::flagged;

std::string part(const char* text, int from, int n) { return std::string(text + from - 1, n); }

// The first three characters of STRBUF name the null device.
bool nulName() { return std::strncmp(STRBUF, "NUL", 3) == 0 || std::strncmp(STRBUF, "nul", 3) == 0; }

// The name of a command file: the file the shell is loading, or word w-1.
void inputFileName(int w) {
  if (nv::isTrue(GULOADINGFILE()) && !nv::isTrue(SWITCHSTATE.CALLMODE)) GULOADINGNAME();
  else PRGETSTR(w - 1);
}

// The unit of word w, when the word is there. False when the command is to
// be given up (a reserved unit, or a word that is no unit number).
bool readUnit(int w) {
  SwitchState& s = SWITCHSTATE;
  if (!pr::wordExists(w)) {
    s.UNITGIVEN = LFALSE;
    return true;
  }
  const int unit = PRGETINT(w);
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return false;
  if (unit < 0) {
    // Unit numbers are not negative.
    PARSESTATE.ILLEGAL = LTRUE;
    return false;
  }
  const LuTable& t = LUTABLE;
  bool reserved = false;
  for (int r : t.LURESERVED) reserved = reserved || unit == r;
  for (int r : t.LUTEMP) reserved = reserved || unit == r;
  if (reserved) {
    std::string line = "+++LOGICAL UNITS ";
    for (int i = 0; i < 3; ++i) line += fmt::iw(t.LURESERVED[i], 3) + ",";
    for (int i = 0; i < 5; ++i) line += fmt::iw(t.LUTEMP[i], 3) + (i < 4 ? "," : "");
    io::messageSet(1, line);
    io::messageSet(2, "ARE RESERVED, PLEASE ENTER ALTERNATIVE+++");
    IOLINE(STREAM_ERROR, 2);
    return false;
  }
  s.UNITGIVEN = LTRUE;
  s.NEWUNIT = unit;
  return true;
}

// The unit choice of a slot before a file is attached to it.
void chooseUnit(int& slot, int kind, bool withSelect) {
  SwitchState& s = SWITCHSTATE;
  if (withSelect) IOSELUNIT(s.UNITGIVEN, s.OLDUNIT, s.NEWUNIT, slot);
  IOCONNAMEUNIT(STRBUF, s.UNITGIVEN, s.NEWUNIT, STRBUFLEN);
  IOSELUNITDEF(s.UNITGIVEN, kind, s.OLDUNIT, s.NEWUNIT, slot);
}

bool attach(bool append, int w, int kind, int prefixKind) {
  SwitchState& s = SWITCHSTATE;
  int a = LOGICAL(append);
  return IOATTACH(a, w, kind, s.OLDUNIT, s.NEWUNIT, prefixKind);
}

// Releases a console unit or closes a file unit that no other slot uses.
void letGo(int kind, int unit) {
  if (nv::isTrue(IOUNITINUSE(kind, unit))) return;
  if (nv::isTrue(IOUNITISCON(unit))) {
    IOCONRELEASE(unit);
  } else if (lu::isOpen(unit) && lu::closeUnit(unit, false) != 0) {
    io::nameMessage("+++ERROR IN CLOSING FILE: ", SWITCHSTATE.PUSHNAME);
  }
}

// MESSAGES, ERROR, OUTPUT: slot, kind and on-flag of each stream.
struct Stream {
  int* slot;
  int kind;
  int* on;
};

Stream streamOf(int command) {
  LuTable& t = LUTABLE;
  switch (command) {
    case MESS: return {&t.LUMESSAGES, KIND_MESSAGES, &t.MESSAGESON};
    case ERRO: return {&t.LUERROR, KIND_ERROR, &t.ERRORON};
    default: return {&t.LUOUTPUT, KIND_OUTPUT, &t.OUTPUTON};
  }
}

void streamCommand(int command) {
  const Stream st = streamOf(command);
  PRGETSTR(2);
  if (nulName()) {
    *st.on = LFALSE;
    return;
  }
  *st.on = LTRUE;
  const int save = *st.slot;
  chooseUnit(*st.slot, st.kind, true);
  if (!attach(false, 3, st.kind, PREFIX_OUTPUT)) *st.slot = save;
}

void echoCommand(const Pending& p) {
  LuTable& t = LUTABLE;
  SwitchState& s = SWITCHSTATE;
  const int i = p.command - 1;  // 0 INPUT, 1 MESSAGES, 2 ERROR, 3 OUTPUT
  const int kind = LUDEFAULT[4 + i];
  const bool input = i == 0;
  int* on = input ? nullptr : streamOf(p.command).on;
  if (!p.off && !input) {
    PRGETSTR(4);
    if (nulName()) {
      *on = LFALSE;
      return;
    }
    *on = LTRUE;
  }
  const int save = t.LUECHO[i];
  t.ECHOON[i] = LFALSE;
  if (p.off) {
    if (!input) IOSELUNIT(s.UNITGIVEN, s.OLDUNIT, s.NEWUNIT, t.LUECHO[i]);
    int k = kind;
    IOSELUNITDEF(s.UNITGIVEN, k, s.OLDUNIT, s.NEWUNIT, t.LUECHO[i]);
    letGo(kind, s.OLDUNIT);
    return;
  }
  if (input) PRGETSTR(4);
  chooseUnit(t.LUECHO[i], kind, !input);
  if (attach(p.append, 5, kind, input ? PREFIX_INPUT : PREFIX_OUTPUT)) t.ECHOON[i] = LTRUE;
  else t.LUECHO[i] = save;
}

void logCommand() {
  LuTable& t = LUTABLE;
  SwitchState& s = SWITCHSTATE;
  int mode = 0;
  PRKEYWORD(MODES, 2, mode);
  if (flagged() || nv::isTrue(PARSESTATE.BLANK)) return;
  if (mode == ON) t.LOGON = LTRUE;
  else if (mode == OFF) t.LOGON = LFALSE;
  const bool named = pr::wordExists(3);
  if (!named) {
    std::memset(s.LOGNAME, ' ', sizeof s.LOGNAME);
    std::memcpy(s.LOGNAME, "log.txt", 7);
  }
  if (!readUnit(4)) return;
  if (nv::isTrue(t.LOGON)) {
    const int save = t.LULOG;
    t.LOGON = LFALSE;
    IOSELUNIT(s.UNITGIVEN, s.OLDUNIT, s.NEWUNIT, t.LULOG);
    if (!named) {
      // Every LOG ON without a name starts an empty "log.txt". The unit must
      // not be one that another stream or the console uses.
      if (nv::isTrue(IOUNITISCON(s.NEWUNIT)) || nv::isTrue(IOUNITINUSE(KIND_LOG, s.NEWUNIT))) {
        io::messageSet(
            1, "+++CANNOT CLOSE UNIT " + fmt::iw(s.NEWUNIT, 3) + " WHICH IS IN USE. PLEASE SPECIFY ALTERNATIVE+++");
        IOLINE(STREAM_ERROR, 2);
        t.LULOG = save;
      } else {
        int type = FILE_FORMATTED;
        int status = 0;
        IODELFILE(type, s.NEWUNIT, s.LOGNAME, status);
        if (status == 0 && lu::openUnit(s.NEWUNIT, s.LOGNAME, STRBUFLEN, LuStatus::REPLACE, LuForm::FORMATTED) == 0) {
          t.LOGON = LTRUE;
        }
      }
    } else if (attach(false, 4, KIND_LOG, PREFIX_OUTPUT)) {
      t.LOGON = LTRUE;
    } else {
      t.LULOG = save;
    }
  }
  if (!nv::isTrue(t.LOGON)) letGo(KIND_LOG, t.LULOG);
}

void prefixCommand() {
  SwitchSet& set = SWITCHSET;
  static const char* const labels[5] = {"INPUT  PREFIX: ", "OUTPUT PREFIX: ", "READ   PREFIX: ", "SAVE   PREFIX: ",
                                        "HELP   PREFIX: "};
  if (!pr::wordExists(2)) {
    bool shortAll = true;
    for (int k = 0; k < 5; ++k) shortAll = shortAll && PRLENTRIM(256, set.PREFIX[k]) <= 55;
    if (shortAll) {
      for (int k = 0; k < 5; ++k) io::messageSet(k + 1, labels[k] + part(set.PREFIX[k], 1, 55));
      IOLINE(STREAM_MESSAGES, 5);
      return;
    }
    for (int k = 0; k < 5; ++k) {
      io::messageSet(1, labels[k]);
      io::messageSet(2, part(set.PREFIX[k], 1, 70));
      io::messageSet(3, part(set.PREFIX[k], 71, 80));
      io::messageSet(4, part(set.PREFIX[k], 151, 80));
      io::messageSet(5, part(set.PREFIX[k], 231, 26));
      IOLINE(STREAM_MESSAGES, 5);
    }
    return;
  }
  int second = 0;
  PRKEYWORD(SECOND, 2, second);
  if (flagged()) return;
  if (second == 1) {
    PARSESTATE.MISSING = LTRUE;
    return;
  }
  const int k = second - 1;
  std::memset(set.PREFIX[k - 1], ' ', 256);
  set.PREFIXLEN[k - 1] = 0;
  if (!pr::wordExists(3)) return;
  PRGETSTR(3);
  std::memcpy(set.PREFIX[k - 1], STRBUF, 256);
  set.PREFIXLEN[k - 1] = PARSESTATE.STRLEN;
}

// One line of the unit listing: the label, the unit and its file.
void unitLine(const char* label, int unit) {
  char full[256];
  lu::fullName(unit, full, 256);
  const std::string head = label + fmt::iw(unit, 4);
  if (PRLENTRIM(256, full) <= 32) {
    io::message(STREAM_MESSAGES, head + " FILE= " + part(full, 1, 32));
    return;
  }
  io::messageSet(1, head);
  io::messageSet(2, " FILE= " + part(full, 1, 70));
  io::messageSet(3, part(full, 71, 80));
  io::messageSet(4, part(full, 151, 80));
  io::messageSet(5, part(full, 231, 26));
  IOLINE(STREAM_MESSAGES, 5);
}

void unitListing() {
  const LuTable& t = LUTABLE;
  unitLine("INPUT             ON LU ", t.LUINPUT);
  unitLine("MESSAGES          ON LU ", t.LUMESSAGES);
  unitLine("ERROR MESS.       ON LU ", t.LUERROR);
  unitLine("OUTPUT            ON LU ", t.LUOUTPUT);
  static const char* const onLabels[5] = {"INPUT ECHO        ON LU ", "MESSAGE ECHO      ON LU ",
                                          "ERROR ECHO        ON LU ", "OUTPUT ECHO       ON LU ",
                                          "LOGGING           ON LU "};
  static const char* const offLabels[5] = {"INPUT ECHO DEFAULT   LU ", "MESSAGE ECHO DEFAULT LU ",
                                           "ERROR ECHO DEFAULT   LU ", "OUTPUT ECHO DEFAULT  LU ",
                                           "LOGGING DEFAULT      LU "};
  for (int k = 0; k < 5; ++k) {
    const int unit = k < 4 ? t.LUECHO[k] : t.LULOG;
    const bool on = nv::isTrue(k < 4 ? t.ECHOON[k] : t.LOGON);
    if (on) unitLine(onLabels[k], unit);
    else io::message(STREAM_MESSAGES, offLabels[k] + fmt::iw(unit, 4));
  }
  for (int j = 0; j < 5; ++j) {
    if (nv::isTrue(t.TEMPINUSE[j])) io::message(STREAM_MESSAGES, "LU FOR TEMPORARY USE   " + fmt::iw(t.LUTEMP[j], 4));
  }
}

// Reads the word after the command and the unit; false when the command is
// given up (the prompt reports the flags).
bool readCommand(Pending& p) {
  int second = 0;
  PRKEYWORD(SECOND, 2, second);
  if (!flagged() && !nv::isTrue(PARSESTATE.BLANK)) {
    p.second = second;
    PRKEYWORD(MODES, 3, p.mode);
    p.w = 5;
    if (flagged() || nv::isTrue(PARSESTATE.BLANK)) return false;
    p.echo = true;
    p.off = p.mode == OFF;
    p.append = p.mode == APP;
  } else {
    pr::clearFlags();
    PARSESTATE.BLANK = LFALSE;
  }
  if (!readUnit(p.w)) return false;
  return !flagged();
}

// Runs one command; true when the menu ends.
bool runCommand(Pending& p) {
  SwitchState& s = SWITCHSTATE;
  if (p.command != PREF && p.command != LU && p.command != LOG && !readCommand(p)) return false;
  switch (p.command) {
    case INPU:
      if (p.echo) {
        echoCommand(p);
        return false;
      }
      inputFileName(p.w);
      if (flagged()) return false;
      IOCONNECTINPUT();
      return false;
    case MESS:
    case ERRO:
    case OUTP:
      if (p.echo) echoCommand(p);
      else streamCommand(p.command);
      return false;
    case HELP:
      nv::showHelp("Switch.hlp");
      return false;
    case LU: unitListing(); return false;
    case LOG: logCommand(); return false;
    case END: return io::popStep();
    case PREF: prefixCommand(); return false;
    case Y: return false;
    case CALL:
      s.CALLMODE = LTRUE;
      s.ONESHOT = LTRUE;
      inputFileName(p.w);
      if (flagged()) return false;
      return IOCONNECTINPUT();
    case BACK: io::backInput(); return false;
    case OVER: {
      int mode = 0;
      PRKEYWORD(MODES, 2, mode);
      if (flagged() || nv::isTrue(PARSESTATE.BLANK)) return false;
      if (mode == ON) SWITCHSET.OVERWRITE = LTRUE;
      else if (mode == OFF) SWITCHSET.OVERWRITE = LFALSE;
      else PARSESTATE.ILLEGAL = LTRUE;
      return false;
    }
    default: return true;  // RETU
  }
}

// The banner of the SWITCH menu.
void banner() {
  std::string first = "\\\\\\  ROUTINE SWITCH";
  first.resize(69, ' ');
  io::messageSet(1, first + "///");
  io::messageSet(2, "<INPUT/OUTPUT/MESSAGES/ERROR>(FN)[LU]");
  io::messageSet(3, "<INPUT/OUTPUT/MESSAGES/ERROR ECHO ON/OFF/APPEND>(FN)[LU]");
  io::messageSet(4, "<LOG>(<ON>/<OFF>,FN)[LU]<LU><HELP><RETURN><END>");
  io::messageSet(5, "<OVERWRITEFILES>(<ON>/<OFF>)<CALL>(FILENAME)<BACK>");
  io::messageSet(6, "<PREFIX>[<INPUT>/<OUTPUT>/<READ>/<SAVE>/<HELP>][PREFIX]");
  IOLINE(STREAM_MESSAGES, 6);
}

}  // namespace

void io::switchPrompt() {
  SwitchState& s = SWITCHSTATE;
  const auto start = [&s] {
    s.CALLMODE = LFALSE;
    s.ONESHOT = LFALSE;
    banner();
  };
  // The line as it was typed, before the tokenizer packs its words.
  char raw[CMDLEN];
  const auto keepRaw = [&raw] {
    std::memcpy(raw, CMDLINE, CMDLEN);
    return true;
  };
  for (menu::Loop loop(kFrame);;) {
    loop.read(start, keepRaw);
    Pending p;
    if (!menu::match(COMMANDS, p.command)) continue;
    if (runCommand(p)) {
      // A reader that met the end of a command file receives the line that
      // ended the menu.
      std::memcpy(CMDLINE, raw, CMDLEN);
      return;
    }
  }
}

void SWITCH() {
  SwitchState& s = SWITCHSTATE;
  if (!pr::wordExists(2)) {
    pr::clearFlags();
    io::switchPrompt();
    return;
  }
  // The short form: SWIT and a file name connect that file at once.
  s.ONESHOT = LTRUE;
  s.UNITGIVEN = LFALSE;
  inputFileName(3);
  if (!flagged() && IOCONNECTINPUT()) return;
  io::switchPrompt();
}

}  // namespace nuvek
