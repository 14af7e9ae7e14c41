// Line I/O: every command line read and every message written by the engine.
//
// A reader calls IOLINE(1, 1) and tokenizes CMDLINE (parse.h). A writer puts
// up to eight lines into MSGBUF (io::messageSet) and calls IOLINE(stream, n) with the
// stream MESSAGES (2), ERROR (3) or OUTPUT (4). After every IOLINE all eight
// lines of MSGBUF are blank again.
#pragma once

#include <string_view>

namespace nuvek {

constexpr int MSGLINES = 8;
constexpr int MSGLEN = 80;
constexpr int ERRBOXLEN = 1000;
// Only the first WRITELIMIT characters of a line are ever written.
constexpr int WRITELIMIT = 78;

// Stream numbers (the mode of IOLINE).
constexpr int STREAM_INPUT = 1;
constexpr int STREAM_MESSAGES = 2;
constexpr int STREAM_ERROR = 3;
constexpr int STREAM_OUTPUT = 4;

// The message buffer: MSGBUF[i-1] is line i (1..8), 80 characters, no NUL.
extern char MSGBUF[MSGLINES][MSGLEN];
// The text of the next error box.
extern char ERRBOXBUF[ERRBOXLEN];

// Sets line i (1..8) of MSGBUF to the text, blank-filled or cut to 80.
namespace io {
void messageSet(int i, std::string_view text);
}  // namespace io

void IOLINE(int mode, int n);
// Writes one line of text to the stream: io::messageSet(1, text) and IOLINE(stream, 1).
namespace io {
void message(int stream, std::string_view text);
}  // namespace io
void IOOUTLINES(int mode, int n);
void IOWAITLINE();
void IOPAGEWAIT();
void IOWRITELINE(int mode, int unit, const char* line, int limit);
bool IOERRGATHER(char* buffer, const char* line, int buflen, int linelen);
// True when the unit's file is a printer or serial device name.
bool IOISDEVICE(const char* name, int n);

namespace io {
// Reports on ERROR that a line of a file was too long to be read
// (LU_ERR_LONG): the rest of that file is not read.
void longLine();
}  // namespace io

}  // namespace nuvek
