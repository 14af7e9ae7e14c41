// The section trace of TRACE: a vertical section along a recorded
// pathline, its loop, the drawing of the section and of the stored
// pathline in it, the plan point of a distance along it, and the section
// files with the pathlines appended to them.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/output/draw.h"
#include "engine/output/records.h"
#include "engine/trace/section.h"
#include "engine/trace/trace.h"
#include "engine/trace/trace_internal.h"

namespace nuvek {

// Samples heads and layer bases along a pathline, shows them as a vertical section, and writes or
// reads that section with its pathlines. TRSECTINPUT samples when rebuild is set, then runs the
// command loop; TRSECTDRAW and TRSECTDRAWSTORE draw the samples and the stored pathline. The
// routines share SCSETTINGS for the samples, TRSECTSTATE for layers and direction, and PLOTSTATE
// for the window. Before a build, SECTX and SECTY must hold plan coordinates and SECTS the
// distances, because the build overwrites the first two.
NV_CONSTINIT TrSectionState TRSECTSTATE;

namespace {

// A word's place in this list is the key number the switch works with, so the list and the enum
// must change together.
constexpr const char* kKeys = "WIND VFAC PLOT HELP VIEW LOWB RETU $";
enum Key { WIND = 1, VFAC, PLOT, HELP, VIEW, LOWB, RETU };
static_assert(menu::ends(kKeys, RETU, "RETU"), "section loop keywords");

const menu::Frame kFrame{nullptr, "+++ILLEGAL COMMAND IN SECTION+++", "+++ILLEGAL OR MISSING PARAMETERS IN SECTION+++"};

void banner() {
  tr::lines(STREAM_MESSAGES, {"\\\\\\  Module=TRACE               Level=2    Routine=SECTION INPUT     ///",
                              "<LOWBOUN>[<ON>/<OFF>]<WINDOW>[RX1,RY1,RX2,RY2]<VFAC>[FAC][<W>]<PLOT>",
                              "<HELP><VIEWPORT>(FACTOR)[X1,Y1]<RETURN>"});
}

// Lets a layer loop run from k1 to k2 in either order: 3 and 1 visit 3, 2, 1. The loops test for
// k2 before stepping, so equal layers give one pass.
int step(int from, int to) { return from <= to ? 1 : -1; }

// Converts the points in place: SECTX goes from plan x to distance, SECTY from plan y to the base
// of layer k2. A second run on the same arrays would take distances and bases for plan
// coordinates, so TRSECTINPUT clears rebuild after the call.
void build(int k1, int k2) {
  ScSettings& s = SCSETTINGS;
  float minimum = tr::kBig, maximum = -tr::kBig;
  PlotState& p = PLOTSTATE;
  // The lower limit of 1 keeps SECTS[n - 1] inside the array when NSECT1 is zero.
  const int n = std::clamp(s.NSECT1, 1, SCMAXPOINTS);
  p.x1 = s.SECTS[0];
  for (int j = 1; j <= n; ++j) {
    // The plan point must be copied before the next lines overwrite both of its coordinates.
    scomplex P(s.SECTX[j - 1], s.SECTY[j - 1]);
    s.SECTX[j - 1] = s.SECTS[j - 1];
    int lowest = k2;
    s.SECTY[j - 1] = AQBASE(lowest, P);
    for (int k = k1;; k += step(k1, k2)) {
      int layer = k;
      s.SECTVALUES[k - 1][j - 1] = FEHEADTOP(layer, P);
      s.SECTBASES[k - 1][j - 1] = AQBASECB(layer, P);
      minimum = std::min({minimum, s.SECTY[j - 1], s.SECTBASES[k - 1][j - 1]});
      maximum = std::max({maximum, s.SECTY[j - 1], s.SECTVALUES[k - 1][j - 1]});
      if (k == k2) break;
    }
  }
  p.x2 = s.SECTS[n - 1];
  // One percent of the range is left free above and below. Bases down to 0 and heads up to 50 give
  // r = 0.5, and with VFAC 2 the window runs from -1 to 101.
  const float r = 0.01f * (maximum - minimum);
  p.y1 = (minimum - r) * s.VFAC;
  p.y2 = (maximum + r) * s.VFAC;
  sc::keepWindow();
  tr::lines(STREAM_MESSAGES, {"MIN VAL AND MAX VAL : " + fmt::ew(minimum, 14, 6) + fmt::ew(maximum, 14, 6),
                              "YOU MAY ENTER WINDOW AND/OR VFAC PRIOR TO PLOTTING"});
  banner();
}

void sectionMode() {
  GUSETPLOTFLAG(LFALSE);
  GUSETPLOTFLAG2(LFALSE);
  GUVIEWOP12();
  GUCLEARDRAWING();
  GUSETINSECTION(LTRUE);
  GUSAVECANVAS();
}

// Stored ordinates carry no vertical factor; it is applied here, so a new VFAC needs no new
// samples.
void polyline(const float* a, const float* v, int n, float vfac) {
  for (int j = 0; j < n; ++j) PLDRAW(a[j], vfac * v[j], j == 0 ? 0 : 1);
}

}  // namespace

// Accepts the layers in either order and clips them to the tables, so the index k - 1 stays in
// range. Values drawn must already have been sampled or read from a file.
void TRSECTDRAW(const int& k1, const int& k2, const int& backward, const int& drawBases, const int& drawHeads) {
  const ScSettings& s = SCSETTINGS;
  const int n = std::clamp(s.NSECT1, 0, SCMAXPOINTS);
  // Up to SCMAXPOINTS abscissae go into the shared TRCORE buffer; the assertion stops the build
  // when that limit changes, so that the buffer is checked with it.
  static_assert(SCMAXPOINTS == 5000, "abscissae of one section");
  for (int j = 0; j < n; ++j) TRCORE.abscissa[j] = tr::sectionAbscissa(s.SECTX[j], nv::isTrue(backward));
  const float* a = TRCORE.abscissa;
  polyline(a, s.SECTY, n, s.VFAC);
  const int lo = std::max(1, std::min(k1, k2)), hi = std::min(SCMAXLAY, std::max(k1, k2));
  for (int k = hi; k >= lo; --k) {
    if (nv::isTrue(drawHeads)) polyline(a, s.SECTVALUES[k - 1], n, s.VFAC);
    if (nv::isTrue(drawBases)) polyline(a, s.SECTBASES[k - 1], n, s.VFAC);
  }
}

// Loops until PLOT or RETU and answers through two flags: PLOT sets plotRequested alone, RETU sets
// both, and RETU during a replay leaves both false.
void TRSECTINPUT(int& k1, int& k2, const int& backward, int& plotRequested, int& left) {
  TrSectionState& st = TRSECTSTATE;
  ScSettings& s = SCSETTINGS;
  st.k1 = sc::clampLayer(k1);
  st.k2 = sc::clampLayer(k2);
  st.backward = backward;
  plotRequested = left = LFALSE;
  // Samples and window outlive the call. Rebuild has to be set again, with plan coordinates
  // reloaded, before another pathline can be sampled.
  if (nv::isTrue(st.rebuild)) {
    build(st.k1, st.k2);
    st.rebuild = LFALSE;
  }
  bool first = true;
  for (;;) {
    menu::passStart(kFrame);
    if (!first && !nv::isTrue(GUREPLAYING())) banner();
    first = false;
    menu::readLine();
    int key = 0;
    if (!menu::match(kKeys, key)) continue;
    switch (static_cast<Key>(key)) {
      case WIND:
        PLWINDOWCMD();
        // Makes the window just entered the base of later rescales; otherwise the next VFAC would
        // start from the previous one.
        sc::keepWindow();
        break;
      case VFAC: sc::vfac(true); break;
      case PLOT: {
        sectionMode();
        PLWINSET();
        DRAWIN();
        int one = 1;
        PLPENCOLOR(one);
        PLLINETYPE(one);
        PLSETATTR(one);
        PLTEXTSIZE(one);
        GUSETTRACEPEN(0);
        TRSECTDRAW(st.k1, st.k2, st.backward, st.lowb, LTRUE);
        GUPENWIDRESET1();
        int twelve = 12;
        PLSETPEN(twelve);
        s.NSECT2 = s.NSECT3 = s.NSECT1;
        plotRequested = LTRUE;
        return;
      }
      case HELP: nv::showHelp("SecTr.hlp"); break;
      case VIEW:
        PLWINDOWOFS();
        sc::keepWindow();
        break;
      case LOWB: {
        int which = 0;
        PRKEYWORD("ON OFF $", 2, which);
        if (!nv::flagged()) st.lowb = LOGICAL(which == 1);
        break;
      }
      case RETU:
        if (nv::isTrue(GUREPLAYING())) return;
        sectionMode();
        s.NSECT2 = s.NSECT3 = s.NSECT1;
        plotRequested = left = LTRUE;
        return;
    }
  }
}

// Draws records of eight floats: code, plan x and y, distance, elevation, two further values,
// layer. On the way it notes the distances at which the pathline enters and leaves each layer.
void TRSECTDRAWSTORE(const float* store, const int& count, const int& backward) {
  TrRecording& r = TRRECORDING;
  for (int k = 0; k < SCMAXLAY; ++k) {
    r.SECTLAYERFROM[k] = 0.0f;
    r.SECTLAYERTO[k] = tr::kBig;
  }
  if (count <= 0) return;
  int current = PLNINT(store[7]);
  int two = 2;
  PLPENCOLOR(two);
  PLLINETYPE(two);
  const float vfac = SCSETTINGS.VFAC;
  for (int i = 0; i < count; ++i) {
    const float* w = store + 8 * i;
    const float s = w[3], z = w[4];
    const int code = PLNINT(w[0]), layer = PLNINT(w[7]);
    TRLAYERLINE(layer);
    tr::drawPoint(code, tr::sectionAbscissa(s, nv::isTrue(backward)), vfac * z);
    // Layers 2, 2, 1 at distances 0, 10, 20 close layer 2 at 20 and open layer 1 there. A point
    // with a layer number outside the tables is drawn but does not count as a change.
    if (layer != current && layer > 0 && layer <= SCMAXLAY) {
      if (current > 0 && current <= SCMAXLAY) r.SECTLAYERTO[current - 1] = s;
      current = layer;
      r.SECTLAYERFROM[layer - 1] = s;
    }
  }
}

// Finds the first section point at or beyond the distance and interpolates the plan position from
// the one before it. SECTX must hold rising distances, as it does after a build. Status stays -1
// unless a point is found.
void TRSECTPOINTAT(std::complex<float>& point, const float* planx, const float* plany, const int& planCap,
                   const float& distance, float& used, int& status) {
  const ScSettings& s = SCSETTINGS;
  const int n = std::clamp(s.NSECT1, 0, SCMAXPOINTS);
  status = -1;
  for (int k = 1; k <= n; ++k) {
    // The plan arrays may be shorter than the section, so this test must precede any read from
    // them.
    if (k > planCap) {
      nv::errorLine("+++STARTING POINT OUT OF RANGE; MOVE FIRST POINT FORWARD+++");
      return;
    }
    if (s.SECTX[k - 1] < distance) continue;
    if (k == 1) {
      // Before the first point: the first point itself.
      used = s.SECTX[0];
      point = {planx[0], plany[0]};
      status = 0;
      return;
    }
    // With distances 10 and 20, plan points (0,0) and (4,0), and a distance of 15, f is 0.5 and
    // the point (2,0).
    const float span = s.SECTX[k - 1] - s.SECTX[k - 2];
    const float f = span > 0.0f ? (distance - s.SECTX[k - 2]) / span : 0.0f;
    point = {planx[k - 2] + f * (planx[k - 1] - planx[k - 2]), plany[k - 2] + f * (plany[k - 1] - plany[k - 2])};
    used = distance;
    status = 0;
    return;
  }
  nv::errorLine("+++STARTING POINT NOT FOUND+++");
}

// The order of these writes is the file format, and TRSECTREAD must read in the same order: layers
// and count, samples, direction, window, points, end mark, then the window and section records.
void TRSECTSAVE(const float* store, const int& count, int& unit, int& direction, int& status) {
  const TrSectionState& st = TRSECTSTATE;
  ScSettings& s = SCSETTINGS;
  status = 0;
  RSBUFBEGIN(direction, unit, status);
  if (status == RSBUSY) return;
  int one = 1, two = 2, four = 4;
  int k1 = st.k1, k2 = st.k2, n = std::clamp(s.NSECT1, 0, SCMAXPOINTS);
  RSBUFI4(&k1, one, unit, direction, status);
  RSBUFI4(&k2, one, unit, direction, status);
  RSBUFI4(&n, one, unit, direction, status);
  for (int k = k1;; k += step(k1, k2)) {
    RSBUFR(s.SECTVALUES[k - 1], n, unit, direction, status);
    RSBUFR(s.SECTBASES[k - 1], n, unit, direction, status);
    if (k == k2) break;
  }
  int forward = TRISFORWARD();
  RSBUFIO(&forward, one, unit, direction, status);
  // Slot A shelters the current window while slot B is loaded just to copy its edges; without it
  // the caller's window would be lost.
  TRWINSAVEA();
  TRWINRESTB();
  float edges[4] = {PLOTSTATE.x1, PLOTSTATE.y1, PLOTSTATE.x2, PLOTSTATE.y2};
  TRWINRESTA();
  RSBUFR(edges, four, unit, direction, status);
  for (int i = 0; i < count && status == 0; ++i) {
    const float* w = store + 8 * i;
    int code = PLNINT(w[0]), layer = PLNINT(w[7]);
    std::complex<float> p(w[1], w[2]);
    float z = w[4], sv = w[3];
    float tc[2] = {w[5], w[6]};
    RSBUFI4(&code, one, unit, direction, status);
    if (status != 0) break;
    RSBUFC8(&p, one, unit, direction, status);
    RSBUFR(&z, one, unit, direction, status);
    RSBUFR(&sv, one, unit, direction, status);
    RSBUFR(tc, two, unit, direction, status);
    RSBUFI4(&layer, one, unit, direction, status);
  }
  int end = -100;
  RSBUFI4(&end, one, unit, direction, status);
  RSWINDOWIO(direction, unit, status);
  if (status == 0) RSSECTIONIO(direction, unit, status);
}

// Points up to the first -100 are buffered in work, because the vertical factor stands in the
// section record behind that mark. Once it is known, the section and the buffered points are
// drawn, and later pathlines are drawn as they are read. A code of -1000 ends the file.
void TRSECTREAD(float* work, const int& n, int& unit, int& status, const float& vfac) {
  ScSettings& s = SCSETTINGS;
  TrSectionState& st = TRSECTSTATE;
  int two = 2;
  PLPENCOLOR(two);
  PLLINETYPE(two);
  int dir = RSREAD;
  status = 0;
  RSBUFBEGIN(dir, unit, status);
  if (status != 0) {
    if (status != RSBUSY) {
      int st2 = 0;
      RSBUFEND(dir, unit, st2);
    }
    return;
  }
  int one = 1, four = 4;
  // Closes the stream with a status of its own, so that the close cannot overwrite the error being
  // returned.
  auto fail = [&](const std::string& text, int code) {
    nv::errorLine(text);
    int st2 = 0;
    RSBUFEND(dir, unit, st2);
    status = code;
  };
  int k1 = 0, k2 = 0, np = 0;
  RSBUFI4(&k1, one, unit, dir, status);
  RSBUFI4(&k2, one, unit, dir, status);
  RSBUFI4(&np, one, unit, dir, status);
  if (status != 0) return fail("+++ERROR IN READING POINTS ON PATHLINES+++", status);
  // Counts and layers from the file are checked before any array is read.
  if (k1 < 1 || k1 > SCMAXLAY || k2 < 1 || k2 > SCMAXLAY || np < 0 || np > SCMAXPOINTS)
    return fail("+++ERROR IN READING POINTS ON PATHLINES+++", -1);
  st.k1 = k1;
  st.k2 = k2;
  s.NSECT1 = np;
  for (int k = k1;; k += step(k1, k2)) {
    RSBUFR(s.SECTVALUES[k - 1], np, unit, dir, status);
    RSBUFR(s.SECTBASES[k - 1], np, unit, dir, status);
    if (k == k2) break;
  }
  int forward = LTRUE;
  RSBUFIO(&forward, one, unit, dir, status);
  st.backward = LOGICAL(!nv::isTrue(forward));
  TRWINSAVEB();
  float edges[4] = {};
  RSBUFR(edges, four, unit, dir, status);
  if (status != 0) return fail("+++ERROR IN READING POINTS ON PATHLINES+++", status);
  PLOTSTATE.x1 = edges[0], PLOTSTATE.y1 = edges[1], PLOTSTATE.x2 = edges[2], PLOTSTATE.y2 = edges[3];
  PLWINSET();
  // The work array is taken as n by n floats; the product is formed in long long so that a large n
  // cannot overflow an int.
  const long long capacity = static_cast<long long>(n) * n;
  long long kept = 0;
  int pass = 1;
  for (;;) {
    int code = 0;
    RSBUFI4(&code, one, unit, dir, status);
    if (status != 0) return fail("+++ERROR IN READING POINTS ON PATHLINES+++", status);
    if (code == -1000) {
      RSBUFEND(dir, unit, status);
      TRWINRESTB();
      PLWINSET();
      int twelve = 12;
      PLSETPEN(twelve);
      return;
    }
    if (code == -100) {
      if (pass == 1) {
        RSWINDOWIO(dir, unit, status);
        RSSECTIONIO(dir, unit, status);
        if (status != 0) return fail("+++ERROR IN READING POINTS ON PATHLINES+++", status);
        // The window ordinates include the file's factor, so replacing it means scaling them too:
        // from 2 to 5 the ratio is 2.5 and an edge at 40 moves to 100. A requested factor of zero
        // or less keeps the file's own.
        if (vfac > 0.0f && s.VFAC != 0.0f) {
          const float ratio = vfac / s.VFAC;
          s.VFAC = vfac;
          PLOTSTATE.y1 *= ratio;
          PLOTSTATE.y2 *= ratio;
        }
        if (nv::isTrue(PLOTMODE.page)) {
          IOWAITLINE();
          PLNEWPAGE();
        }
        PLWINSET();
        int one1 = 1;
        PLPENCOLOR(one1);
        PLLINETYPE(one1);
        TRSECTDRAW(st.k1, st.k2, st.backward, LTRUE, LTRUE);
        PLPENCOLOR(two);
        PLLINETYPE(two);
        for (long long i = 0; i < kept; ++i) {
          const float* w = work + 3 * i;
          tr::drawPoint(PLNINT(w[0]), tr::sectionAbscissa(w[1], nv::isTrue(st.backward)), s.VFAC * w[2]);
        }
      }
      ++pass;
      continue;
    }
    std::complex<float> p;
    float zstc[4] = {};
    int layer = 0;
    RSBUFC8(&p, one, unit, dir, status);
    RSBUFR4C(zstc, four, unit, dir, status);
    RSBUFI4(&layer, one, unit, dir, status);
    if (status != 0) return fail("+++ERROR IN READING POINTS ON PATHLINES+++", status);
    if (pass == 1) {
      // Each point takes three floats: n = 10 gives 100 places, so 33 points fit and the next is
      // refused.
      if (3 * (kept + 1) > capacity)
        return fail("+++PATHLINE FILE TOO LARGE TO BE READ BY PROGRAM, PROCESS ABORTED+++", -10);
      float* w = work + 3 * kept;
      w[0] = static_cast<float>(code);
      // The file holds elevation before distance; the buffer keeps them the other way round.
      w[1] = zstc[1];
      w[2] = zstc[0];
      ++kept;
    } else {
      TRLAYERLINE(layer);
      tr::drawPoint(code, tr::sectionAbscissa(zstc[1], nv::isTrue(st.backward)), s.VFAC * zstc[0]);
    }
  }
}

}  // namespace nuvek
