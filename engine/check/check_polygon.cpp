// The polygon check (CHECK POLY): the size of the polygon store and the
// nodes of a range of polygons; and the superblock check (CHECK SUPE): the
// box window, the box centres and the box of a point.
#include <algorithm>
#include <cstring>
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
#include "engine/elements/superblocks.h"

namespace nuvek {

namespace {

// Runs two interactive check loops, one over the polygon store and one over the superblock boxes.
// Both are built from ck::Loop: a frame, a keyword list and a banner go in, the common commands
// are registered as callbacks, and the lambda given to run handles the keys peculiar to that loop.
// The polygon side takes its range afresh with each POLY command and keeps none. The superblock
// side holds its box range and last point in SBTABLE, so CENT depends on an earlier RANG, and both
// values outlast the command that set them.
void outLine(const std::string& text) { io::message(STREAM_OUTPUT, text); }

std::string e135(double v) { return fmt::pew(v, 13, 5); }

// ---------------------------------------------------------------------------
// Polygon check
// ---------------------------------------------------------------------------

const menu::Frame kPolygonFrame = {"check#poly#", "+++ILLEGAL COMMAND IN POLYGON-CHECK++",
                               "+++ILLEGAL OR MISSING PARAMETERS IN POLYGON-CHECK+++"};

// The values are positions in kPolygonKeys counted from 1, so RETU, the fourth word, is 4. A new
// keyword must go into the enum and the string at the same place; the assertion checks only the
// end of the list.
enum PolygonKey { P_SUMM = 1, P_POLY, P_HELP, P_RETU };
constexpr const char* kPolygonKeys = "SUMM POLY HELP RETU $";
static_assert(menu::ends(kPolygonKeys, P_RETU, "RETU"));

void polygonBanner() {
  io::messageSet(1, "\\\\\\  Module=CHECK; Layer=" + fmt::iw(CKSTATE.BNLAYER, 4) + "  Level= " +
                        fmt::iw(CKSTATE.BNLEVEL, 4) +
                        " Routine=POLYG" + "GON CHECK   ///");
  io::messageSet(2, "<SUMMARY><POLYGON>(NR1)[NR2]<HELP><RETURN>");
  IOLINE(STREAM_MESSAGES, 2);
}

// Lists one polygon, with p counted from 1 and already checked by polygons. Each node gives two
// lines, written out before the next node reuses message slots 1 and 2.
void listPolygon(int p) {
  const int ns = BNNSIDES(p);
  char key[BN_KEYLEN];
  int keylen = 0;
  BNGETKEY(BN_KEYLEN, keylen, key, p);
  // BNGETKEY reports the key's length, and the rest of the buffer is filled with blanks because
  // the string below takes all BN_KEYLEN characters. This relies on keylen lying between 0 and
  // BN_KEYLEN.
  std::memset(key + keylen, ' ', static_cast<std::size_t>(BN_KEYLEN - keylen));
  outLine("POLYGON NUMBER: " + fmt::iw(p, 6) + " WITH " + fmt::iw(ns, 6) + " NODES, KEY " +
          std::string(key, BN_KEYLEN));
  for (int i = 1; i <= ns; ++i) {
    dcomplex z;
    BNVERTEX(z, i, p);
    char label[BN_LABELLEN];
    BNVERTLABEL(label, i, p);
    const float x = static_cast<float>(z.real()), y = static_cast<float>(z.imag());
    const float alpha = static_cast<float>(BNVERTANGLE(i, p));
    // The angle is in radians: 1.5707964 prints as about 90 degrees.
    const float degrees = alpha * 180.0f / 3.1415927f;
    io::messageSet(1, "NODE " + fmt::iw(i, 6) + " X= " + e135(x) + " Y= " + e135(y) + fmt::nx(2) + ck::label16(label));
    io::messageSet(2, "NODE " + fmt::iw(i, 6) + " ALPHA " + e135(alpha) + " IN DEGREES " + e135(degrees));
    IOLINE(STREAM_OUTPUT, 2);
  }
}

// Without a second number the range is the one polygon named. With 5 polygons, POLY 2 4 lists 2, 3
// and 4, POLY 6 is refused for its start, POLY 3 9 for its end, and POLY -3 2 lists 1 and 2. POLY
// 0 passes the tests but lists nothing, as the loop would run from 1 to 0.
void polygons() {
  const int first = PRGETINT(2);
  const int last = pr::wordExists(3) ? PRGETINT(3) : first;
  // Tested once after both reads, so an illegal word in either place stops the command before any
  // range message.
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
  const int count = BNNPOLY();
  if (first > count) {
    io::messageSet(1, "+++START NUMBER OUT OF RANGE; THERE ARE ONLY ");
    io::messageSet(2, "   " + fmt::iw(count, 6) + " POLYGONS+++");
    IOLINE(STREAM_ERROR, 2);
    return;
  }
  if (last > count) {
    io::messageSet(1, "+++END NUMBER OUT OF RANGE, THERE ARE ONLY ");
    io::messageSet(2, "   " + fmt::iw(count, 6) + " POLYGONS+++");
    IOLINE(STREAM_ERROR, 2);
    return;
  }
  // Comes after the two limit tests, so with 5 polygons POLY 7 2 gets the start message and not
  // this one.
  if (first > last) {
    ck::errorLine(std::string("+++NEGATIVE RANGE; THE SECOND NUMBER MUST BE ") + "LARGER THAN THE FIRST+++");
    return;
  }
  // Numbers below 1 name no polygon: the listing starts at the first one.
  for (int p = std::max(first, 1); p <= last; ++p) listPolygon(p);
}

// ---------------------------------------------------------------------------
// Superblock check
// ---------------------------------------------------------------------------

const menu::Frame kSuperblockFrame = {nullptr, "+++ILLEGAL COMMAND IN SUPERBLOCK-CHECK++",
                                  "+++ILLEGAL OR MISSING PARAMETERS IN SUPERBLOCK-CHECK+++"};

// Positions in kSuperblockKeys counted from 1, with RETU as 7; keep both in the same order.
enum SuperblockKey { S_SUMM = 1, S_RANG, S_CENT, S_BOX, S_AQUI, S_LAYE, S_RETU };
constexpr const char* kSuperblockKeys = "SUMM RANG CENT BOX AQUI LAYE RETU $";
static_assert(menu::ends(kSuperblockKeys, S_RETU, "RETU"));

void superblockBanner() {
  io::messageSet(
      1, "\\\\\\  Module=CHECK; Layer=" + fmt::iw(CKSTATE.SBLAYER, 4) + " Level=2 Routine=SUPERBLO" + "CK-CHECK       ///");
  io::messageSet(2, std::string("<SUMMARY><RANGE>(START BOX NR)[END BOX NR]<CENTERS><BOX>(X,Y)") + "<LAYER>(N)");
  io::messageSet(3, "<AQUIFER><RETURN>");
  IOLINE(STREAM_OUTPUT, 3);
}

// Stores the range for centres. The start is raised to at least 1 and the end is cut to the last
// slot, even when a message is given. With 10 slots, RANG 8 20 reports the end and keeps 8 to 10,
// while RANG 12 reports the start and keeps 12 to 10, for which CENT lists nothing.
void boxRange() {
  SbTable& S = SBTABLE;
  const int start = PRGETINT(2);
  const int end = pr::wordExists(3) ? PRGETINT(3) : start;
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
  S.CKSTART = std::max(start, 1);
  S.CKRANGESET = LTRUE;
  // One more than SBNBOXES(), because the infinity box has a slot too.
  const int count = SBNBOXES() + 1;
  if (S.CKSTART > count)
    ck::errorLine("+++START ADDRESS OUT OF RANGE, THERE ARE " + fmt::iw(count, 6) + " BLOCKS");
  else if (end > count)
    ck::errorLine("+++END ADDRESS OUT OF RANGE, THERE ARE " + fmt::iw(count, 6) + " BLOCKS");
  S.CKEND = std::min(end, count);
}

// The range comes from boxRange; SBCHECK names CENT in needsRange for that reason.
void centres() {
  SbTable& S = SBTABLE;
  // A range kept from an earlier layout lists only the slots that exist.
  const int last = std::min(S.CKEND, SBNBOXES() + 1);
  for (int b = std::max(S.CKSTART, 1); b <= last; ++b) {
    scomplex c;
    SBGETCENTRE(c, b);
    outLine("BOX NUMBER: " + fmt::iw(b, 4) + " CENTER COORDINATES: " + e135(c.real()) + e135(c.imag()));
  }
}

// LAYE n: the loop layer, checked as a layer.
void superblockLayer() {
  // Read into a local and stored last, so an illegal word leaves SBLAYER as it was.
  int n = CKSTATE.SBLAYER;
  PRGETI(n, 2);
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
  AQCHKLAYER(n);
  CKSTATE.SBLAYER = n;
}

// The point is kept in SBTABLE and not in locals, so it stays there after the command. The parse
// flags are not consulted before the search.
void boxOfPoint() {
  SbTable& S = SBTABLE;
  PRGETR(S.CKX, 2);
  PRGETR(S.CKY, 3);
  const int b = SBFINDBOX(scomplex(S.CKX, S.CKY));
  outLine("X= " + e135(S.CKX) + " Y= " + e135(S.CKY) + " BOX NUMBER= " + fmt::iw(b, 6));
}

}  // namespace

// The side total is added up polygon by polygon: one of 4 sides and one of 3 give 2 polygons and 7
// sides. An empty store gives 0 for both.
void ck::polygonSummary() {
  int sides = 0;
  const int n = BNNPOLY();
  for (int p = 1; p <= n; ++p) sides += BNNSIDES(p);
  io::messageSet(1, "NUMBER OF POLYGONS ENTERED             : " + fmt::iw(n, 6));
  io::messageSet(2, "TOTAL NUMBER OF SIDES ENTERED          : " + fmt::iw(sides, 6));
  io::messageSet(3, "MAXIMUM NUMBER OF POLYGONS SUPPORTED   : " + fmt::iw(BN_MAXPOLY, 6));
  io::messageSet(4, "MAXIMUM NUMBER OF SIDES SUPPORTED      : " + fmt::iw(BN_MAXNODES, 6));
  io::messageSet(5, "MAXIMUM NUMBER OF SIDES PER POLYGON    : " + fmt::iw(BN_MAXSIDES, 6));
  IOLINE(STREAM_OUTPUT, 5);
}

// The level is only shown in the banner, so it must be stored before the loop starts. POLY is the
// one key the lambda acts on.
void BNCHECK(int& level) {
  CKSTATE.BNLEVEL = level;
  ck::Loop(kPolygonFrame, kPolygonKeys, polygonBanner)
      .help("ZyBnChck.hlp")
      .layer(CKSTATE.BNLAYER, ck::StartLayer::ACTIVE)
      .summary(ck::polygonSummary)
      .run([](int key) {
        if (key == P_POLY) polygons();
      });
}

void ck::superblockSummary() {
  const SbTable& S = SBTABLE;
  io::messageSet(1, "BOX COORDINATES; LOWER LEFT CORNER : ");
  io::messageSet(2, "X= " + e135(S.X1) + " Y= " + e135(S.Y1));
  io::messageSet(3, "UPPER RIGHT CORNER :");
  io::messageSet(4, "X= " + e135(S.X2) + " Y= " + e135(S.Y2));
  io::messageSet(5, "NUMBER OF BOXES IN X-DIRECTION                = " + fmt::iw(S.NX, 8));
  io::messageSet(6, "NUMBER OF BOXES IN Y-DIRECTION                = " + fmt::iw(S.NY, 8));
  // NBOXES leaves out the infinity box: a value of 12 prints as 13, the highest number RANG
  // accepts being counted in the same way.
  io::messageSet(7, "TOTAL NUMBER OF BOXES (INCLUDING INFINITY BOX)= " + fmt::iw(S.NBOXES + 1, 8));
  io::messageSet(8, "BOX WIDTH                                     = " + e135(S.WIDTH));
  IOLINE(STREAM_OUTPUT, 8);
  outLine("TOLERANCE                                     = " + e135(S.TOL));
}

// CKRANGESET is not cleared here, so a range from an earlier visit still counts; centres therefore
// limits it again to the present number of boxes.
void SBCHECK() {
  SbTable& S = SBTABLE;
  ck::Loop(kSuperblockFrame, kSuperblockKeys, superblockBanner)
      .layer(CKSTATE.SBLAYER, ck::StartLayer::ACTIVE)
      .summary(ck::superblockSummary)
      .range(boxRange)
      .layerCommand(superblockLayer)
      .needsRange(S.CKRANGESET, S.CKNEEDRANGE, "CENT $")
      .run([](int key) {
        // AQUI is taken and does nothing.
        if (key == S_CENT) centres();
        else if (key == S_BOX) boxOfPoint();
      });
}

}  // namespace nuvek
