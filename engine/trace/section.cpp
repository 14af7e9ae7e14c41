// The SECTION command: a vertical section of the model along a straight
// line, the quantity of the current grid kind evaluated at evenly spaced
// points for a range of layers and drawn with the layers' geometry; the
// section record of the section file.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/sequence.h"
#include "engine/command/start.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "engine/output/records.h"
#include "engine/trace/section.h"
#include "engine/trace/trace_internal.h"

namespace nuvek {

// The section line, its points and its values; the path reader also puts the found pathline in the
// point arrays, so a lookup and a section overwrite each other's points.
NV_CONSTINIT ScSettings SCSETTINGS;
NV_CONSTINIT ScCommand SCCOMMAND;

namespace sc {

// The inner maximum keeps the upper bound at 1 or more when there are no layers, as std::clamp
// requires bounds in order.
int clampLayer(int n) { return std::clamp(n, 1, std::max(1, AQNLAYERS())); }

// Keeps the window with the vertical exaggeration divided out, so that rescale can apply another
// factor later. A y2 of 200 at VFAC 10 is kept as 20 and becomes 100 at VFAC 5. It must run after
// any change of the section window, or rescale would bring back the old one.
void keepWindow() {
  ScCommand& c = SCCOMMAND;
  const PlotState& p = PLOTSTATE;
  const float v = SCSETTINGS.VFAC != 0.0f ? SCSETTINGS.VFAC : 1.0f;
  c.keptX1 = p.x1;
  c.keptX2 = p.x2;
  c.keptY1 = p.y1 / v;
  c.keptY2 = p.y2 / v;
}

void rescale() {
  const ScCommand& c = SCCOMMAND;
  PlotState& p = PLOTSTATE;
  p.x1 = c.keptX1;
  p.x2 = c.keptX2;
  p.y1 = c.keptY1 * SCSETTINGS.VFAC;
  p.y2 = c.keptY2 * SCSETTINGS.VFAC;
}

// Without a number the current factor is reported. A number that cannot be read leaves the old
// factor in place.
void vfac(bool rescaleWithoutW) {
  ScSettings& s = SCSETTINGS;
  if (!pr::wordExists(2)) {
    tr::line(STREAM_MESSAGES, "CURRENT VALUE OF VFAC IS: " + fmt::pew(s.VFAC, 13, 5));
    return;
  }
  const float v = PRGETREAL(2);
  if (nv::flagged()) return;
  // A factor of 0 flattens the section, and the section view divides by it.
  if (v == 0.0f) {
    // Raising the missing-parameter flag lets a factor of 0 be handled as a bad command, with the
    // old factor kept.
    PARSESTATE.MISSING = LTRUE;
    return;
  }
  s.VFAC = v;
  // The third word overrides this default. A caller passing true therefore gets the window
  // rescaled unless another letter is given, while the SECTION command rescales only on W.
  char w = rescaleWithoutW ? 'W' : ' ';
  if (pr::wordExists(3)) PRGETCHAR(w, 3);
  if (w == 'W' || w == 'w') rescale();
}

}  // namespace sc

namespace {

constexpr const char* kKeys = "WIND VFAC PLOT COMP SECT BASE HEAD POTE PSI SURF HELP VIEW PAGE LOWB LAYE TOP LEAK LKUP RETU $";
// The number found by menu::match is cast to Key, so the order here must be that of kKeys, counted
// from 1. A new keyword goes into both lists at the same place, with RETU staying last.
enum Key { WIND = 1, VFAC, PLOT, COMP, SECT, BASE, HEAD, POTE, PSI, SURF, HELP, VIEW, PAGE, LOWB, LAYE, TOP, LEAK, LKUP, RETU };
static_assert(menu::ends(kKeys, RETU, "RETU"), "SECTION keywords");

const menu::Frame kFrame{"section#", "+++ILLEGAL COMMAND IN SECTION+++", "+++ILLEGAL OR MISSING PARAMETERS IN SECTION+++"};

// The evaluators handed to SECTION, bundled so that compute can choose among them by the current
// grid kind.
struct Functions {
  SectionValue head;
  SectionOmega omega;
  SectionValue psi;
  SectionValue headTop;
  SectionValue base;
  SectionValue baseTwin;
};

// The line geometry and the section window; false when the two ends
// coincide (the line has no direction and nothing changes).
bool geometry() {
  ScSettings& s = SCSETTINGS;
  const float dx = s.RX2S - s.RX1S, dy = s.RY2S - s.RY1S;
  const float len = std::sqrt(dx * dx + dy * dy);
  // Written as a negation so that a length that is not a number is refused as well.
  if (!(len > 0.0f)) return false;
  // The unit direction turns a distance along the section into plan coordinates: ends (0,0) and
  // (30,40) give length 50 and direction (0.6, 0.8).
  s.SECTLENGTH = len;
  s.SECTDIRX = dx / len;
  s.SECTDIRY = dy / len;
  PlotState& p = PLOTSTATE;
  p.x1 = 0.0f;
  p.y1 = 0.0f;
  p.x2 = p.y2 = len;
  sc::keepWindow();
  return true;
}

// Fills SECTVALUES by layer and point for the chosen layers, gathers the extremes, and sets the
// window to fit them.
void compute(const Functions& f, float& maximum, float& minimum) {
  ScSettings& s = SCSETTINGS;
  ScCommand& c = SCCOMMAND;
  // The extremes start reversed, so the first value replaces both.
  maximum = -tr::kBig;
  minimum = tr::kBig;
  geometry();
  // At least two points are needed because the spacing divides by n - 1.
  const int n = std::clamp(s.NSECT1, 2, SCMAXPOINTS);
  s.NSECT1 = s.NSECT2 = s.NSECT3 = n;
  for (int j = 1; j <= n; ++j) {
    // Both ends are included: five points on a length of 100 lie at 0, 25, 50, 75 and 100.
    s.SECTX[j - 1] = static_cast<float>(j - 1) * s.SECTLENGTH / static_cast<float>(n - 1);
    s.SECTY[j - 1] = 0.0f;
  }
  const int k1 = sc::clampLayer(c.k1), k2 = sc::clampLayer(c.k2);
  // The loop runs from k2 to k1 in whichever direction that is, both included, and ends by the
  // test at the bottom: k1 = 3 and k2 = 1 visit 1, 2, 3.
  const int dk = k1 >= k2 ? 1 : -1;
  const int kind = out::gridKind();
  for (int k = k2;; k += dk) {
    for (int j = 1; j <= n; ++j) {
      const float sj = s.SECTX[j - 1];
      scomplex P(s.RX1S + s.SECTDIRX * sj, s.RY1S + s.SECTDIRY * sj);
      int layer = k;
      float& v = s.SECTVALUES[k - 1][j - 1];
      switch (kind) {
        case 1: v = f.head(layer, P); break;
        case 2: v = f.omega(layer, P).real(); break;
        case 3: v = f.psi(layer, P); break;
        case 4: v = f.headTop(layer, P); break;
        case 5: v = f.baseTwin(layer, P); break;
        // The second layer number is the layer itself with LKUP on and the next one with it off.
        case 6: v = FELEAK(layer, nv::isTrue(c.lkup) ? layer : layer + 1, P, 0.0f); break;
        default: break;
      }
      // SECTY is 0 at all points here, so the level 0 always lies within the window.
      minimum = std::min({minimum, s.SECTY[j - 1], v});
      // The geometry to be drawn widens the range too, so that the base and the top fit the
      // window. The surface is considered only while the top is off.
      if (nv::isTrue(c.base)) minimum = std::min(minimum, AQBASE(layer, P));
      maximum = std::max({maximum, s.SECTY[j - 1], v});
      if (nv::isTrue(c.top)) maximum = std::max(maximum, AQTOP(layer, P));
      else if (nv::isTrue(c.surf)) maximum = std::max(maximum, FEHEADTOP(layer, P));
    }
    if (k == k1) break;
  }
  PlotState& p = PLOTSTATE;
  p.x1 = 0.0f;
  p.x2 = s.SECTX[n - 1];
  // The window is in exaggerated units because plot multiplies the values by VFAC as it draws
  // them.
  p.y1 = minimum * s.VFAC;
  p.y2 = maximum * s.VFAC;
  sc::keepWindow();
}

void report(float minimum, float maximum) {
  tr::lines(STREAM_MESSAGES, {"MIN VAL AND MAX VAL : " + fmt::ew(minimum, 14, 6) + fmt::ew(maximum, 14, 6),
                              "YOU MAY ENTER WINDOW AND/OR VFAC PRIOR TO PLOTTING"});
}

// ON (true), OFF (false) of word 2; false without a change when missing.
bool onOff(int& flag, bool anyMatchSets) {
  int which = 0;
  PRKEYWORD("ON OFF $", 2, which);
  if (nv::flagged()) return false;
  // The two forms differ for a result that is neither ON nor OFF: with anyMatchSets it turns the
  // flag on, without it the flag goes off.
  flag = LOGICAL(anyMatchSets ? which != 2 : which == 1);
  return true;
}

void plot(const Functions& f) {
  ScSettings& s = SCSETTINGS;
  ScCommand& c = SCCOMMAND;
  // A PLOT without a COMPUTE before it works out 500 points first. Results already computed are
  // drawn in the current window, so a WINDOW or VFAC given in between takes effect.
  if (!nv::isTrue(c.computed)) {
    s.NSECT1 = s.NSECT2 = s.NSECT3 = 500;
    compute(f, c.maximum, c.minimum);
    c.computed = LTRUE;
  }
  GUSETPLOTFLAG(LFALSE);
  GUSETPLOTFLAG2(LFALSE);
  GUVIEWOP12();
  GUCLEARDRAWING();
  GUSETINSECTION(LTRUE);
  GUSAVECANVAS();
  PLWINSET();
  GUSETTRACEPEN(0);
  int k1 = sc::clampLayer(c.k1), k2 = sc::clampLayer(c.k2);
  int reverse = LFALSE;
  MNSECTIONDRAW(k1, k2, s.RX1S, s.RY1S, s.RX2S, s.RY2S, c.base, c.lowb, c.top, c.surf, reverse);
  const int n = std::clamp(s.NSECT1, 1, SCMAXPOINTS);
  // Layers are drawn from the highest number down. The first point of a layer moves the pen and
  // the others draw. VFAC is applied here and not in the stored values, so a new factor needs no
  // new computation.
  for (int k = std::max(k1, k2); k >= std::min(k1, k2); --k)
    for (int j = 1; j <= n; ++j) PLDRAW(s.SECTX[j - 1], s.VFAC * s.SECTVALUES[k - 1][j - 1], j == 1 ? 0 : 1);
  GUPENWIDRESET1();
}

}  // namespace

void SECTION(SectionValue head, SectionOmega omega, SectionValue psi, SectionValue headTop, SectionValue base,
             SectionValue baseTwin) {
  const Functions f{head, omega, psi, headTop, base, baseTwin};
  ScSettings& s = SCSETTINGS;
  ScCommand& c = SCCOMMAND;
  // The plan window is saved once, before any section window replaces it. The flag is set again by
  // RETURN; without it a second entry would save the section's window as the plan's.
  if (nv::isTrue(c.firstEntry)) {
    GUSAVECANVAS();
    const PlotState& p = PLOTSTATE;
    c.planWindow[0] = p.x1, c.planWindow[1] = p.y1, c.planWindow[2] = p.x2, c.planWindow[3] = p.y2;
    c.planNx = p.nx;
    c.firstEntry = LFALSE;
  }
  for (menu::Loop loop(kFrame);;) {
    loop.read([] {
      tr::lines(STREAM_MESSAGES,
                {"\\\\\\  Module=SECTION             Level=1    Routine=INPUT             ///",
                 "<SECTION>[RX1,RY1,RX2,RY2]<WINDOW>[RX1,RY1,RX2,RY2]<VFAC>[FAC][<W>]",
                 "<LAYER>(NR.START,NR.END)<COMPUTE>(NR. OF POINTS)<HEAD><POTENTIAL><PSI><LEAK>",
                 "<LOWBOUN>(<ON>/<OFF>)<BASE>(<ON>/<OFF>)<TOP>(<ON>/<OFF>)'<SURFACE>(<ON>/<OFF>)",
                 "<LKUP>(<ON>/<OFF>)<PLOT><VIEWPORT>(FACTOR)[X1,Y1]<HELP><PAGE><RETURN>"});
    });
    int key = 0;
    if (!menu::match(kKeys, key)) continue;
    switch (static_cast<Key>(key)) {
      case WIND:
        PLWINDOWCMD();
        sc::keepWindow();
        break;
      case VFAC: sc::vfac(false); break;
      case PLOT: plot(f); break;
      case COMP: {
        if (pr::wordExists(2)) {
          const int n = PRGETINT(2);
          // A bad number leaves the switch with the old count and nothing computed.
          if (nv::flagged()) break;
          s.NSECT1 = n;
        }
        // The count is brought into the range 2 to SCMAXPOINTS with a message, and the computation
        // then goes ahead.
        if (s.NSECT1 > SCMAXPOINTS) {
          s.NSECT1 = SCMAXPOINTS;
          nv::errorLine("+++MAX NR. OF POINTS EXCEEDED; IT IS SET TO " + fmt::iw(SCMAXPOINTS, 4));
        } else if (s.NSECT1 < 2) {
          s.NSECT1 = 2;
          nv::errorLine("NR OF POINTS SHOULD BE GREATER THAN OR EQUAL TO TWO");
        }
        s.NSECT2 = s.NSECT3 = s.NSECT1;
        compute(f, c.maximum, c.minimum);
        report(c.minimum, c.maximum);
        c.computed = LTRUE;
        break;
      }
      case SECT: {
        if (pr::wordExists(2)) {
          float* ends[4] = {&s.RX1S, &s.RY1S, &s.RX2S, &s.RY2S};
          bool all = true;
          for (int i = 0; i < 4 && all; ++i) {
            const float v = PRGETREAL(i + 2);
            if (nv::flagged()) all = false;
            else *ends[i] = v;
          }
          if (!all) break;
          // The new section line is drawn at once in plan coordinates, before geometry replaces
          // the window with the section's own.
          GUSETTRACEPEN(0);
          int seven = 7;
          PLPENCOLOR(seven);
          PLLINETYPE(seven);
          PLDRAW(s.RX1S, s.RY1S, 0);
          PLDRAW(s.RX2S, s.RY2S, 1);
          GUPENWIDRESET1();
        } else {
          tr::line(STREAM_MESSAGES, "RX1S,RY1S,RX2S,RY2S=" + fmt::ew(s.RX1S, 14, 6) + fmt::ew(s.RY1S, 14, 6) +
                                        fmt::ew(s.RX2S, 14, 6) + fmt::ew(s.RY2S, 14, 6));
        }
        geometry();
        break;
      }
      case BASE: onOff(c.base, true); break;
      case TOP: onOff(c.top, true); break;
      case HEAD:
      case POTE:
      case PSI:
      case LEAK: {
        // These numbers are the cases of the switch in compute; 4 is set by SURFACE without a
        // parameter.
        int kind = key == HEAD ? 1 : key == POTE ? 2 : key == PSI ? 3 : 6;
        GRSETKIND(kind);
        break;
      }
      case SURF:
        // The keyword has two uses: alone it selects the quantity to plot, and with ON or OFF it
        // controls the surface line.
        if (!pr::wordExists(2)) {
          int kind = 4;
          GRSETKIND(kind);
        } else {
          onOff(c.surf, false);
        }
        break;
      case HELP: nv::showHelp("SecIn.hlp"); break;
      case VIEW:
        PLWINDOWOFS();
        sc::keepWindow();
        break;
      case PAGE: PLBEGIN(); break;
      case LOWB: onOff(c.lowb, false); break;
      case LAYE: {
        const int a = PRGETINT(2);
        if (nv::flagged()) break;
        // One number selects a single layer. Both are read before either is stored, so a bad
        // second number leaves the old range. With three layers, 2 and 9 become 2 and 3.
        int b = a;
        if (pr::wordExists(3)) {
          b = PRGETINT(3);
          if (nv::flagged()) break;
        }
        c.k1 = sc::clampLayer(a);
        c.k2 = sc::clampLayer(b);
        break;
      }
      case LKUP: {
        // The leakage boundary setting is passed on only when the flag was really set from the
        // command.
        if (!onOff(c.lkup, false)) break;
        int upper = c.lkup;
        MNLEAKBNDSET(upper);
        break;
      }
      case RETU: {
        // During a replay the command ends without restoring the plan view, and the first-entry
        // flag stays off, so the saved plan window is kept for the next entry.
        if (nv::isTrue(GUREPLAYING())) return;
        PlotState& p = PLOTSTATE;
        p.x1 = c.planWindow[0], p.y1 = c.planWindow[1], p.x2 = c.planWindow[2], p.y2 = c.planWindow[3];
        p.nx = c.planNx;
        PLWINSET();
        const int n = std::clamp(s.NSECT1, 2, SCMAXPOINTS);
        // Spreads the abscissas evenly over the plan window's width. They are then no longer
        // distances along the section line.
        for (int j = 1; j <= n; ++j)
          s.SECTX[j - 1] = p.x1 + static_cast<float>(j - 1) * (p.x2 - p.x1) / static_cast<float>(n - 1);
        s.NSECT2 = s.NSECT3 = s.NSECT1;
        GURESTCANVAS();
        GUSETPLOTFLAG(LTRUE);
        GUSETPLOTFLAG2(LTRUE);
        GUCLEARDRAWING();
        GUVIEWOP12();
        GUSETINSECTION(LFALSE);
        c.firstEntry = LTRUE;
        // The next PLOT must compute again, since the abscissas have just been overwritten.
        c.computed = LFALSE;
        return;
      }
    }
  }
}

// One routine serves both directions: locals are filled from the settings, passed through the
// record calls, and copied back. The order of the calls is the layout of the record. SECTVALUES is
// not part of it.
void RSSECTIONIO(int& direction, int& unit, int& status) {
  ScSettings& s = SCSETTINGS;
  int three = 3, eight = 8, one = 1;
  // The counts go through a local array so that a refused record leaves the current ones
  // untouched.
  int counts[3] = {s.NSECT1, s.NSECT2, s.NSECT3};
  RSBUFI4(counts, three, unit, direction, status);
  if (status != 0) return;
  // Every count governs an array of 5000 points: check all three before
  // any array is moved.
  for (int i = 0; i < 3; ++i) {
    if (counts[i] > SCMAXPOINTS || counts[i] < 0) {
      tr::lines(STREAM_ERROR, {"+++THE NUMBER OF POINTS READ IN SECTION EQUALS " + fmt::iw(counts[i], 6),
                               "   WHICH IS LARGER THAN THE MAXIMUM ALLOWABLE OF " + fmt::iw(SCMAXPOINTS, 6) + "+++"});
      status = -1;
      return;
    }
  }
  s.NSECT1 = counts[0];
  s.NSECT2 = counts[1];
  s.NSECT3 = counts[2];
  // The order here must match the assignments below.
  float view[8] = {s.VFAC, s.RX1S, s.RY1S, s.RX2S, s.RY2S, s.SECTLENGTH, s.SECTDIRX, s.SECTDIRY};
  RSBUFR(view, eight, unit, direction, status);
  int flag = s.TRSECTVIEW;
  RSBUFIO(&flag, one, unit, direction, status);
  // The view and the flag are taken over only after both transfers succeeded, so a failure does
  // not leave a half-changed section line.
  if (status != 0) return;
  s.VFAC = view[0], s.RX1S = view[1], s.RY1S = view[2], s.RX2S = view[3], s.RY2S = view[4];
  s.SECTLENGTH = view[5], s.SECTDIRX = view[6], s.SECTDIRY = view[7];
  s.TRSECTVIEW = flag;
  // The lengths come from the counts checked above, which keeps the transfers within the arrays.
  RSBUFR(s.SECTX, s.NSECT1, unit, direction, status);
  RSBUFR(s.SECTY, s.NSECT2, unit, direction, status);
  RSBUFR(s.SECTS, s.NSECT3, unit, direction, status);
}

}  // namespace nuvek
