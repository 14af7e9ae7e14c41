// Line I/O: reading command lines and writing the three output streams.
#include "engine/command/lineio.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/cmdfile.h"
#include "engine/command/console.h"
#include "engine/command/files.h"
#include "engine/command/lutable.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/command/units.h"

namespace nuvek {

// Both buffers start blank.
static_assert(MSGLINES == 8 && MSGLEN == 80 && ERRBOXLEN == 1000, "the blank lists below match the buffers");
// Fixed 80-column lines padded with blanks, with no terminating zero. Text to be written is set
// here first, and IOLINE blanks the whole buffer after each use, so nothing may be kept in it
// across a call.
NV_CONSTINIT char MSGBUF[MSGLINES][MSGLEN] = {{NV_BLANK80}, {NV_BLANK80}, {NV_BLANK80}, {NV_BLANK80},
                                 {NV_BLANK80}, {NV_BLANK80}, {NV_BLANK80}, {NV_BLANK80}};
NV_CONSTINIT char ERRBOXBUF[ERRBOXLEN] = {NV_BLANK1000};

namespace {

void blankMessages() { std::memset(MSGBUF, ' ', sizeof MSGBUF); }

void writeLines(int mode, int unit, int n) {
  for (int i = 0; i < n; ++i) IOWRITELINE(mode, unit, MSGBUF[i], WRITELIMIT);
}

// Leaves the next command in CMDLINE, from the console or from the input unit. A failed read is
// not returned as a status: the caller sees the command RET instead.
void readLine(int mode) {
  const int unit = LUTABLE.LUINPUT;
  const bool console = nv::isTrue(IOUNITISCON(unit));
  if (console) {
    int length = 80;
    READGUIALINE(CMDLINE, length);
  } else if (const int status = lu::readRecord(unit, CMDLINE, CMDLEN); status != 0) {
    // End of the command file (or a unit that cannot be read, or a line too
    // long to be a command): the reader gets RET and input returns to the
    // level below.
    if (status == LU_ERR_LONG) io::longLine();
    blankMessages();
    std::memset(CMDLINE, ' ', CMDLEN);
    std::memcpy(CMDLINE, "RET", 3);
    if (!nv::isTrue(GUEXITING())) {
      std::fputs(" +++END OF FILE ENCOUNTERED; CONTROL TRANSFERRED TO KEYBOARD+++\n \n", stdout);
      std::fputs("  +++INPUT DATA HAVE BEEN READ INCOMPLETELY AND/OR SKIPPED.+++\n \n", stdout);
      std::fflush(stdout);
    }
    IOPOPINPUT();
    return;
  }
  // Only the first 80 characters of the command reach the message, echo and log units; CMDLINE
  // itself stays as read.
  std::memcpy(MSGBUF[0], CMDLINE, MSGLEN);
  if (!nv::isTrue(GUREPLAYING())) {
    if (console) IOWRITELINE(mode, LUTABLE.LUMESSAGES, MSGBUF[0], WRITELIMIT);
    // The echo switches and units are indexed by stream: 0 input, 1 messages, 2 errors, 3 output.
    if (nv::isTrue(LUTABLE.ECHOON[0])) IOWRITELINE(mode, LUTABLE.LUECHO[0], MSGBUF[0], WRITELIMIT);
    if (nv::isTrue(LUTABLE.LOGON)) IOWRITELINE(mode, LUTABLE.LULOG, MSGBUF[0], WRITELIMIT);
  }
  blankMessages();
}

// A replay suppresses both the stream and the log here. Outside a replay the log gets the lines
// even when messages are switched off, but the echo does not.
void writeMessages(int mode, int n) {
  const bool replaying = nv::isTrue(GUREPLAYING());
  if (nv::isTrue(LUTABLE.MESSAGESON) && !replaying) {
    for (int i = 0; i < n; ++i) {
      IOWRITELINE(mode, LUTABLE.LUMESSAGES, MSGBUF[i], WRITELIMIT);
      if (nv::isTrue(LUTABLE.ECHOON[1])) IOWRITELINE(mode, LUTABLE.LUECHO[1], MSGBUF[i], WRITELIMIT);
    }
  }
  if (!replaying && nv::isTrue(LUTABLE.LOGON)) writeLines(mode, LUTABLE.LULOG, n);
}

// Unlike messages, errors are also written during a replay. With the stream switched off, only the
// log receives them.
void writeError(int mode, int n) {
  if (nv::isTrue(LUTABLE.ERRORON)) {
    GUERRORNOTE();
    const bool stored = GURUNNINGSTORED() != 0;
    // IOERRGATHER finds the end of the text by its trailing blanks, so remains of an earlier error
    // must go first.
    if (stored) std::memset(ERRBOXBUF, ' ', sizeof ERRBOXBUF);
    for (int i = 0; i < n; ++i) {
      IOWRITELINE(mode, LUTABLE.LUERROR, MSGBUF[i], WRITELIMIT);
      if (nv::isTrue(LUTABLE.ECHOON[2])) IOWRITELINE(mode, LUTABLE.LUECHO[2], MSGBUF[i], WRITELIMIT);
      // A line that no longer fits is left out of the box; it has already been written to the
      // error unit.
      if (stored) IOERRGATHER(ERRBOXBUF, MSGBUF[i], ERRBOXLEN, MSGLEN);
    }
    if (stored) GUERRORBOX(ERRBOXBUF);
  }
  if (nv::isTrue(LUTABLE.LOGON)) writeLines(mode, LUTABLE.LULOG, n);
}

void writeOutput(int mode, int n) {
  if (nv::isTrue(LUTABLE.OUTPUTON)) {
    for (int i = 0; i < n; ++i) {
      IOWRITELINE(mode, LUTABLE.LUOUTPUT, MSGBUF[i], WRITELIMIT);
      if (nv::isTrue(LUTABLE.ECHOON[3])) IOWRITELINE(mode, LUTABLE.LUECHO[3], MSGBUF[i], WRITELIMIT);
    }
  }
  if (nv::isTrue(LUTABLE.LOGON)) writeLines(mode, LUTABLE.LULOG, n);
}

}  // namespace

void io::longLine() {
  io::message(STREAM_ERROR, "+++LINE OF MORE THAN " + std::to_string(LU_MAXRECORD) +
                              " CHARACTERS; REST OF THE FILE NOT READ+++");
}

// Lines count from 1, and a number outside 1..8 is ignored. Text past 80 characters is cut.
void io::messageSet(int i, std::string_view text) {
  if (i < 1 || i > MSGLINES) return;
  char* line = MSGBUF[i - 1];
  std::memset(line, ' ', MSGLEN);
  std::memcpy(line, text.data(), std::min<std::size_t>(text.size(), MSGLEN));
}

// Any mode other than the three output streams reads a command line, and n then plays no part.
void IOLINE(int mode, int n) {
  n = std::clamp(n, 0, MSGLINES);
  switch (mode) {
    case STREAM_MESSAGES: writeMessages(mode, n); break;
    case STREAM_ERROR: writeError(mode, n); break;
    case STREAM_OUTPUT: writeOutput(mode, n); break;
    default:
      readLine(mode);
      blankMessages();
      return;
  }
  blankMessages();
  // A stream or log on a full disk is named once, after the lines that
  // found it full.
  io::reportWriteFailures();
}

void io::message(int stream, std::string_view text) {
  io::messageSet(1, text);
  IOLINE(stream, 1);
}

void IOOUTLINES(int mode, int n) {
  writeOutput(mode, std::clamp(n, 0, MSGLINES));
  blankMessages();
}

void IOWAITLINE() { IOLINE(STREAM_INPUT, 1); }

void IOPAGEWAIT() {}

// Compares leading characters only and respects letter case: LPT1.TXT counts as a device, lpt1
// does not.
bool IOISDEVICE(const char* name, int n) {
  static const char* const devices[] = {"AUX", "PRN", "COM1", "COM2", "LPT1", "LPT2", "LPT3"};
  for (const char* d : devices) {
    const int len = static_cast<int>(std::strlen(d));
    if (n >= len && std::strncmp(name, d, len) == 0) return true;
  }
  return false;
}

void IOWRITELINE(int mode, int unit, const char* line, int limit) {
  const int len = PRLENTRIM(std::min(limit, MSGLEN), line);
  char full[256];
  const bool open = lu::fullName(unit, full, 256);
  if (open && nv::isTrue(IOISCONNAME(full, 256))) {
    EInt codes[MSGLEN];
    // An empty line is sent as one blank, through GUCONLINE even in error mode.
    if (len == 0) {
      codes[0] = ' ';
      GUCONLINE(codes, 1);
      return;
    }
    PRTEXTTOCODES(line, codes, len);
    if (mode == STREAM_ERROR) GUERRORLINE(codes, len);
    else GUCONLINE(codes, len);
    return;
  }
  // A file or device: trailing blanks are never written; an empty line is
  // one blank; a printer or serial device gets a leading blank.
  char record[MSGLEN + 1];
  int rlen = 0;
  if (len == 0) {
    record[rlen++] = ' ';
  } else {
    // The device test needs the name without its directory: for /dev/LPT1, base is 9 and start
    // stops at 5, leaving the four characters LPT1.
    int base = PRLENTRIM(256, full);
    int start = base;
    while (start > 0 && full[start - 1] != '/') --start;
    if (open && IOISDEVICE(full + start, base - start)) record[rlen++] = ' ';
    std::memcpy(record + rlen, line, len);
    rlen += len;
  }
  lu::writeRecord(unit, record, rlen);
}

// Appends a line after one separating blank. In a blank buffer p is 1 and the text starts at
// column 2; if it has 20 characters, it ends at column 21, p becomes 22 and the next line starts
// at 23.
bool IOERRGATHER(char* buffer, const char* line, int buflen, int linelen) {
  // This value stands when the buffer holds no blank at all, and the length test below then
  // refuses the line.
  int p = buflen;  // 1-based end of the text
  for (int i = 1; i <= buflen; ++i) {
    if (buffer[i - 1] != ' ') continue;
    // Fewer than ten characters follow here, so the run test would read past the buffer; the first
    // blank is taken as the end.
    if (i > buflen - 10) {
      p = i;
      break;
    }
    bool run = true;
    for (int k = i + 1; k <= i + 10; ++k) {
      if (buffer[k - 1] != ' ') { run = false; break; }
    }
    if (run) {
      p = i;
      break;
    }
  }
  const int b = p + 1;
  // The full linelen is copied, trailing blanks included, so the room is tested for that and not
  // for the visible text. With 1000 and 80, the last start accepted is column 920.
  if (b + linelen > buflen) return false;
  std::memcpy(buffer + b - 1, line, linelen);
  return true;
}

}  // namespace nuvek
