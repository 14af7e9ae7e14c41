// The area-element check: the AREL loop of CHECK with its listings by range
// (discharges, corners, boundary values), the near-list count of a
// superblock box, the area-element summary and the control-point listing of
// the resistance, multi-resistance and leaky elements.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/areas/area_internal.h"
#include "engine/areas/areas.h"
#include "engine/check/check.h"
#include "engine/check/check_internal.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/parse.h"
#include "engine/density/density.h"
#include "engine/elements/superblocks.h"
#include "engine/output/draw.h"

namespace nuvek {

namespace {

// Drives the area-element dialogue: the loop set up in ARCHECK hands commands to the handlers,
// which share the layer, face, kind and range kept in ARTABLE. RANG stores a kind and positions,
// and DISC, CORN and BVAL go through listing(), which turns positions into element numbers with
// count() and number(). CONT copies the selection to the CKSEL fields and calls ARCNTRL, which
// compares the head difference at each control point with resistance times leakage. ARCNTRL can
// also list all elements, whatever the selection.
ArTable& T = ARTABLE;

const menu::Frame kFrame = {"check#arel#", "+++ILLEGAL COMMAND IN AREL-CHECK++",
                            "+++ILLEGAL OR MISSING PARAMETERS IN AREL-CHECK+++"};

// The values follow the order of the words in kKeywords, so both change together. The assertion
// ties RETU to the end; the words before it have to be kept in order by hand.
enum Keyword { SUMM = 1, CONT, DISC, CORN, BVAL, RANG, HELP, LAYO, PAGE, TOP, BOTT, LAYE, LKUP, BOX, RETU };
constexpr const char* kKeywords = "SUMM CONT DISC CORN BVAL RANG HELP LAYO PAGE TOP BOTT LAYE LKUP BOX RETU $";
static_assert(menu::ends(kKeywords, RETU, "RETU"));

void outLine(const std::string& text) { io::message(STREAM_OUTPUT, text); }

// 1 is the top of the layer and 2 the bottom, as ar::count and ar::number take it.
int face() { return nv::isTrue(T.ARTOP) ? 1 : 2; }
// The separating boundary whose leaky elements are listed.
int leakyBoundary() {
  const int layer = T.CKLAYER;
  // List j belongs to the boundary between layers j and j + 1. Layer 3 gives 2 with ARLKUP set and
  // 3 without it; the first and last layers fall back to the nearest separating boundary.
  if (nv::isTrue(T.ARLKUP)) return layer == 1 ? 1 : layer - 1;
  return layer == nv::MAXLAYERS ? nv::MAXLAYERS - 1 : layer;
}
// The count and element p of the current list of a kind.
int count(int kind) {
  // Leaky elements are counted by boundary, the other kinds by layer and face. The result follows
  // the settings at the time of the call, so a position is meaningful only until layer, face or
  // leaky side changes.
  return kind == ar::KLEAKY ? ar::leakyCount(leakyBoundary()) : ar::count(kind, T.CKLAYER, face());
}
int number(int kind, int p) {
  return kind == ar::KLEAKY ? ar::leakyNumber(leakyBoundary(), p) : ar::number(kind, T.CKLAYER, face(), p);
}

std::string label(int n) {
  char text[LABELLEN];
  PRLABELSTR(n, text, &T.ARLABEL[0][0]);
  // The string is built with its length, so the text does not depend on a closing zero in the
  // buffer.
  return std::string(text, LABELLEN);
}

void banner() {
  io::messageSet(
      1, "\\\\\\  Module=CHECK; Layer=" + fmt::iw(T.CKLAYER, 4) + "   Level=2    Routine=AREA " + "ELMT CHECK   ///");
  io::messageSet(2, std::string("<SUMMARY><LAYER>(NR)<TOP><BOTTOM><LKUP>(<ON>/<OFF>)<CONTROL>") + "<HELP><RETURN>");
  io::messageSet(3, std::string("<RANGE>(<GIVEN>/<RESIS>/<MRESIS>/<LEAK>,NR1)[NR2]<CORNERS>") + "<DISCHARGE><BVAL>");
  io::messageSet(4, "<BOX>(NR)");
  IOLINE(STREAM_MESSAGES, 4);
}

void box() {
  // The number is kept in CKBOX, so BOX without one shows the same box again, for instance after a
  // change of layer.
  if (pr::wordExists(2)) PRGETI(T.CKBOX, 2);
  if (nv::flagged()) return;
  const int m = SBWINSLOT();
  // A number below 1 names no slot either.
  if (T.CKBOX > m || T.CKBOX < 1 || T.CKBOX > ARBOXSLOTS) {
    ck::errorLine("BOX NUMBER TOO LARGE, THERE ARE ONLY " + fmt::iw(m, 4) + " BOXES");
    return;
  }
  outLine("LAYER " + fmt::iw(T.CKLAYER, 4) + " BOX " + fmt::iw(T.CKBOX, 4) + " NR. OF ELEMENTS: " +
          fmt::iw(ARBOXES.NEARCNT[T.CKBOX - 1][T.CKLAYER - 1], 5));
}

void control() {
  if (!nv::isTrue(T.CKRANGESET)) {
    ck::errorLine("+++YOU MUST SET THE RANGE FIRST FOR THIS COMMAND+++");
    return;
  }
  // Given elements have no resistance to test, and ARCNTRL has no section for them, so CONT ends
  // without output.
  if (T.CKKIND == ar::KGIVEN) return;
  T.CKSELLAYER = T.CKLAYER;
  // The side means a boundary number for leaky elements and a face for the others; ARCNTRL
  // compares it in the same two ways.
  T.CKSELSIDE = T.CKKIND == ar::KLEAKY ? leakyBoundary() : face();
  T.CKSELKIND = T.CKKIND;
  T.CKSELFIRST = T.CKFIRST;
  T.CKSELLAST = T.CKLAST;
  // Mode 2 makes ARCNTRL use the selection just stored.
  int mode = 2;
  ARCNTRL(mode);
}

// std::norm is the squared length, so the two factors are relative to the side from corner 1 to
// corner 2. A side of 3 + 4i gives 25, and factors that add up to 2 give an area of 0.5 * 25 * 2 =
// 25.
float area(int n) {
  const scomplex d = T.ARZCORNER[n - 1][1] - T.ARZCORNER[n - 1][0];
  return 0.5f * std::norm(d) * (T.ARA2[n - 1] + T.ARA3[n - 1]);
}

// DISC, CORN and BVAL over the positions of the range that hold an element.
void listing(int key) {
  const int kind = T.CKKIND;
  // The side in the heading comes from ARLKUP for leaky elements, whose list does not depend on
  // ARTOP.
  const bool upper = kind == ar::KLEAKY ? nv::isTrue(T.ARLKUP) : face() == 1;
  static const char* const headings[ARNKIND][2] = {
      {"GIVEN AREA ELEMENTS ON UPPER BOUNDARY OF LAYER ", "GIVEN AREA ELEMENTS ON LOWER BOUNDARY OF LAYER "},
      {"RESISTANCE AREA ELEMENTS ON UPPER BOUNDARY OF LAYER ", "RESISTANCE AREA ELEMENTS ON LOWER BOUNDARY OF LAYER "},
      {"MULTI-RESISTANCE AREA ELEMENTS ON UPPER BOUNDARY OF LAYER ",
       "MULTI-RESISTANCE AREA ELEMENTS ON LOWER BOUNDARY OF LAYER "},
      {"LEAKY ELEMENT ON THE UPPER BOUNDARY OF LAYER ", "LEAKY ELEMENT ON THE LOWER BOUNDARY OF LAYER "}};
  outLine(headings[kind - 1][upper ? 0 : 1] + fmt::iw(T.CKLAYER, 4));
  // TOP, BOTT and LKUP can leave a stored range that is longer than the new list, so it is clipped
  // here. If nothing remains, the heading stands alone.
  const int first = std::max(T.CKFIRST, 1), last = std::min(T.CKLAST, count(kind));
  float qsum = 0.0f;
  for (int p = first; p <= last; ++p) {
    // p is the position in the list and is what gets printed; v is the element number counted from
    // 1, and i its index in the table.
    const int v = number(kind, p);
    const int i = v - 1;
    const std::string lab = label(v);
    if (key == DISC) {
      // The strength is per unit area, so the discharge is strength times area. The sum starts at
      // the first listed position: discharges of 10 and 5 show sums of 10 and 15, not the total of
      // the layer.
      const float q = T.ARSIGMA[i] * area(v);
      qsum += q;
      outLine("NR,Q,QSUM " + fmt::iw(p, 4) + " " + fmt::ew(q, 14, 6) + fmt::ew(qsum, 14, 6) + " " + lab);
    } else if (key == CORN) {
      const scomplex* c = T.ARZCORNER[i];
      io::messageSet(1, "NR " + fmt::iw(p, 4) + "  " + lab);
      io::messageSet(2, " Z1,Z2  " + fmt::ew(c[0].real(), 14, 6) + fmt::ew(c[0].imag(), 14, 6) + "  " +
                            fmt::ew(c[1].real(), 14, 6) + fmt::ew(c[1].imag(), 14, 6));
      io::messageSet(3, " Z3,Z4  " + fmt::ew(c[2].real(), 14, 6) + fmt::ew(c[2].imag(), 14, 6) + "  " +
                            fmt::ew(c[3].real(), 14, 6) + fmt::ew(c[3].imag(), 14, 6));
      IOLINE(STREAM_OUTPUT, 3);
    } else {
      // BVAL prints what defines each kind: a strength, one resistance with its head, two such
      // pairs with the head that separates them, or the resistance and porosity of a leaky
      // element.
      switch (kind) {
        case ar::KGIVEN:
          outLine("NR,STRENGTH/UNIT AREA " + fmt::iw(p, 4) + fmt::pew(T.ARSIGMA[i], 13, 5) + " " + lab);
          break;
        case ar::KRESIST:
          io::messageSet(1, "NR,RESIST,HEAD,THICK " + fmt::iw(p, 4) + fmt::pew(T.ARRES1[i], 13, 5) +
                                fmt::pew(T.ARHEAD[i][0], 13, 5) + fmt::pew(T.ARTHICK[i], 13, 5));
          io::messageSet(2, std::string(21, ' ') + fmt::nx(4) + lab);
          IOLINE(STREAM_OUTPUT, 2);
          break;
        case ar::KMULTI:
          io::messageSet(1, "NR,RESIST1,RESIST2     " + fmt::iw(p, 4) + fmt::pew(T.ARRES1[i], 13, 5) +
                                fmt::pew(T.ARRES2[i], 13, 5) + " " + lab);
          io::messageSet(2, "   HEAD1  ,HEAD2       " + fmt::nx(4) + fmt::pew(T.ARHEAD[i][0], 13, 5) +
                                fmt::pew(T.ARHEAD[i][1], 13, 5));
          io::messageSet(3, "   SEP.HEAD,THICKNESS  " + fmt::nx(4) + fmt::pew(T.ARSEPHEAD[i], 13, 5) +
                                fmt::pew(T.ARTHICK[i], 13, 5));
          IOLINE(STREAM_OUTPUT, 3);
          break;
        default:
          outLine("NR,RESISTANCE,POROSITY " + fmt::iw(p, 4) + fmt::pew(T.ARRES1[i], 13, 5) +
                  fmt::pew(T.ARPORO[i], 13, 5) + " " + lab);
          break;
      }
    }
  }
}

void layout() {
  if (T.NAREL == 0) {
    PLBEGIN();
    return;
  }
  DRAWIN();
  // ARDRAW gets a copy, so CKLAYER stays as it is whatever the call does with its argument.
  int l = T.CKLAYER;
  ARDRAW(l);
  IOWAITLINE();
  PLRESET();
}

// One row of the control listing: the head difference across the
// resistance against the resistance times the leakage through it.
void controlRow(const scomplex& zc, double r, float c, float leak, int n) {
  // c * leak is the head difference the leakage requires: 0.002 through a resistance of 500 asks
  // for 1.0. The closer r comes to it, the better the element meets its condition.
  outLine(fmt::pew(zc.real(), 12, 4) + fmt::pew(zc.imag(), 12, 4) + fmt::pew(r, 13, 5) + fmt::pew(c * leak, 13, 5) +
          fmt::pew(leak, 13, 5) + " " + label(n));
}

void resistanceRow(int layer, int face, int kind, int n) {
  const int i = n - 1;
  const scomplex zc = T.ARZCTRL[i];
  const dcomplex zd = nv::widen(zc);
  const float zero = 0.0f;
  // layer - 1 + face is the boundary number counted from the top of layer 1: the top of layer 3 is
  // 3 and its bottom 4.
  const float leak = FELEAK(layer, layer - 1 + face, zc, zero);
  double phi, d;
  vd::boundaryHead(layer, face, T.ARTHICK[i], zd, phi, d);
  float c = T.ARRES1[i], h = T.ARHEAD[i][0];
  // A multi-resistance element changes to its second resistance and head once the head in the
  // aquifer is above the separating head; at equality the first pair still holds.
  if (kind == ar::KMULTI && T.ARSEPHEAD[i] < phi) {
    c = T.ARRES2[i];
    h = T.ARHEAD[i][1];
  }
  // The difference is taken as the head below the boundary minus the head above it, so it changes
  // form with the face. With phi = 12, h = 10 and d = 0 it is 2 at the top and -2 at the bottom.
  const double r = face == 1 ? (phi - h) - d : (h - phi) - d;
  controlRow(zc, r, c, leak, n);
}

// Tests the leaky element between layer j and the layer b = j + 1 beneath it.
void leakyRow(int j, int n) {
  const int i = n - 1;
  const int b = j + 1;
  const scomplex zc = T.ARZCTRL[i];
  const dcomplex zd = nv::widen(zc);
  const float zero = 0.0f;
  // Adds the leakage of both layers at their common boundary and takes the element's own strength
  // off once.
  const float leak = FELEAK(j, b, zc, zero) - T.ARSIGMA[i] + FELEAK(b, b, zc, zero);
  double phij, phib, d = 0.0;
  // If neither layer has variable density, the plain heads do and the correction d stays 0.
  if (!nv::isTrue(VDLAYERON(j)) && !nv::isTrue(VDLAYERON(b))) {
    phij = FEHEADD(j, zd);
    phib = FEHEADD(b, zd);
  } else {
    const double ej = AQBASED(j, zd);
    double k, H, base, por;
    AQPROPS(b, zd, k, H, base, por);
    // Variable-density heads depend on elevation: layer j is taken at its base, layer b at its
    // top, which is base plus thickness.
    const double eb = base + H;
    phij = nv::isTrue(VDLAYERON(j)) ? FEHEADVD(j, zd, ej) : FEHEADD(j, zd);
    phib = nv::isTrue(VDLAYERON(b)) ? FEHEADVD(b, zd, eb) : FEHEADD(b, zd);
    // The correction is the gap between the layers times the mean relative density at its two
    // ends: with ej = 10, eb = 8 and densities 0.02 and 0.04 it is 0.5 * 2 * 0.06 = 0.06.
    d = 0.5 * (ej - eb) * (VDRELDENS(j, zd.real(), zd.imag(), ej) + VDRELDENS(b, zd.real(), zd.imag(), eb));
  }
  controlRow(zc, phib - phij - d, T.ARRES1[i], leak, n);
}

void controlHeading(const std::string& first, bool density) {
  io::messageSet(1, first);
  io::messageSet(
      2, std::string(density ? "   XCONTROL     YCONTROL FIDIFDENSCOR " : "   XCONTROL     YCONTROL     FIDIF    ") +
             " LEAK*RESIS   LEAK");
  IOLINE(STREAM_OUTPUT, 2);
}

void range() {
  // The words stand in the order of the kind numbers, as do the headings in listing(). count is
  // passed as a function so that the limit can be taken for the kind just read.
  ck::readRange("GIVE RESI MRES LEAK $", count, "AREASINKS", T.CKKIND, T.CKFIRST, T.CKLAST, T.CKRANGESET);
}

// count reads CKLAYER when it is called, so a call made after the new layer is stored measures the
// list of that layer.
void layer() { ck::readLayerKeepingRange(T.CKLAYER, count, T.CKKIND, T.CKFIRST, T.CKLAST, T.CKRANGESET); }

// The loop's own commands.
void command(int key) {
  switch (static_cast<Keyword>(key)) {
    case CONT: control(); break;
    case DISC:
    case CORN:
    case BVAL: listing(key); break;
    case TOP: T.ARTOP = LTRUE; break;
    case BOTT: T.ARTOP = LFALSE; break;
    case LKUP: ck::readLeakySide(T.ARLKUP); break;
    case BOX: box(); break;
    default: break;
  }
}

}  // namespace

// DISC, CORN and BVAL are named as needing a range; CONT is not, and control() makes that test
// itself.
void ARCHECK() {
  ck::Loop(kFrame, kKeywords, banner)
      .help("ZyArChck.hlp")
      .layer(T.CKLAYER, ck::StartLayer::ACTIVE)
      .summary(ARSUMM)
      .layout(layout)
      .range(range)
      .layerCommand(layer)
      .needsRange(T.CKRANGESET, T.CKNEEDRANGE, "DISC CORN BVAL $")
      .run(command);
}

void ARSUMM() {
  // The layer count is capped at MAXLAYERS before it bounds the loops over the lists.
  const int nlayers = std::min(AQNLAYERS(), nv::MAXLAYERS);
  io::messageSet(1, "AREL SUMMARY");
  io::messageSet(
      2, std::string("TOTAL NUMBER OF AREA ELEMENTS                    ") + "           :" + fmt::iw(T.NAREL, 4));
  IOLINE(STREAM_OUTPUT, 2);
  static const char* const texts[3][2] = {
      {" WITH GIVEN INFILTRATION SPECIFIED" " AT TOP    :", " WITH GIVEN INFILTRATION SPECIFIED" " AT BOTTOM :"},
      {" WITH RESISTANCE SPECIFIED AT TOP " "           :", " WITH RESISTANCE SPECIFIED AT BOTT" "OM         :"},
      {" WITH MULTI-RESISTANCE SPECIFIED A" "T TOP      :", " WITH MULTI-RESISTANCE SPECIFIED A" "T BOTTOM   :"}};
  for (int L = 1; L <= nlayers; ++L)
    for (int face = 1; face <= 2; ++face)
      for (int kind = ar::KGIVEN; kind <= ar::KMULTI; ++kind) {
        const int n = ar::count(kind, L, face);
        if (n > 0) outLine("  IN LAYER " + fmt::iw(L, 4) + texts[kind - 1][face - 1] + fmt::iw(n, 4));
      }
  // List j lies on boundary j + 1, counting the top of layer 1 as boundary 1, so the printed
  // number is one higher. The lower limit of 1 keeps the first list in view for a single layer.
  for (int j = 1; j <= std::max(1, nlayers - 1); ++j) {
    const int n = ar::leakyCount(j);
    if (n > 0)
      outLine("  IN BOUNDARY " + fmt::iw(j + 1, 4) + " WITH LEAKAGE SPECIFIED        " + "           :" +
              fmt::iw(n, 4));
  }
  outLine(std::string("MAXIMUM NUMBER OF AREA ELEMENTS                  ") + "           :" + fmt::iw(ARMAXEL, 4));
}

// Mode 0 switches to all elements and mode 2 to the stored selection; another mode keeps the
// choice of the call before, held in CKALL.
void ARCNTRL(int& mode) {
  if (T.NAREL == 0) return;
  if (mode == 0) T.CKALL = LTRUE;
  else if (mode == 2) T.CKALL = LFALSE;
  const bool all = nv::isTrue(T.CKALL);
  const int nlayers = std::min(AQNLAYERS(), nv::MAXLAYERS);
  outLine("CONTROL POINTS FOR AREA ELEMENTS");
  // Compares positions in a list, not element numbers, because RANG stores positions.
  auto inRange = [all](int i) { return all || (T.CKSELFIRST <= i && i <= T.CKSELLAST); };
  static const char* const titles[2] = {"RESISTIVITY ELEMENTS WITH GIVEN HEAD ", "MULTI-RESISTANCE ELEMENTS WITH GIVEN HEAD "};
  for (int kind = ar::KRESIST; kind <= ar::KMULTI; ++kind) {
    for (int L = 1; L <= nlayers; ++L) {
      if (!all && L != T.CKSELLAYER) continue;
      for (int face = 1; face <= 2; ++face) {
        const bool selected = !all && T.CKSELKIND == kind && T.CKSELSIDE == face;
        const int n = ar::count(kind, L, face);
        if ((!all && !selected) || n == 0) continue;
        controlHeading(std::string(titles[kind - ar::KRESIST]) + " LAYER= " + fmt::iw(L, 4) + " BOUNDARY= " +
                           (face == 1 ? "TOP   " : "BOTTOM"),
                       nv::isTrue(VDLAYERON(L)));
        for (int i = 1; i <= n; ++i)
          if (inRange(i)) resistanceRow(L, face, kind, ar::number(kind, L, face, i));
      }
    }
  }
  for (int b = 2; b <= nlayers; ++b) {
    const int j = b - 1;
    // The layer is not compared here: the stored side already names the list, and with ARLKUP set
    // it belongs to the layer above the one chosen.
    const bool selected = !all && T.CKSELKIND == ar::KLEAKY && T.CKSELSIDE == j;
    const int n = ar::leakyCount(j);
    if ((!all && !selected) || n == 0) continue;
    // One variable-density layer is enough for the density heading, the same test by which
    // leakyRow() computes its correction.
    controlHeading("LEAKY ELEMENTS;  LAYER= " + fmt::iw(j, 4) + " BOUNDARY= " + "BOTTOM",
                   nv::isTrue(VDLAYERON(j)) || nv::isTrue(VDLAYERON(b)));
    for (int i = 1; i <= n; ++i)
      if (inRange(i)) leakyRow(j, ar::leakyNumber(j, i));
  }
}

}  // namespace nuvek
