// Files on logical units.
#include "engine/command/files.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/cmdfile.h"
#include "engine/command/console.h"
#include "engine/command/lineio.h"
#include "engine/command/lutable.h"
#include "engine/command/parse.h"
#include "engine/command/units.h"

namespace nuvek {

namespace {


// Characters from..from+n-1 (1-based) of the 256-character name.
std::string part(const char* name, int from, int n) { return std::string(name + from - 1, n); }

int trimmed(const char* name) { return PRLENTRIM(STRBUFLEN, name); }

LuForm formOf(int type) { return type == FILE_UNFORMATTED ? LuForm::UNFORMATTED : LuForm::FORMATTED; }

bool supported(int type) { return type == FILE_UNFORMATTED || type == FILE_FORMATTED; }

enum class Prompt { CREATE, OPEN };

// The prompt loop: true with a name in STRBUF, false when the user aborted
// (status -10).
bool askName(Prompt which, int& status) {
  status = 0;
  PARSESTATE.MISSING = LFALSE;
  PARSESTATE.ILLEGAL = LFALSE;
  for (;;) {
    if (nv::isTrue(PARSESTATE.MISSING) || nv::isTrue(PARSESTATE.ILLEGAL)) {
      io::message(STREAM_ERROR, which == Prompt::CREATE ? "+++ ILLEGAL OR MISSING PARAMETERS IN CRFILE +++"
                                                    : "+++ ILLEGAL OR MISSING PARAMETERS IN OPFILU +++");
    }
    PARSESTATE.MISSING = LFALSE;
    PARSESTATE.ILLEGAL = LFALSE;
    io::message(STREAM_MESSAGES,
                which == Prompt::CREATE ? "<FILENAME><R>{to abort}" : "PLEASE ENTER FILENAME; <R> TO ABORT");
    IOLINE(STREAM_INPUT, 1);
    PRTOKEN();
    // A program that is closing, or the answer STOP, aborts as R does.
    if (pr::leaving()) {
      PARSESTATE.MISSING = LFALSE;
      PARSESTATE.ILLEGAL = LFALSE;
      status = -10;
      return false;
    }
    PRGETSTR(1);
    const int n = PARSESTATE.STRLEN;
    char u[3] = {' ', ' ', ' '};
    for (int i = 0; i < n && i < 3; ++i) PRTOUPPER(u[i], STRBUF[i]);
    if ((n == 1 && u[0] == 'R') || (n == 3 && u[0] == 'R' && u[1] == 'E' && u[2] == 'T')) {
      PARSESTATE.MISSING = LFALSE;
      PARSESTATE.ILLEGAL = LFALSE;
      status = -10;
      return false;
    }
    if (which == Prompt::CREATE && pr::wordExists(2)) PRGETINT(2);
    if (!nv::isTrue(PARSESTATE.MISSING) && !nv::isTrue(PARSESTATE.ILLEGAL)) return true;
  }
}

// The name of STRBUF replaces an existing file: the old file is deleted and
// the unit opened on a new, empty one. A device is not deleted but written
// in place (see lu::closeUnit).
void replaceFile(int unit, int type, int& status) {
  status = 0;
  if (lu::openUnit(unit, STRBUF, STRBUFLEN, LuStatus::UNKNOWN, formOf(type)) == 0) {
    status = lu::closeUnit(unit, true);
  } else {
    io::message(STREAM_ERROR, "+++ERROR OCCURRED IN DELETING FILE; POSSIBLE ERROR IN PATH+++");
    status = 2;
  }
  if (lu::openUnit(unit, STRBUF, STRBUFLEN, LuStatus::REPLACE, formOf(type)) != 0) {
    io::message(STREAM_ERROR, "+++ ERROR DETECTED WHILE ALLOCATING FILE. PLEASE REMEDY +++");
    status = 1;
  }
}

// A routine given a type it does not support reports it and fails.
bool typeRefused(int type, const char* text, int& status) {
  if (supported(type)) return false;
  io::message(STREAM_ERROR, text);
  status = 1;
  return true;
}

}  // namespace

void CRFILEP(int& unit, int& type, int& status, int& prefixKind) {
  status = 0;
  if (typeRefused(type, "+++ TYPE NOT SUPPORTED FOR CREATING A FILE +++", status)) return;
  for (;;) {
    if (!askName(Prompt::CREATE, status)) return;
    IOADDPREFIX(prefixKind);
    // The file to be created is the name as given: a file whose name differs
    // only in letter case is another file and is left alone.
    if (!lu::exists(STRBUF, STRBUFLEN, true)) {
      if (lu::openUnit(unit, STRBUF, STRBUFLEN, LuStatus::NEW, formOf(type)) != 0) {
        io::message(STREAM_ERROR, "+++ ERROR DETECTED WHILE ALLOCATING FILE. PLEASE REMEDY +++");
        status = 1;
      }
      return;
    }
    if (!nv::isTrue(SWITCHSET.OVERWRITE)) {
      static const char tail[] = "DELETE? PLEASE ANSWER YES OR PRESS ENTER FOR NO";
      if (trimmed(STRBUF) <= 70) {
        io::messageSet(1, "FILE " + part(STRBUF, 1, 70));
        io::messageSet(2, std::string("ALREADY EXISTS; ") + tail);
        IOLINE(STREAM_MESSAGES, 2);
      } else {
        io::messageSet(1, "FILE " + part(STRBUF, 1, 70));
        io::messageSet(2, part(STRBUF, 71, 80));
        io::messageSet(3, part(STRBUF, 151, 80));
        io::messageSet(4, part(STRBUF, 231, 26) + "ALREADY EXISTS;");
        io::messageSet(5, tail);
        IOLINE(STREAM_MESSAGES, 5);
      }
      if (!nv::isTrue(PRISYES())) continue;
    }
    replaceFile(unit, type, status);
    return;
  }
}

void CRFILEUP(int& unit, int& type, int& status, int& prefixKind) {
  status = 0;
  if (typeRefused(type, "+++ TYPE NOT SUPPORTED FOR CREATING A FILE +++", status)) return;
  const bool console = nv::isTrue(IOISCONNAME(STRBUF, STRBUFLEN));
  IOADDPREFIX(prefixKind);
  if (type == FILE_FORMATTED && console) {
    int st = 0;
    IOCONUNIT(unit, st);
    if (st != 0) {
      io::message(STREAM_ERROR, "+++ ERROR DETECTED WHILE ALLOCATING FILE. PLEASE REMEDY +++");
      status = 1;
    }
    return;
  }
  replaceFile(unit, type, status);
}

void OPFILUP(int& unit, int& type, int& status, int& prefixKind) {
  status = 0;
  if (!supported(type)) {
    io::messageSet(1, "+++ FILE TYPE NOT SUPPORTED FOR OPENING FILE +++");
    IOLINE(STREAM_ERROR, 2);
    status = 1;
    return;
  }
  for (;;) {
    if (!askName(Prompt::OPEN, status)) return;
    if (type == FILE_UNFORMATTED && nv::isTrue(IOISCONNAME(STRBUF, STRBUFLEN))) {
      int st = 0;
      IOCONUNIT(unit, st);
      if (st == 0) return;
    } else {
      IOADDPREFIX(prefixKind);
      if (lu::openUnit(unit, STRBUF, STRBUFLEN, LuStatus::OLD, formOf(type)) == 0) return;
    }
    static const char tail[] = "DOES NOT EXIST; PLEASE ENTER NEW NAME";
    if (trimmed(STRBUF) <= 70) {
      io::messageSet(1, "FILE " + part(STRBUF, 1, 70));
      io::messageSet(2, tail);
      IOLINE(STREAM_ERROR, 2);
    } else {
      io::messageSet(1, "FILE " + part(STRBUF, 1, 70));
      io::messageSet(2, part(STRBUF, 71, 80));
      io::messageSet(3, part(STRBUF, 151, 80));
      io::messageSet(4, part(STRBUF, 231, 26) + tail);
      IOLINE(STREAM_MESSAGES, 4);
    }
  }
}

void IODELFILE(int& type, int& unit, const char* name, int& status) {
  if (!supported(type)) {
    status = 3;
    return;
  }
  if (lu::openUnit(unit, name, STRBUFLEN, LuStatus::UNKNOWN, formOf(type)) == 0) {
    status = lu::closeUnit(unit, true);
  } else {
    io::message(STREAM_ERROR, "+++ERROR OCCURRED IN DELETING FILE; POSSIBLE ERROR IN PATH+++");
    status = 2;
  }
}

int IOGETTMPLU(int&, int& status) {
  LuTable& t = LUTABLE;
  status = 0;
  if (t.TMPCOUNT >= 5) {
    io::message(STREAM_ERROR, "+++TOO MANY TEMPORARY LOGICAL UNITS OPENED+++");
    status = -10;
    return 0;
  }
  t.TMPCOUNT += 1;
  for (int j = 0; j < t.TMPCOUNT; ++j) {
    if (!nv::isTrue(t.TEMPINUSE[j])) {
      t.TEMPINUSE[j] = LTRUE;
      return t.LUTEMP[j];
    }
  }
  static const char text[] = "+++ERROR IN CREATING TEMPORARY UNIT+++";
  io::message(STREAM_ERROR, text);
  GUFATAL(text);
}

void IOFREETMPLU(int& unit, int& mode, int& status) {
  LuTable& t = LUTABLE;
  int slot = -1;
  for (int j = 0; j < 5; ++j) {
    if (t.LUTEMP[j] == unit) {
      slot = j;
      break;
    }
  }
  // A unit that is no temporary unit, or one given back already, changes
  // nothing: a second release must not lower the count again.
  if (slot < 0 || !nv::isTrue(t.TEMPINUSE[slot])) {
    status = -1;
    return;
  }
  t.TEMPINUSE[slot] = LFALSE;
  t.TMPCOUNT -= 1;
  status = 0;
  // A file that could not be written whole is named while its name is known.
  io::reportWriteFailures();
  if (!lu::isOpen(unit)) {
    status = -2;
    return;
  }
  if (mode == 1) status = lu::closeUnit(unit, false);
  else if (mode == 2) status = lu::closeUnit(unit, true);
}

void io::reportWriteFailures() {
  std::string name;
  while (lu::takeWriteFailure(name)) {
    char padded[STRBUFLEN];
    std::memset(padded, ' ', sizeof padded);
    std::memcpy(padded, name.data(), std::min<std::size_t>(name.size(), sizeof padded));
    io::nameMessage("+++ERROR IN WRITING FILE: ", padded);
  }
}

void IOSHOWFILE(int flag) {
  if (flag == 1) IOADDPREFIX(PREFIX_HELP);
  if (!lu::exists(STRBUF, STRBUFLEN)) {
    if (trimmed(STRBUF) <= 60) {
      io::message(STREAM_MESSAGES, "FILE " + part(STRBUF, 1, 60) + " NOT ON LINE");
    } else {
      io::messageSet(1, "FILE " + part(STRBUF, 1, 70));
      io::messageSet(2, part(STRBUF, 71, 80));
      io::messageSet(3, part(STRBUF, 151, 80));
      io::messageSet(4, part(STRBUF, 231, 26) + " NOT ON LINE");
      IOLINE(STREAM_MESSAGES, 4);
    }
    return;
  }
  // The file is read on a temporary unit handed out like any other, so that
  // it never takes a unit that another caller holds.
  int ignored = 0;
  int status = 0;
  int unit = IOGETTMPLU(ignored, status);
  if (status != 0) return;
  int keep = 1;
  if (lu::openUnit(unit, STRBUF, STRBUFLEN, LuStatus::OLD, LuForm::FORMATTED) != 0) {
    io::message(STREAM_MESSAGES, "ERROR OCCURRED IN OPENING FILE");
    IOFREETMPLU(unit, keep, status);
    return;
  }
  // A file that never ends (a device) or a huge one is shown up to a bound:
  // the console keeps every line it shows.
  constexpr int MAXSHOWN = 100000;
  char record[MSGLEN];
  int read = 0;
  int shown = 0;
  while (shown < MAXSHOWN && (read = lu::readRecord(unit, record, MSGLEN)) == 0) {
    std::memcpy(MSGBUF[0], record, MSGLEN);
    IOLINE(STREAM_MESSAGES, 1);
    ++shown;
  }
  if (read == LU_ERR_LONG) {
    io::longLine();
  } else if (shown == MAXSHOWN && lu::readRecord(unit, record, MSGLEN) != LU_EOF) {
    io::message(STREAM_ERROR, "+++FILE HAS MORE THAN " + std::to_string(MAXSHOWN) + " LINES; THE REST IS NOT SHOWN+++");
  }
  IOFREETMPLU(unit, keep, status);
}

}  // namespace nuvek
