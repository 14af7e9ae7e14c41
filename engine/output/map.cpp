// The background map: the MAP command, its file and its drawing.
#include <cstdlib>
#include <string>

#include "engine/command/cmdfile.h"
#include "engine/command/common.h"
#include "engine/command/files.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/parse.h"
#include "engine/output/draw.h"
#include "engine/output/map.h"
#include "engine/output/output_internal.h"
#include "engine/output/records.h"

namespace nuvek {

// Lets the user build, save, reload and reset a set of curves and point series, and draws it on
// request. MAP loops over commands that change MAPSTORE, which MPDRAW reads. The coordinates of
// all items lie back to back in one array, and only the signed counts in mpitems divide it, so
// both must be walked in the same order. READ fills MPREAD first and copies it over only on
// success.
MapStore MAPSTORE;
MapStore MPREAD;

namespace {

// The values follow the word order in kList, since MAP casts the matched number straight to Key:
// PLOT is seventh in both. A new command needs the same place in each.
enum class Key { CURV = 1, POIN, HELP, SWIT, SAVE, READ, PLOT, WIND, MAPW, RETU, RESE, MAXI };
constexpr const char* kList = "CURV POIN HELP SWIT SAVE READ PLOT WIND MAPW RETU RESE MAXI $";
constexpr const char* kIllegal = "+++ILLEGAL COMMAND IN MAP+++";
constexpr const char* kMissing = "+++ILLEGAL OR MISSING PARAMETERS IN MAP+++";

void takeWindow() {
  MapStore& m = MAPSTORE;
  PLGETWINDOW(m.mpx1, m.mpy1, m.mpx2, m.mpy2);
}

void banner() {
  out::lines(STREAM_MESSAGES, {out::banner1("MAP", "Routine=INPUT"),
                               "<CURVE><POINT><WINDOW>(X1,Y1,X2,Y2)<PLOT>(ON/OFF)<HELP><SWITCH><MAXIMUM>",
                               "<MAPWINDOW><READ><SAVE><RESET><RETURN>"});
}

enum class InputEnd { MENU, COMMAND };

// Point input of a curve (sign +1) or a point series (-1). A line whose
// first word begins with a letter ends it and is taken as a MAP command.
InputEnd pointInput(int sign) {
  MapStore& m = MAPSTORE;
  const std::string routine = sign > 0 ? "Routine=INPUT CURVE" : "Routine=INPUT POINTS";
  auto inputBanner = [&] { out::lines(STREAM_MESSAGES, {out::banner1("MAP", routine), "(X,Y)"}); };
  inputBanner();
  if (m.mpnitems >= MPMAXITEMS) {
    out::lines(STREAM_ERROR, {"+++MAXIMUM NUMBER OF ITEMS (=CURVES + POINT SERIES) EXCEEDED;",
                              "THE MAXIMUM IS " + fmt::iw(MPMAXITEMS, 6) + "+++"});
    return InputEnd::MENU;
  }
  // The item is opened with a zero count before any point arrives, so a command typed at once
  // leaves an empty item, which MPDRAW passes over.
  const int item = m.mpnitems;
  m.mpitems[item] = 0;
  m.mpnitems += 1;
  if (sign > 0) m.mpncurves += 1;
  else m.mpnseries += 1;
  for (;;) {
    out::readLine();
    if (!pr::wordExists(1)) {
      PARSESTATE.MISSING = LTRUE;
      PARSESTATE.ILLEGAL = LTRUE;
      return InputEnd::MENU;
    }
    if (nv::isTrue(PRISLETTER(pr::commandChar(PARSESTATE.WORDSTART[1])))) return InputEnd::COMMAND;
    const float x = PRGETREAL(1);
    const float y = PRGETREAL(2);
    if (nv::isTrue(PARSESTATE.ILLEGAL)) {
      pr::clearFlags();
      io::message(STREAM_ERROR, kMissing);
      inputBanner();
      continue;
    }
    // Room for x is room for y too, because count and limit are both even: the last pair fills
    // 19998 and 19999, and the next is refused at 20000.
    if (m.mpncoord >= MPMAXCOORD) {
      out::lines(STREAM_ERROR, {"+++MAXIMUM NUMBER OF COORDINATE PAIRS EXCEEDED, THE MAXIMUM IS",
                                fmt::iw(MPMAXCOORD / 2, 6) + "+++"});
      return InputEnd::MENU;
    }
    m.mpcoord[m.mpncoord] = x;
    m.mpcoord[m.mpncoord + 1] = y;
    m.mpncoord += 2;
    // Three points leave 3 for a curve and -3 for a series, with mpncoord grown by 6 either way.
    m.mpitems[item] += sign;
    inputBanner();
  }
}

// Moves the map file's items through a stream begun on the unit.
void mapItems(MapStore& m, int direction, int unit, int& status) {
  int four = 4;
  // The two runs of four cover mpx1 to mpy2 and mpncoord to mpnitems, so the order of those fields
  // in MapStore is part of the file layout.
  RSBUFR(&m.mpx1, four, unit, direction, status);
  RSBUFI4(&m.mpncoord, four, unit, direction, status);
  if (status != 0) return;
  // Counts from a file are checked before any array is read.
  if (direction == RSREAD && (m.mpncoord < 0 || m.mpncoord > MPMAXCOORD || m.mpncoord % 2 != 0 ||
                              m.mpnitems < 0 || m.mpnitems > MPMAXITEMS)) {
    status = -2;
    return;
  }
  RSBUFR(m.mpcoord, m.mpncoord, unit, direction, status);
  RSBUFI4(m.mpitems, m.mpnitems, unit, direction, status);
  if (status != 0 || direction != RSREAD) return;
  // Every point an item claims must be stored.
  long long points = 0;
  // Magnitudes are summed because series counts are negative: items 3 and -2 need an mpncoord of
  // 10. The wide sum cannot overflow on large counts from a file.
  for (int k = 0; k < m.mpnitems; ++k) points += std::llabs(m.mpitems[k]);
  if (points != m.mpncoord / 2) status = -2;
}

void save() {
  int unit = 0;
  if (!out::createFile(unit, FILE_UNFORMATTED, 4)) return;
  int direction = RSWRITE, status = 0;
  RSBUFBEGIN(direction, unit, status);
  if (status != RSBUSY) {
    mapItems(MAPSTORE, direction, unit, status);
    RSBUFEND(direction, unit, status);
  }
  if (status != 0) io::message(STREAM_ERROR, "+++I/O ERROR IN SAVING MAP+++");
  out::releaseUnit(unit);
}

// The map is replaced only by a complete and consistent file; a failed READ
// keeps the map as it was.
void read() {
  int unit = 0;
  if (!out::openFile(unit, FILE_UNFORMATTED, 3)) return;
  int direction = RSREAD, status = 0;
  RSBUFBEGIN(direction, unit, status);
  if (status != RSBUSY) {
    // Clears what an earlier READ left, since the transfer fills the arrays only up to the counts
    // in the file.
    MPREAD = MapStore();
    mapItems(MPREAD, direction, unit, status);
    RSBUFEND(direction, unit, status);
  }
  if (status != 0) {
    io::message(STREAM_ERROR, "+++I/O ERROR IN READING MAP+++");
  } else {
    // The plot switch is not in the file and MPREAD holds its default of 0, so the current setting
    // is carried across the copy.
    const int plot = MAPSTORE.mpplot;
    MAPSTORE = MPREAD;
    MAPSTORE.mpplot = plot;
  }
  out::releaseUnit(unit);
}

void mapWindow() {
  const MapStore& m = MAPSTORE;
  io::message(STREAM_MESSAGES, "X1,Y1,X2,Y2=" + fmt::ew(m.mpx1, 14, 6) + fmt::ew(m.mpy1, 14, 6) +
                                   fmt::ew(m.mpx2, 14, 6) + fmt::ew(m.mpy2, 14, 6));
}

}  // namespace

void MPRESET() {
  MapStore& m = MAPSTORE;
  m.mpplot = LFALSE;
  // Zero counts put the old coordinates out of use, so mpcoord need not be cleared. The window is
  // kept.
  m.mpncoord = m.mpncurves = m.mpnseries = m.mpnitems = 0;
  for (int& n : m.mpitems) n = 0;
}

void MAP() {
  takeWindow();
  pr::clearFlags();
  bool kept = false;
  for (;;) {
    // A line kept from point input is already tokenized, so it skips the prompt and the read.
    // Clearing kept below stops it from being matched twice.
    if (!kept) {
      out::passStart("map#", kIllegal, kMissing);
      banner();
      out::readLine();
    }
    kept = false;
    int key = 0;
    if (!out::match(kList, key)) continue;
    switch (static_cast<Key>(key)) {
      case Key::CURV: kept = pointInput(1) == InputEnd::COMMAND; break;
      case Key::POIN: kept = pointInput(-1) == InputEnd::COMMAND; break;
      case Key::HELP: out::showHelp("Map.hlp"); break;
      case Key::SWIT: SWITCH(); break;
      case Key::SAVE: save(); break;
      case Key::READ: read(); break;
      case Key::PLOT: {
        int onoff = 0;
        PRKEYWORD("ON OFF $", 2, onoff);
        if (nv::isTrue(PARSESTATE.MISSING) || nv::isTrue(PARSESTATE.ILLEGAL)) break;
        MAPSTORE.mpplot = LOGICAL(onoff == 1);
        break;
      }
      case Key::WIND:
        PLWINDOWCMD();
        takeWindow();
        break;
      case Key::MAPW: mapWindow(); break;
      case Key::RETU: return;
      case Key::RESE: MPRESET(); break;
      case Key::MAXI:
        out::lines(STREAM_OUTPUT, {"MAXIMUM NUMBER OF COORDINATES: " + fmt::iw(MPMAXCOORD / 2, 8),
                                   "MAXIMUM NUMBER OF ITEMS      : " + fmt::iw(MPMAXITEMS, 8)});
        break;
    }
  }
}

void MPDRAW() {
  const MapStore& m = MAPSTORE;
  if (!nv::isTrue(m.mpplot) || m.mpnitems == 0) return;
  if (PLOTSTATE.winscale <= 0.0f) {
    io::message(STREAM_ERROR, "+++MISSING WINDOW PARAMETERS IN MAP PLOT+++");
    return;
  }
  int four = 4, two = 2;
  PLLINETYPE(four);
  PLPENCOLOR(four);
  PLTEXTSIZE(two);
  PLSETATTR(two);
  int p = 0;
  for (int k = 0; k < m.mpnitems; ++k) {
    const int n = m.mpitems[k];
    const int count = std::abs(n);
    // p runs on across items instead of restarting: counts 3 and -2 take pairs 0 to 2, then pairs
    // 3 and 4.
    for (int i = 0; i < count && p + 1 < m.mpncoord; ++i, p += 2) {
      // A curve of three points gets pens 0, 1, 1, the 0 setting it apart from the item before; a
      // series gets -1 throughout.
      const int pen = n < 0 ? -1 : i == 0 ? 0 : 1;
      PLDRAW(m.mpcoord[p], m.mpcoord[p + 1], pen);
    }
  }
}

}  // namespace nuvek
