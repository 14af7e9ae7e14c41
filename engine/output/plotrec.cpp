// Plot recording: FIPLOT turns it on and off; while it is on, the drawing
// layer writes the start of each plot, each device initialisation, each
// accepted window and each pen selection as integer codes to a file of
// 256-byte blocks.
#include <cstring>

#include "engine/command/common.h"
#include "engine/command/files.h"
#include "engine/command/lineio.h"
#include "engine/command/parse.h"
#include "engine/command/units.h"
#include "engine/output/draw.h"
#include "engine/output/output_internal.h"

namespace nuvek {

// Packs integers as 16-bit words into the single block held in FPSTREAM and moves that block to or
// from a file whole, while the FIPLOT loop switches recording on and off. A stream runs
// FPBUFBEGIN, then the item transfers, then FPBUFEND, which writes out what is left in the block.
// FPRECCODE and FPRECWINDOW append to the file only while the recording flag is set. Block,
// position and status are shared, so one stream must finish before another begins.
FpStream FPSTREAM;

namespace {

constexpr int kRead = 73;
constexpr int kEnd = -1000;

// Moves n 16-bit words through the recording block.
void moveWords(std::uint16_t* words, int n, int unit, int direction, int& status) {
  FpStream& s = FPSTREAM;
  for (int i = 0; i < n; ++i) {
    if (status != 0) return;
    // The block is written or refilled only when another word needs it, so a block that has just
    // become full waits in memory for the next word or for FPBUFEND.
    if (s.position >= FPWORDS) {
      if (direction == kRead) {
        std::size_t got = 0;
        status = lu::readBinary(unit, s.block, FPRECLEN, got);
        // A short record counts as an I/O error, since the rest of the block would not come from
        // it.
        if (status == 0 && got != FPRECLEN) status = LU_ERR_IO;
      } else {
        status = lu::writeBinary(unit, s.block, FPRECLEN);
      }
      s.position = 0;
      if (status != 0) return;
    }
    if (direction == kRead) words[i] = s.block[s.position];
    else s.block[s.position] = words[i];
    s.position += 1;
  }
}

// Ends the recording: the end code, the last block, the unit released.
void endRecording() {
  FpStream& s = FPSTREAM;
  s.recording = LFALSE;
  // OFF with no recording running ends here, as there is no file to finish.
  if (s.unit == 0 || !lu::isOpen(s.unit)) {
    s.unit = 0;
    return;
  }
  const int end = kEnd;
  // Both calls write nothing once the status is set, so the unit is released after a failure too.
  FPBUFN4(&end, 1, s.unit, s.direction, s.status);
  FPBUFEND(s.direction, s.unit, s.status);
  out::releaseUnit(s.unit);
  s.unit = 0;
}

void startRecording() {
  FpStream& s = FPSTREAM;
  // A recording already on is ended first, so that its file keeps its last
  // block and end code.
  if (nv::isTrue(s.recording)) endRecording();
  // The unit stays local until the header is written, so a failed start leaves recording off.
  int unit = 0;
  if (!out::createFile(unit, FILE_UNFORMATTED, 4)) return;
  s.direction = 41;
  FPBUFBEGIN(s.direction, unit, s.status);
  FPBUFN4(out::plotStateWords(), PLHEADWORDS, unit, s.direction, s.status);
  // Takes five consecutive 4-byte values from ix0 on, so the member order of PlotState is part of
  // the file format.
  FPBUFN4(&PLOTSTATE.ix0, 5, unit, s.direction, s.status);
  FPBUFN4(&PLOTSTATE.idevx, 4, unit, s.direction, s.status);
  if (s.status == 0) {
    s.unit = unit;
    s.recording = LTRUE;
    return;
  }
  io::message(STREAM_ERROR, "+++I/O ERROR IN SAVING PLOT+++");
  out::releaseUnit(unit);
}

void banner() {
  out::lines(STREAM_MESSAGES, {out::banner1("FIPLOT", "Routine=INPUT"), "<RECORDING>(<ON>/<OFF>)<HELP><RETURN>"});
}

// The order must match the words given to out::match, whose result is cast to this type.
enum class Key { RECO = 1, HELP, RETU };

}  // namespace

// Clearing the status lets a new stream start after a failed one. Reading loads the first block
// here, because moveWords takes position 0 to mean a block ready for use.
void FPBUFBEGIN(const int& direction, const int& unit, int& status) {
  FPSTREAM.position = 0;
  status = 0;
  if (direction == kRead) {
    std::size_t got = 0;
    status = lu::readBinary(unit, FPSTREAM.block, FPRECLEN, got);
    if (status == 0 && got != FPRECLEN) status = LU_ERR_IO;
  }
}

// Counts 4-byte items, so n = 3 moves 6 words. Reading stores through the cast pointer, so items
// must then be writable.
void FPBUFN4(const void* items, const int& n, const int& unit, const int& direction, int& status) {
  if (n <= 0) return;
  moveWords(static_cast<std::uint16_t*>(const_cast<void*>(items)), 2 * n, unit, direction, status);
}

void FPBUFN2(const void* items, const int& n, const int& unit, const int& direction, int& status) {
  if (n <= 0) return;
  moveWords(static_cast<std::uint16_t*>(const_cast<void*>(items)), n, unit, direction, status);
}

void FPBUFWORD(const std::uint16_t& word, const int& unit, const int& direction, int& status) {
  moveWords(const_cast<std::uint16_t*>(&word), 1, unit, direction, status);
}

void FPBUFITEM4(const void* item, const int& unit, const int& direction, int& status) {
  moveWords(static_cast<std::uint16_t*>(const_cast<void*>(item)), 2, unit, direction, status);
}

void FPBUFEND(const int& direction, const int& unit, int& status) {
  FpStream& s = FPSTREAM;
  if (direction == kRead || status != 0 || s.position == 0) return;
  // With 10 words used, words 10 to FPWORDS - 1 become zero; a full block skips the loop and is
  // written as it is.
  for (int i = s.position; i < FPWORDS; ++i) s.block[i] = 0;
  status = lu::writeBinary(unit, s.block, FPRECLEN);
  s.position = 0;
}

void FPRECCODE(const int& code) {
  FpStream& s = FPSTREAM;
  if (!nv::isTrue(s.recording)) return;
  FPBUFN4(&code, 1, s.unit, s.direction, s.status);
  if (s.status == 0) return;
  // After a failure the file gets no end code, and clearing the flag makes later calls return at
  // once, so the message appears once.
  out::releaseUnit(s.unit);
  s.unit = 0;
  s.recording = LFALSE;
  io::message(STREAM_ERROR, "+++ERROR IN RECORDING PLOT - FURTHER RECORDING ABORTED+++");
}

void FPRECWINDOW(const int& code) {
  FpStream& s = FPSTREAM;
  if (!nv::isTrue(s.recording)) return;
  FPBUFN4(&code, 1, s.unit, s.direction, s.status);
  FPBUFN4(&PLOTSTATE.ix0, 4, s.unit, s.direction, s.status);
  // One test covers both transfers, since the second moves nothing after the first fails.
  if (s.status == 0) return;
  out::releaseUnit(s.unit);
  s.unit = 0;
  s.recording = LFALSE;
  io::message(STREAM_ERROR, "+++ERROR IN RECORDING PLOT - FURTHER RECORDING ABORTED+++");
}

void FPCLOSE() {
  if (nv::isTrue(FPSTREAM.recording)) endRecording();
}

void FIPLOT() {
  for (;;) {
    out::passStart(nullptr, "+++ILLEGAL COMMAND IN FIPLOT+++", "+++ILLEGAL OR MISSING PARAMETERS IN FIPLOT+++");
    banner();
    out::readLine();
    int key = 0;
    if (!out::match("RECO HELP RETU $", key)) continue;
    switch (static_cast<Key>(key)) {
      case Key::RECO: {
        int onoff = 0;
        PRKEYWORD("ON OFF $", 2, onoff);
        if (nv::isTrue(PARSESTATE.MISSING) || nv::isTrue(PARSESTATE.ILLEGAL)) break;
        if (onoff == 1) startRecording();
        else endRecording();
        break;
      }
      case Key::HELP: out::showHelp("FiPlot.hlp"); break;
      // Leaving the command does not end a recording; its state stays in FPSTREAM for the drawing
      // that follows.
      case Key::RETU: return;
    }
  }
}

}  // namespace nuvek
