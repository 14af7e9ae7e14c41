// The tracer's element tables: wells as point records, line-sinks,
// double-roots and zone sides as line records, curvilinear elements as
// curvilinear records, filled when tracing starts; the queries on them.
#include <cmath>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/lineio.h"
#include "engine/command/sequence.h"
#include "engine/command/start.h"
#include "engine/elements/droots.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/wells.h"
#include "engine/trace/trace.h"
#include "engine/trace/trace_internal.h"

namespace nuvek {

// Holds the tracer's own copies of the model's elements and answers questions about them. TRFILL
// checks the counts against the capacities, forgets old probe results, then lets the fillers
// append: wells to the point table, line-sinks, double-roots and zone sides to the line table, and
// the strings to the curve table. It then compares each table with its expected count and empties
// all three on a mismatch. The queries below take or give 1-based record numbers, which hold only
// until the next fill.
NV_CONSTINIT TrPointTab TRPOINTTAB;
NV_CONSTINIT TrLineTab TRLINETAB;
NV_CONSTINIT TrCurveTab TRCURVETAB;
NV_CONSTINIT TrCore TRCORE;

namespace tr {

// Gives the probe keys and counts the values of a newly made TrCore. The step state of the
// pathline stays as it is, whereas forgetModel restarts the whole of TRCORE.
void forgetProbes() {
  TrCore& c = TRCORE;
  const TrCore fresh;
  for (int i = 0; i < 3; ++i) c.ptKey[i] = fresh.ptKey[i];
  c.ptCount = fresh.ptCount;
  for (int i = 0; i < 6; ++i) c.lnKey[i] = c.cuKey[i] = fresh.lnKey[i];
  c.lnCount = c.cuCount = fresh.lnCount;
  c.loKey[0] = c.loKey[1] = fresh.loKey[0];
  c.loRecord = 0;
}

void forgetModel() {
  nv::restart(TRPOINTTAB);
  nv::restart(TRLINETAB);
  nv::restart(TRCURVETAB);
  nv::restart(TRCORE);
}

}  // namespace tr

namespace {

void addWell(int slot, int layer) {
  TrPointTab& t = TRPOINTTAB;
  const WlTable& w = WLTABLE;
  // The fillers append without testing the capacity; TRFILL has compared the counts with the table
  // sizes before it calls them.
  const int e = t.npt++;
  const scomplex z = w.Z[slot - 1];
  t.ptx[e] = z.real();
  t.pty[e] = z.imag();
  t.pttop[e] = AQTOP(layer, z);
  t.ptkind[e] = 2;
  t.ptlayer[e] = layer;
  t.ptradius[e] = w.RADIUS[slot - 1];
}

// The sides of every zone polygon, the way the zone filler walks them.
int zoneSides() {
  int n = 0;
  for (int zone = 1; zone <= AQZONES.NZONES; ++zone) n += BNNSIDES(AQZONES.POLY[zone - 1]);
  return n;
}

}  // namespace

void TRFILLWELLS() {
  const WlTable& w = WLTABLE;
  if (w.N == 0) return;
  // Every layer that can hold a well, so that the records match the count
  // of all wells.
  for (int L = 1; L <= WLMAXLAY; ++L) {
    // Records run by layer and, within a layer, by these four groups. TRNEARWELL returns the first
    // match, so this order decides between wells that lie close together.
    for (int i = 0; i < w.NGIVEN[L - 1]; ++i) addWell(w.GIVEN[L - 1][i], L);
    for (int i = 0; i < w.NHEADW[L - 1]; ++i) addWell(w.HEADW[L - 1][i], L);
    for (int i = 0; i < w.NTRANS[L - 1]; ++i) addWell(w.TRANSW[L - 1][i], L);
    for (int i = 0; i < w.NMULTI[L - 1]; ++i) addWell(w.MULTI[L - 1][i], L);
  }
}

void TRFILLZONES() {
  TrLineTab& t = TRLINETAB;
  for (int zone = 1; zone <= AQZONES.NZONES; ++zone) {
    const int poly = AQZONES.POLY[zone - 1];
    const int layer = AQZONES.LAYER[zone - 1];
    const int ns = BNNSIDES(poly);
    for (int j = 1; j <= ns; ++j) {
      dcomplex a, b;
      BNVERTEX(a, j, poly);
      // For the last side this is ns + 1, for example 5 on a four-sided zone, so the closing side
      // depends on BNVERTEX accepting that index as the first vertex.
      const int next = j + 1;
      BNVERTEX(b, next, poly);
      const int e = t.nln++;
      t.lnx1[e] = static_cast<float>(a.real());
      t.lny1[e] = static_cast<float>(a.imag());
      t.lnx2[e] = static_cast<float>(b.real());
      t.lny2[e] = static_cast<float>(b.imag());
      const scomplex mid(0.5f * (t.lnx1[e] + t.lnx2[e]), 0.5f * (t.lny1[e] + t.lny2[e]));
      t.lntop[e] = AQTOP(layer, mid);
      t.lnkind[e] = 2;
      t.lnlayer[e] = layer;
      const float dx = t.lnx2[e] - t.lnx1[e], dy = t.lny2[e] - t.lny1[e];
      // The differences come from the rounded end points, so length and angle agree with the
      // stored coordinates. With dx = 3 and dy = 4 the length is 5.
      t.lnlength[e] = static_cast<float>(std::sqrt(static_cast<double>(dx * dx) + static_cast<double>(dy * dy)));
      t.lnangle[e] = std::atan2(dy, dx);
      t.lnwidth[e] = 0.0f;
      t.lnporosity[e] = 0.0f;
    }
  }
}

int TRNZONESIDES() { return zoneSides(); }

int TRNDROOTS() { return DRTABLE.COUNT; }

void TRFILLDROOTS(int& nline, float* x1, float* y1, float* x2, float* y2, float* top, int* kind, int* layer,
                  float* length, float* angle, float* width, float* porosity) {
  const DrTable& d = DRTABLE;
  if (d.COUNT == 0) return;
  // Tracing codes of the kinds crack, canal, leaky wall, drain and
  // impermeable wall.
  static constexpr int kCode[DRNKIND] = {4, 1, 2, 5, 3};
  // Every layer that can hold an element, so that the records match the
  // count of all double-roots.
  for (int L = 1; L <= nv::MAXLAYERS; ++L)
    for (int k = 1; k <= DRNKIND; ++k)
      for (int n = 0; n < d.COUNT && n < DRMAX; ++n) {
        // An element whose layer or kind lies outside the loops gets no record, which leaves the
        // table short of the element count.
        if (d.LAYER[n] != L || d.KIND[n] != k) continue;
        // nline belongs to the caller and goes on from the records already there, so these follow
        // the line-sinks.
        const int e = nline++;
        const scomplex a = d.Z1[n], b = d.Z2[n];
        x1[e] = a.real();
        y1[e] = a.imag();
        x2[e] = b.real();
        y2[e] = b.imag();
        top[e] = AQTOP(L, 0.5f * (a + b));
        // Kinds start at 1 and the array at 0: kind 1 is stored as code 4, kind 2 as code 1.
        kind[e] = kCode[k - 1];
        layer[e] = L;
        const float dx = b.real() - a.real(), dy = b.imag() - a.imag();
        length[e] = static_cast<float>(std::sqrt(static_cast<double>(dx * dx) + static_cast<double>(dy * dy)));
        angle[e] = std::atan2(dy, dx);
        // Width and porosity are copied for cracks and leaky walls; the other kinds get zero in
        // both.
        const bool wall = k == DRKCRACK || k == DRKLEAKY;
        width[e] = wall ? d.WIDTH[n] : 0.0f;
        porosity[e] = wall ? d.POROSITY[n] : 0.0f;
      }
}

// Sets status to 0 when the tables are filled, 1 when an element count exceeds its table (the
// tables are then left as they were), and 2 when a filler and its count disagree.
void TRFILL(int& status) {
  status = 0;
  const int nw = MNNWELLS(), nl = MNNLINEELEM(), nc = MNNTRACEELEM();
  if (nw > TRMAXPOINTS || nl > TRMAXLINES || nc > TRMAXCURVES) {
    status = 1;
    return;
  }
  tr::forgetProbes();
  TrPointTab& pt = TRPOINTTAB;
  TrLineTab& ln = TRLINETAB;
  TrCurveTab& cu = TRCURVETAB;
  pt.npt = 0;
  TRFILLWELLS();
  // Set to zero once for three fillers: each one appends at ln.nln, so a reset between them would
  // overwrite the records of the one before.
  ln.nln = 0;
  LSTRFILL(ln.nln, ln.lnx1, ln.lny1, ln.lnx2, ln.lny2, ln.lntop, ln.lnkind, ln.lnlayer, ln.lnlength, ln.lnangle,
           ln.lnwidth, ln.lnporosity);
  TRFILLDROOTS(ln.nln, ln.lnx1, ln.lny1, ln.lnx2, ln.lny2, ln.lntop, ln.lnkind, ln.lnlayer, ln.lnlength, ln.lnangle,
               ln.lnwidth, ln.lnporosity);
  TRFILLZONES();
  cu.ncu = 0;
  TRFILLCURVES();
  tr::tablesChanged();
  // A filler that disagrees with its count leaves tables that do not
  // describe the model: refuse the start rather than trace through them.
  const char* which = pt.npt != nw   ? "POINT"
                      : ln.nln != nl ? "LINE"
                      : cu.ncu != nc ? "CURVILINEAR"
                                     : nullptr;
  if (which != nullptr) {
    tr::line(STREAM_ERROR, std::string("+++TRFILL: ERROR IN READING ") + which + " ELEMENTS+++");
    // With zero counts the record queries reject every number and the well search finds nothing.
    pt.npt = ln.nln = cu.ncu = 0;
    status = 2;
  }
}

// Finds the first well in table order within limit, not the nearest: with limit 5, a well at
// distance 3 is returned before a later one at distance 1. The layer is that of the point (x, y,
// z). index is 1-based, and 0 when none is found.
int TRNEARWELL(const float& x, const float& y, const float& z, int& index, const float& limit) {
  const TrPointTab& t = TRPOINTTAB;
  const int L = AQFINDLAYER(x, y, z);
  for (int i = 0; i < t.npt; ++i) {
    if (t.ptlayer[i] != L) continue;
    if (std::hypot(t.ptx[i] - x, t.pty[i] - y) <= limit) {
      index = i + 1;
      return LTRUE;
    }
  }
  index = 0;
  return LFALSE;
}

float TRLNPOROSITY(const int& record) {
  if (record < 1 || record > TRLINETAB.nln) return 0.0f;
  return TRLINETAB.lnporosity[record - 1];
}

namespace {

// Piecewise linear through values at X = -1, 0 and 1, constant beyond the ends. For p = {2, 4, 8}
// and X = -0.25 the result is 0.25 * 2 + 0.75 * 4 = 3.5.
float interpolate(const float (&p)[3], float X) {
  if (X < -1.0f) return p[0];
  if (X < 0.0f) return -X * p[0] + (1.0f + X) * p[1];
  if (X < 1.0f) return (1.0f - X) * p[1] + X * p[2];
  return p[2];
}

}  // namespace

float TRCUPOROSITY(const int& record, const float& x, const float& y, const float&) {
  if (record < 1 || record > TRCURVETAB.ncu) return 0.0f;
  scomplex Z;
  // The real part of the local coordinate is the place along the element, which picks the value
  // between its three stored ones.
  TRCULOCAL(Z, record, scomplex(x, y));
  return interpolate(TRCURVETAB.cuporosity[record - 1], Z.real());
}

float TRCUWIDTH(const int& record, const float& x, const float& y, const float&) {
  if (record < 1 || record > TRCURVETAB.ncu) return 0.0f;
  scomplex Z;
  TRCULOCAL(Z, record, scomplex(x, y));
  return interpolate(TRCURVETAB.cuwidth[record - 1], Z.real());
}

// Gives the distance in the element's local coordinates, where it runs from -1 to 1, not in map
// units. Beyond an end it is measured to that end: X = 1.3 and Y = 0.4 give 0.5. A bad record or
// another layer returns false with d = 0, so test the result before using d.
int TRCUDIST(const int& record, const float& x, const float& y, const float& z, float& d) {
  d = 0.0f;
  if (record < 1 || record > TRCURVETAB.ncu) return LFALSE;
  if (AQFINDLAYER(x, y, z) != TRCURVETAB.culayer[record - 1]) return LFALSE;
  scomplex Z;
  TRCULOCAL(Z, record, scomplex(x, y));
  const float X = Z.real(), Y = Z.imag();
  if (X < -1.0f) d = std::sqrt((X + 1.0f) * (X + 1.0f) + Y * Y);
  else if (X > 1.0f) d = std::sqrt((X - 1.0f) * (X - 1.0f) + Y * Y);
  else d = std::fabs(Y);
  return LTRUE;
}

}  // namespace nuvek
