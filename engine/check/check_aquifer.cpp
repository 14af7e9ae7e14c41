// The aquifer check (CHECK AQUI): the global properties of the layers, the
// properties that zone polygons give, and how two polygons lie to each other.
#include <algorithm>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/check/check.h"
#include "engine/check/check_internal.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/parse.h"

namespace nuvek {

namespace {

const menu::Frame kFrame = {"check#aqui#", "+++illegal command in aquifer-check++",
                            "+++illegal or missing parameters in aquifer-check+++"};

enum Key { SUMM = 1, POLY, LAYE, GLOB, TEST, RETU };
constexpr char kKeywords[] = "SUMM POLY LAYE GLOB TEST RETU $";
static_assert(menu::ends(kKeywords, RETU, "RETU"));

void outLine(const std::string& text) { io::message(STREAM_OUTPUT, text); }

void banner() {
  io::messageSet(1, "\\\\\\  MODULE=CHECK; LAYER=" + fmt::iw(CKSTATE.AQLAYER, 4) + "   LEVEL=2    ROUTINE=AQUIFER CHECK     ///");
  io::messageSet(2, "<SUMMARY><LAYER>(NR)<POLYGON>(KEY)<GLOBAL><AVTHICK><RETURN>");
  IOLINE(STREAM_MESSAGES, 2);
}

void global(int layer) {
  const int l = layer - 1;
  io::messageSet(1, "GLOBAL PROPERTIES FOR LAYER " + fmt::iw(layer, 4));
  io::messageSet(2, "  HYDR.COND    THICKNESS   BASE ELEVATION  POROSITY");
  io::messageSet(3, fmt::pew(AQLAYERS.K[l], 13, 5) + fmt::pew(AQLAYERS.H[l], 13, 5) + fmt::pew(AQLAYERS.B[l], 13, 5) +
                fmt::pew(AQLAYERS.N[l], 13, 5));
  IOLINE(STREAM_OUTPUT, 3);
}

// Polygon named by word w: its number, 0 for "inf", -1 for an unknown key.
int polygonWord(int w) {
  int n = -1;
  BNREADPOLY(w, n);
  return n;
}

void zoneLines(int layer) {
  const int p = polygonWord(2);
  if (p < 0) {
    io::message(STREAM_ERROR, "+++POLYGON WITH KEY " + std::string(STRBUF, 32) + " NOT FOUND+++");
    PARSESTATE.MISSING = LTRUE;
    return;
  }
  PARSESTATE.ILLEGAL = LFALSE;
  const int zone = p == 0 ? 0 : AQZONEOFPOLY(p);
  if (zone < 1 || zone > std::min(AQZONES.NZONES, AQMAXZONE)) {
    global(layer);
    return;
  }
  static const char* kKinds[AQNKIND] = {" HYDR. COND. ", " THICKNESS   ", " BASE ELEV.  ", " POROSITY    "};
  const int first = AQZONES.PTFIRST[zone - 1];
  for (int j = 0; j < AQZONES.NPTS[zone - 1]; ++j) {
    const int point = AQZONES.PTLIST[first + j] - 1;
    if (point < 0 || point >= AQMAXPT) continue;
    const int kind = AQPOINTS.KIND[point];
    if (kind < 1 || kind > AQNKIND) continue;
    outLine("POLY NR " + fmt::iw(zone, 4) + kKinds[kind - 1] + fmt::pdw(AQPOINTS.VALUE[point], 13, 5));
  }
}

// How polygon 1 lies to polygon 2: inside it, having points in common with
// it (crossing sides, or polygon 2 inside polygon 1), or apart.
void relation() {
  const int p1 = polygonWord(2);
  const int p2 = polygonWord(3);
  // Both must name polygons of the store: the unbounded domain or an
  // unknown key is refused (the illegal flag tells the next pass), also when
  // the other word's look-up succeeded after it.
  if (p1 < 1 || p2 < 1) {
    PARSESTATE.ILLEGAL = LTRUE;
    return;
  }
  int crossing = LFALSE;
  if (nv::isTrue(BNPOLYINPOLY(p1, p2, crossing))) {
    outLine("polygon " + fmt::iw(p1, 6) + " inside polygon " + fmt::iw(p2, 6));
    return;
  }
  int reverse = LFALSE;
  if (nv::isTrue(crossing) || nv::isTrue(BNPOLYINPOLY(p2, p1, reverse))) {
    outLine("polygon " + fmt::iw(p1, 6) + " intersects with polygon " + fmt::iw(p2, 6));
    return;
  }
  outLine("polygons " + fmt::iw(p1, 6) + " and " + fmt::iw(p2, 6) + " have no common points");
}

// The number of zones with at least one data point of the kind.
int domains(int kind) {
  int count = 0;
  const int nz = std::min(AQZONES.NZONES, AQMAXZONE);
  for (int z = 0; z < nz; ++z) {
    for (int j = 0; j < AQZONES.NPTS[z]; ++j) {
      const int point = AQZONES.PTLIST[AQZONES.PTFIRST[z] + j] - 1;
      if (point >= 0 && point < AQMAXPT && AQPOINTS.KIND[point] == kind) {
        ++count;
        break;
      }
    }
  }
  return count;
}

// LAYE n: the layer, clamped to the table; a check never adds layers.
void layer() {
  int n = CKSTATE.AQLAYER;
  PRGETI(n, 2);
  if (!nv::flagged()) CKSTATE.AQLAYER = AQCLAMPLAYER(n);
}

// The loop's own commands.
void command(int key) {
  switch (static_cast<Key>(key)) {
    case POLY: zoneLines(CKSTATE.AQLAYER); break;
    case GLOB: global(CKSTATE.AQLAYER); break;
    case TEST: relation(); break;
    default: break;
  }
}

}  // namespace

void AQSUMM() {
  io::messageSet(1, "AQUIFER SUMMARY:");
  io::messageSet(2, "GLOBAL PROPERTIES:");
  io::messageSet(3, "LAYER BASE ELEV.   THICKNESS    HYDR. COND.  POROSITY");
  IOLINE(STREAM_OUTPUT, 3);
  const int n = std::min(AQNLAYERS(), AQMAXLAY);
  for (int l = 0; l < n; ++l)
    outLine(fmt::iw(l + 1, 4) + fmt::pdw(AQLAYERS.B[l], 13, 5) + fmt::pdw(AQLAYERS.H[l], 13, 5) +
            fmt::pdw(AQLAYERS.K[l], 13, 5) + fmt::pdw(AQLAYERS.N[l], 13, 5));
  io::messageSet(1, "TOTAL NUMBER OF POLYGONS: " + fmt::iw(AQZONES.NZONES, 6));
  io::messageSet(2, "NR OF DOMAINS WITH HYDRAULIC CONDUCTIVITY DEFINED: " + fmt::iw(domains(AQKPERM), 6));
  io::messageSet(3, "NR OF DOMAINS WITH THICKNESS DEFINED:              " + fmt::iw(domains(AQKTHICK), 6));
  io::messageSet(4, "NR OF DOMAINS WITH BASE ELEVATION DEFINED:         " + fmt::iw(domains(AQKBASE), 6));
  io::messageSet(5, "NR OF DOMAINS WITH POROSITY DEFINED:               " + fmt::iw(domains(AQKPORO), 6));
  IOLINE(STREAM_OUTPUT, 5);
}

void AQCHECK() {
  ck::Loop(kFrame, kKeywords, banner)
      .layer(CKSTATE.AQLAYER, ck::StartLayer::LAYERS)
      .summary(AQSUMM)
      .layerCommand(layer)
      .run(command);
}

}  // namespace nuvek
