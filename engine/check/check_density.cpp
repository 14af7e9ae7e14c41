// CHECK VDEN: the density data and fit of every layer, the measured density
// next to the fitted one, the conversions between head and potential and the
// specific discharge with the density terms at a point, and the streamline
// jump across a zone boundary.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/check/check_internal.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/results.h"
#include "engine/density/density.h"

namespace nuvek {

namespace {

// Reports on the density data in VDDATA and runs its conversion routines at points typed by the
// user. VDCHECK registers the handlers with ck::Loop, and command() takes the remaining keys.
// Values are read into locals that start from those kept in VDCHECKSTATE, and are stored after the
// parse flags have been tested, so a command can leave out words and reuse the last entry. CONT
// works on the chosen layer and range, while the point commands find the layer from the point
// itself.
VdCheck& S = VDCHECKSTATE;
const VdData& T = VDDATA;

constexpr char kKeywords[] = "SUMM LAYE RANG CONT POTH HTPO SDIS SJUM HELP RETU $";
// Counted from 1 in the order of kKeywords; command() casts the word position to this type, so
// both lists must change together.
enum Keyword { SUMM = 1, LAYE, RANG, CONT, POTH, HTPO, SDIS, SJUM, HELP, RETU };
static_assert(menu::ends(kKeywords, RETU, "RETU"));

const menu::Frame kFrame = {"check#vdens#", "+++ILLEGAL COMMAND IN VARDENS-CHECK++",
                            "+++ILLEGAL OR MISSING PARAMETERS IN VARDENS-CHECK+++"};

void out(const std::string& text) { io::message(STREAM_OUTPUT, text); }
std::string d3(double a, double b, double c) { return fmt::pdw(a, 13, 5) + fmt::pdw(b, 13, 5) + fmt::pdw(c, 13, 5); }

void banner() {
  const int L = S.layer;
  io::messageSet(1,
                 "\\\\\\  Module=CHECK; Layer=" + fmt::iw(L, 4) + "   Level=2    Routine=VARDENS " + "CHECK     ///");
  io::messageSet(2, "<SUMMARY><LAYER>(NR)<RANGE>(DATAPT1,DATAPT2)<CONTROL><RETURN>");
  io::messageSet(3, "<HELP><HTPO>(X,Y,Z,HEAD)<POTH>(X,Y,Z,POTENTIAL)");
  IOLINE(STREAM_MESSAGES, 3);
}

void summary() {
  const int a = VDNACTTOT();
  out("TOTAL   NUMBER OF DATA POINTS                : " + fmt::iw(a, 6));
  // Stored points that are not active still take up room and are deducted. With a capacity of
  // 1000, 40 points stored and 30 of them active, the line shows 1000 + 30 - 40 = 990.
  out("MAXIMUM NUMBER OF DATA POINTS                : " + fmt::iw(VDMAXPTS + a - T.NPTS, 6));
  // Bounded by the aquifer's layers and by the size of the density tables, whichever is smaller.
  for (int j = 1; j <= AQNLAYERS() && j <= VDMAXLAY; ++j) {
    out("LAYER NUMBER                             : " + fmt::nx(3) + fmt::iw(j, 3));
    out("SCALE FACTOR OF HORIZONTAL COORDINATES   : " + fmt::nx(3) + fmt::pew(T.HSCALE[j - 1], 13, 5));
    out("DELTA                                    : " + fmt::nx(3) + fmt::pew(T.DELTA[j - 1], 13, 5));
    out("NUMBER OF DATA POINTS                    : " + fmt::iw(VDNACTIVE(j), 6));
  }
}

// LAYE n: the layer, clamped to the layers in use (the check adds none),
// made the model's active layer.
void layer() {
  // Without a number the current layer is kept, but it still passes the limits below and is made
  // active again.
  int n = S.layer;
  if (pr::wordExists(2)) PRGETI(n, 2);
  if (nv::flagged()) return;
  const int nl = AQNLAYERS();
  if (n < 1) {
    ck::errorLine("+++LAYER NUMBER MUST BE GREATER THAN 1; IT IS SET TO 1 NOW+++");
    n = 1;
  } else if (n > nl) {
    io::messageSet(1, "+++LAYER NUMBER MUST BE LESS THAN " + fmt::iw(nl + 1, 2));
    io::messageSet(2, ": IT IS SET TO " + fmt::iw(nl, 2) + " NOW+++");
    IOLINE(STREAM_ERROR, 2);
    // With three layers in use, LAYE 7 gives layer 3 after the message. Clamping here keeps
    // S.layer usable as an index into the per-layer tables.
    n = nl;
  }
  S.layer = n;
  MNSETLAYER(S.layer);
}

// Sets the positions CONT will show. They count within the current layer's list of points, not
// within the whole data set, and an absent word keeps its former value.
void range() {
  const int L = S.layer;
  int first = S.first, last = S.last;
  if (pr::wordExists(2)) PRGETI(first, 2);
  if (pr::wordExists(3)) PRGETI(last, 3);
  if (nv::flagged()) return;
  const int n = T.NLIST[L - 1];
  if (n < first) {
    ck::errorLine("+++STARTING ADDRESS (=" + fmt::iw(first, 4) + ") OUT OF RANGE; THERE ARE " + fmt::iw(n, 4) +
                  " MEASUREMENTS+++");
    // A start beyond the list moves to its last point. With 12 points, 20 to 30 becomes 12 to 12,
    // each change with its own message.
    first = n;
    // The start can be zero here only if the layer has no points. The values are then kept, but
    // the range is marked as not set.
    if (first == 0) {
      S.first = first, S.last = last;
      S.rangeSet = LFALSE;
      return;
    }
  }
  if (n < last) {
    ck::errorLine("+++END ADDRESS (=" + fmt::iw(last, 4) + " OUT OF RANGE; THERE ARE " + fmt::iw(n, 4) +
                  " MEASUREMENTS+++");
    last = n;
  }
  S.first = first, S.last = last;
  S.rangeSet = LTRUE;
}

// Shows the density computed by VDDENSITY beside the measured one for each active point of the
// range, so that the fit can be judged at the data.
void control() {
  const int L = S.layer;
  const int n = T.NLIST[L - 1];
  if (!nv::isTrue(S.rangeSet)) {
    if (n == 0) {
      ck::errorLine("+++THERE ARE NO MEASUREMENTS IN LAYER " + fmt::iw(L, 4) + " +++");
      return;
    }
    // Without a range the whole list is shown. rangeSet is left false, so after a change of layer
    // the next CONT again takes the full list of that layer.
    S.first = 1;
    S.last = n;
  }
  out("VARDENS-CONTROL:");
  out(std::string("     X            Y            Z           DENSITY  ") + "MEASURED DENS.");
  // Positions are trimmed to the layer's list: a range set below 1 or in a
  // layer with more points names no point here.
  for (int i = std::max(S.first, 1); i <= std::min(S.last, n); ++i) {
    // LIST holds point numbers counted from 1, hence the subtraction before they index the
    // coordinate arrays.
    const int p = T.LIST[L - 1][i - 1] - 1;
    // Points switched off stay in the list and keep their positions, so fewer rows than the range
    // suggests may appear.
    if (nv::isTrue(T.OFF[p])) continue;
    out(d3(T.X[p], T.Y[p], T.Z[p]) + fmt::pdw(VDDENSITY(L, T.X[p], T.Y[p], T.Z[p]), 13, 5) + fmt::pdw(T.RHO[p], 13, 5));
  }
}

// Reads x, y, z and, when given, a fourth value into the kept query point;
// the layer that holds the point, or 0 (with the parameter flags set for
// the next pass) when it lies in none.
int queryPoint(double* fourth) {
  // The kept values are the defaults. Words 2 to 4 are the coordinates and word 5 the fourth
  // value, read only if the caller passes a place for it.
  double v[4] = {S.x, S.y, S.z, fourth ? *fourth : 0.0};
  for (int i = 0; i < (fourth ? 4 : 3); ++i)
    if (pr::wordExists(i + 2)) PRGETD(v[i], i + 2);
  if (nv::flagged()) return 0;
  // Stored before the layer search, so a point outside all layers still becomes the default for
  // the next query.
  S.x = v[0], S.y = v[1], S.z = v[2];
  if (fourth) *fourth = v[3];
  // The layer search uses single-precision coordinates; the conversions that follow use the kept
  // double values.
  const float x = static_cast<float>(S.x), y = static_cast<float>(S.y), z = static_cast<float>(S.z);
  const int l = AQFINDLAYER(x, y, z);
  if (!nv::isLayer(l)) {
    PARSESTATE.MISSING = PARSESTATE.ILLEGAL = LTRUE;
    return 0;
  }
  return l;
}

// The fourth word is the quantity to convert, and the result overwrites the other one in the
// state. HTPO without parameters after POTH therefore converts the head just found back to a
// potential at the same point.
void conversion(bool toHead) {
  const int l = queryPoint(toHead ? &S.potential : &S.head);
  if (l == 0) return;
  double k = 0.0, H = 0.0, b = 0.0, n = 0.0;
  // The properties must be those of the layer that holds the point, which may differ from the
  // layer chosen with LAYE.
  AQPROPS(l, dcomplex(S.x, S.y), k, H, b, n);
  if (toHead) S.head = VDPOTTOHEAD(l, S.x, S.y, S.z, S.potential, k, H, b);
  else S.potential = VDHEADTOPOT(l, S.x, S.y, S.z, S.head, k, H, b);
  out("LAYER, X,Y,Z        : " + fmt::iw(l, 4) + fmt::nx(2) + d3(S.x, S.y, S.z));
  out("HEAD    , POTENTIAL : " + fmt::nx(6) + fmt::pdw(S.head, 13, 5) + fmt::pdw(S.potential, 13, 5));
}

void discharge() {
  const int l = queryPoint(nullptr);
  if (l == 0) return;
  double qx = 0.0, qy = 0.0, qz = 0.0;
  VDQXYZ(l, S.x, S.y, S.z, qx, qy, qz);
  nv::resultsShown();
  out("LAYER, X ,Y ,Z      : " + fmt::iw(l, 4) + fmt::nx(2) + d3(S.x, S.y, S.z));
  out("       QX,QY,QZ     : " + fmt::nx(4) + d3(qx, qy, qz));
}

// Feeds VDCHKWRAP with ten typed values: X, Y, entry elevation, angle in degrees, then
// permeability factor, base and top for the inside and for the outside. This allows a crossing to
// be tried without any boundary in the model.
void streamlineJump() {
  const int L = S.layer;
  float v[10];
  for (int i = 0; i < 10; ++i) {
    v[i] = S.jump[i];
    if (pr::wordExists(i + 2)) PRGETR(v[i], i + 2);
  }
  if (nv::flagged()) return;
  // Copied in a second pass so that one bad word leaves all ten kept values as they were.
  for (int i = 0; i < 10; ++i) S.jump[i] = v[i];
  const float X = v[0], Y = v[1], zin = v[2], A = v[3], kin = v[4], bin = v[5], tin = v[6], kout = v[7], bout = v[8],
              tout = v[9];
  // Tops are typed but the routine takes thicknesses: a base of 5 and a top of 25 give 20.
  const float hin = tin - bin, hout = tout - bout;
  // The angle is passed on as cosine and sine: 30 degrees gives about 0.866 and 0.5.
  float c = std::cos(A * 3.1415927f / 180.0f), s = std::sin(A * 3.1415927f / 180.0f);
  float zout = 0.0f;
  int turns = LFALSE, noRoot = LFALSE;
  VDCHKWRAP(L, X, Y, zin, X, Y, zout, c, s, bin, bout, hin, hout, kin, kout, turns, noRoot);
  // Neither message ends the command; the input and ZOUT are printed in both cases, ZOUT having
  // started at 0.
  if (nv::isTrue(turns)) out(" STREAMLINE TURNS BACK ON ITSELF ");
  if (nv::isTrue(noRoot)) out(" COULD NOT FIND A ROOT; STREAMLINE TERMINATES ");
  out("X,Y,ZIN,ZOUT           : " + fmt::pew(X, 13, 5) + fmt::pew(Y, 13, 5) + fmt::pew(zin, 13, 5) +
      fmt::pew(zout, 13, 5));
  out("KAPPAIN ,BASEIN ,TOPIN : " + fmt::pew(kin, 13, 5) + fmt::pew(bin, 13, 5) + fmt::pew(tin, 13, 5));
  out("KAPPAOUT,BASEOUT,TOPOUT: " + fmt::pew(kout, 13, 5) + fmt::pew(bout, 13, 5) + fmt::pew(tout, 13, 5));
}

// The loop's own commands.
void command(int key) {
  switch (static_cast<Keyword>(key)) {
    case CONT: control(); break;
    case POTH: conversion(true); break;
    case HTPO: conversion(false); break;
    case SDIS: discharge(); break;
    case SJUM: streamlineJump(); break;
    default: break;
  }
}

}  // namespace

// This loop supplies its own layer command, so that a layer number is clamped to the existing
// layers by layer().
void VDCHECK() {
  ck::Loop(kFrame, kKeywords, banner)
      .help("ZyVqChck.hlp")
      .layer(S.layer, ck::StartLayer::ACTIVE)
      .summary(summary)
      .range(range)
      .layerCommand(layer)
      .run(command);
}

}  // namespace nuvek
