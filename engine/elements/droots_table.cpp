// The double-root table, the DROOT command that fills it from command lines,
// the sort that orders it by layer and kind, and its reset.
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "engine/aquifer/aquifer.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/elements/droots.h"
#include "engine/solver/state.h"

namespace nuvek {

// Holds the double-root elements and the command loop that edits them. DROOT reads command lines;
// a kind command enters elementEntry, which passes each data line to DRSTORE until a line starts
// with a letter, and that line goes back to the menu. DRSTORE appends elements in the order of
// entry, so the table is not usable for layer sums until RETURN runs DRSORT, which orders it,
// rebuilds the indices and clears the coefficients. Changes to the table drop the cached results,
// and the stored solution is marked invalid.
NV_CONSTINIT DrTable DRTABLE;
// The settings for elements still to be entered. Each stored element keeps its own copy, so a
// later change does not reach it.
NV_CONSTINIT DrSettings DRSET;

namespace {

constexpr const char* kMissing = "+++ILLEGAL OR MISSING PARAMETERS+++";
constexpr const char* kElementError = "+++ILLEGAL OR MISSING PARAMETERS IN DROOT+++";
constexpr const char* kNotStored = "ELEMENT DATA NOT STORED+++";

// The numbers are the positions in kKeywords, counted from 1, and both must change together. DROOT
// also passes the first five on as the element kind, so they must equal the DRK constants.
enum Keyword { CRAC = 1, CANA, LEAK, DRAI, IMPE, HELP, RAD, TOL, POLE, CONT, DELT, PDRAW, RETU, RESE, COMM, LAYE };
constexpr const char* kKeywords = "CRAC CANA LEAK DRAI IMPE HELP RAD TOL POLE CONT DELT PDRAW RETU RESE COMM LAYE $";
static_assert(menu::ends(kKeywords, LAYE, "LAYE"));

using nv::flagged;

// A value that the element model cannot take: reported as a missing
// parameter at the next banner, the setting kept.
void refuse() {
  PARSESTATE.MISSING = LTRUE;
  PARSESTATE.ILLEGAL = LTRUE;
}

std::string layerField(int layer) { return fmt::iw(layer, 4); }

void mainBanner(int layer) {
  io::messageSet(1, "\\\\\\  Module=DOUBLE-ROOT; Layer=" + layerField(layer) + "   Level=1    Routine=" +
                "INPUT           ///");
  io::messageSet(2, "<CRACK><DRAIN><CANAL><LEAK><IMPERM><POLES>(NR,ORDER)<PDRAW>");
  io::messageSet(3, std::string("<CONTROL>(NR OF CONTROL PTS)<RADIUS>(R)<DELTA>(DIST. OF POLE ") + "FROM ELMT,");
  io::messageSet(4, std::string("AS A FRACTION OF ELMT LENGTH)<TOL>(RTOL)") + "<HELP><RESET><RETURN>");
  IOLINE(STREAM_MESSAGES, 4);
}

void kindBanner(int layer, int kind) {
  const std::string L = layerField(layer);
  std::string first, second;
  switch (kind) {
    case DRKCRACK:
      first = "  Module=DOUBLE-ROOT; Layer=" + L + "  Level=1   Routine=CRACK" + "             ///";
      second = std::string("(X1,Y1 X2,Y2,TRANSM.(=K*WIDTH),WIDTH,POR.)[NR CONT.PTS]") + "[[LABEL]]<COMMAND>";
      break;
    case DRKCANAL:
      first = "  Module=DOUBLE-ROOT; Layer=" + L + "  Level=1   Routine=CANAL" + "             ///";
      second = "(X1,Y1 X2,Y2,HEAD)[NR CONTRL PTS][[LABEL]]<COMMAND>";
      break;
    case DRKLEAKY:
      first = "  Module=DOUBLE-ROOT; Layer=" + L + " Level=1 Routine=LEAKY WA" + "LL     ///";
      second = std::string("(X1,Y1 X2,Y2,RESIST.(=WIDTH/K),WIDTH,POR.)[NR CONT. PTS]") + "[[LABEL]]<COMMAND>";
      break;
    case DRKDRAIN:
      first = "  Module=DOUBLE-ROOT; Layer=" + L + "  Level=1   Routine=DRAIN" + "             ///";
      second = "(X1,Y1 X2,Y2)[NR CONTRL PTS][[LABEL]]<COMMAND>";
      break;
    default:
      first = " Module=DOUBLE-ROOT; Layer=" + L + " Level=1 Routine=IMPERMEAB" + "LE WALL///";
      second = "(X1,Y1 X2,Y2)[NR CONTRL PTS][[LABEL]]<COMMAND>";
      break;
  }
  io::messageSet(1, "\\\\\\" + first);
  io::messageSet(2, second);
  IOLINE(STREAM_MESSAGES, 2);
}

// Element entry of a kind: true when it ended on a command line, which is
// then the current line.
bool elementEntry(int& layer, int kind) {
  for (;;) {
    kindBanner(layer, kind);
    pr::clearFlags();
    IOLINE(STREAM_INPUT, 1);
    PRTOKEN();
    // A data line starts with a number, so a leading letter marks a command. The line is left
    // unread for the menu, which handles it after loop.keep.
    if (pr::wordExists(1)) {
      char first = ' ';
      PRGETCHAR(first, 1);
      if (nv::isTrue(PRISLETTER(first))) {
        pr::clearFlags();
        return true;
      }
    }
    // DRSTORE reports its own errors. Clearing the flags afterwards keeps a bad line from spoiling
    // the next one, and the entry goes on.
    DRSTORE(layer, kind, DRSET.CONTROL, DRSET.NPOLES, DRSET.ORDER, DRSET.DELTA);
    pr::clearFlags();
  }
}

// A real setting from word 2, refused unless valid(value).
template <class Valid>
void setReal(float& setting, Valid&& valid) {
  const float v = PRGETREAL(2);
  // A word that does not parse leaves the setting and the caches untouched.
  if (flagged()) return;
  if (!valid(v)) {
    refuse();
    return;
  }
  setting = v;
  aq::resetCaches();
}

// A new radius also maps the stored elements, whose pole radius stays:
// every pole must stay inside the new circle.
bool radiusFits(float r) {
  // Written as a negated test so that NaN is refused too. An element stored with R = 1 and DELTA =
  // 0.1 has RHO = 0.9, so a new radius of 0.8 is refused; elements without poles set no limit.
  if (!(std::isfinite(r) && r > 0.0f)) return false;
  for (int i = 0; i < DRTABLE.COUNT; ++i)
    if (DRTABLE.NPOLES[i] > 0 && DRTABLE.RHO[i] >= r) return false;
  return true;
}

void setPoles() {
  int n = DRSET.NPOLES, m = DRSET.ORDER;
  n = PRGETINT(2);
  if (flagged()) return;
  m = PRGETINT(3);
  if (flagged()) {
    // The pole count read stays; the order is kept.
    if (n >= 0) DRSET.NPOLES = n;
    return;
  }
  if (n < 0 || m < 1) {
    refuse();
    return;
  }
  // The settings are stored before the messages below, which only inform. DRSTORE decides for each
  // element whether its points suffice, and takes 0 as no poles and 1 as 2.
  DRSET.NPOLES = n;
  DRSET.ORDER = m;
  if (n < 2) {
    nv::errorLine("+++THE NUMBER OF POLES MUST BE AT LEAST 2+++");
  } else if (m > DRMAXORDER) {
    nv::errorLine("+++MAXIMUM ORDER OF POLES (10) EXCEEDED; TRY AGAIN+++");
  } else {
    // Taken wide: a pole count near the integer range must not overflow.
    const long long needed = (2LL * n - 2) * m + 1;
    if (needed > DRSET.CONTROL) {
      io::messageSet(1, "+++THE NUMBER OF CONTROL POINTS MUST BE >=" + fmt::iw(needed, 6) + "  ; " + "IT IS" +
                    fmt::iw(DRSET.CONTROL, 6) + " +++");
      IOLINE(STREAM_MESSAGES, 1);
    }
  }
}

void setControl() {
  const int c = PRGETINT(2);
  if (flagged()) return;
  if (c < 1) {
    refuse();
    return;
  }
  // No upper limit applies here, since the highest count allowed depends on the poles; DRSTORE
  // tests it through the polynomial's length.
  DRSET.CONTROL = c;
}

void notStored(const std::string& first) {
  io::messageSet(1, first);
  io::messageSet(2, kNotStored);
  IOLINE(STREAM_ERROR, 2);
}

// Takes element numbers from 1. POLYSTART, POLESTART and the coefficients are left where they are
// because DRSORT rebuilds the first two and zeroes the rest. A new field kept per element must be
// added here, or sorting would give it to the wrong element.
void swapElements(int a, int b) {
  DrTable& t = DRTABLE;
  const int i = a - 1, j = b - 1;
  std::swap(t.Z1[i], t.Z1[j]);
  std::swap(t.Z2[i], t.Z2[j]);
  std::swap(t.NCTRL[i], t.NCTRL[j]);
  std::swap(t.NPOLY[i], t.NPOLY[j]);
  std::swap(t.NPOLES[i], t.NPOLES[j]);
  std::swap(t.ORDER[i], t.ORDER[j]);
  std::swap(t.RHO[i], t.RHO[j]);
  std::swap(t.TRANSM[i], t.TRANSM[j]);
  std::swap(t.HEAD[i], t.HEAD[j]);
  std::swap(t.RESIST[i], t.RESIST[j]);
  std::swap(t.WIDTH[i], t.WIDTH[j]);
  std::swap(t.POROSITY[i], t.POROSITY[j]);
  std::swap(t.KIND[i], t.KIND[j]);
  std::swap(t.LAYER[i], t.LAYER[j]);
  std::swap(t.LABEL[i], t.LABEL[j]);
}

}  // namespace

// ---------------------------------------------------------------------------
// Storing one element
// ---------------------------------------------------------------------------

void DRSTORE(int& layer, int& kind, int& control, int& npoles, int& order, float& delta) {
  DrTable& t = DRTABLE;
  // A blank line or an unknown kind stores nothing.
  if (nv::isTrue(PARSESTATE.BLANK) || kind < DRKCRACK || kind > DRKIMPERM) {
    SVINVALID();
    return;
  }
  pr::clearFlags();
  int p = 1;
  std::complex<float> z1, z2;
  PRNEXTXYR(z1, p);
  PRNEXTXYR(z2, p);
  float v[3] = {0.0f, 0.0f, 0.0f};
  // Cracks and leaky walls take three values, canals a head, and drains and impermeable walls
  // none.
  const int nvalues = (kind == DRKCRACK || kind == DRKLEAKY) ? 3 : (kind == DRKCANAL ? 1 : 0);
  for (int k = 0; k < nvalues; ++k) v[k] = PRNEXTR(p);
  bool error = flagged();
  int C = control;
  bool explicitCount = false;
  if (!error) {
    // The control point count and the label are both optional. A word that is not a number is
    // tried as the label, and if it is not one either the element is refused.
    bool notNumber = false;
    if (pr::wordExists(p)) {
      const int c = PRGETINT(p);
      if (flagged()) {
        pr::clearFlags();
        notNumber = true;
      } else {
        C = c;
        explicitCount = true;
        ++p;
      }
    }
    int found = LFALSE;
    char text[DRLABELLEN];
    int packed[4];
    std::memset(text, ' ', sizeof text);
    if (pr::wordExists(p)) PRGETLABEL(found, text, packed);
    if (!nv::isTrue(found) && notNumber) error = true;
    if (!error) {
      // The element must have a length (its local coordinate divides by
      // it), a crack a transmissivity and a leaky wall a resistance (the
      // conditions divide by them), and at least one control point.
      const std::complex<double> d = nv::widen(z2) - nv::widen(z1);
      bool valid = std::abs(d) > 0.0 && std::isfinite(std::abs(d)) && std::isfinite(z1.real()) &&
                   std::isfinite(z1.imag());
      for (int k = 0; k < nvalues; ++k) valid = valid && std::isfinite(v[k]);
      if (kind == DRKCRACK || kind == DRKLEAKY) valid = valid && v[0] > 0.0f;
      if (explicitCount) valid = valid && C >= 1;
      valid = valid && C >= 1 && npoles >= 0 && order >= 1 && delta >= 0.0f && delta < 1.0f;
      if (!valid) error = true;
    }
    if (error) {
      nv::errorLine(kElementError);
      return;
    }
    // npoles refers to the caller's variable, so when called from elementEntry this also changes
    // the setting in DRSET from 1 to 2.
    if (npoles == 1) npoles = 2;
    const int N = npoles, m = order;
    // The polynomial gets the unknowns the poles leave over, so that there are as many unknowns as
    // control points: C = 10 with 3 poles of order 2 leaves 10 - 2 * 2 * 2 = 2. The two end poles
    // have m real unknowns each and the others 2m, as dr::unknown numbers them. The wide type
    // keeps a large product from overflowing.
    const long long npLong = N >= 2 ? static_cast<long long>(C) - 2LL * m * (N - 1) : C;
    if (npLong < 1) {
      io::messageSet(1, std::string("+++NUMBER*ORDER OF POLES TOO HIGH FOR GIVEN NUMBER OF ") + "CONTROL POINTS;");
      io::messageSet(2, kNotStored);
      IOLINE(STREAM_ERROR, 2);
      return;
    }
    const int np = static_cast<int>(npLong);
    if (np > DRMAXPOLY) {
      nv::errorLine(std::string("+++MAXIMUM ORDER (9) OF POLYNOMIAL EXCEEDED; ") + kNotStored);
      return;
    }
    // The capacity tests all come before COUNT is raised, so a refused element leaves the table as
    // it was.
    if (t.COUNT >= DRMAX) {
      notStored("+++MAXIMUM NUMBER (" + fmt::iw(DRMAX, 4) + ") OF DOUBLE ROOT ELEMENTS " + "EXCEEDED;");
      return;
    }
    // NEXTPOLY is the first free slot counted from 1, so an accepted element ends at slot
    // DRMAXSLOT - 2 at the latest.
    if (t.NEXTPOLY + np > DRMAXSLOT - 1) {
      notStored("+++TOTAL STORAGE FOR POLYNOMIAL COEFFICIENTS EXCEEDED;");
      return;
    }
    if (static_cast<long long>(t.NEXTPOLE) + static_cast<long long>(N) * m > DRMAXSLOT - 1) {
      notStored(std::string("+++TOTAL RESERVED STORAGE FOR POLE EXPANSION COEFFICIENTS") + " EXCEEDED;");
      return;
    }
    // The clamp works on a copy, so the caller's layer does not change.
    int L = layer;
    if (!nv::isLayer(L)) AQCLAMPLAYER(L);
    const int n = ++t.COUNT;
    const int i = n - 1;
    t.NPOLES[i] = N;
    t.Z1[i] = z1;
    t.Z2[i] = z2;
    t.NCTRL[i] = C;
    t.KIND[i] = kind;
    t.LAYER[i] = L;
    t.ORDER[i] = m;
    t.NPOLY[i] = np;
    // These starts follow the order of entry and hold only until DRSORT assigns them anew.
    t.POLYSTART[i] = t.NEXTPOLY;
    t.POLESTART[i] = t.NEXTPOLE;
    t.NEXTPOLY += np;
    t.NEXTPOLE += N * m;
    // The pole radius is fixed with the R of this moment, for example 0.9 for R = 1 and delta =
    // 0.1. A later change of R does not move it, which is why radiusFits looks at the stored
    // elements.
    t.RHO[i] = (1.0f - delta) * t.R;
    // Each element gets a value in all of these fields, whatever its kind, so nothing remains from
    // an earlier use of the slot.
    t.HEAD[i] = t.RESIST[i] = t.TRANSM[i] = 0.0f;
    t.WIDTH[i] = 1.0f;
    t.POROSITY[i] = 0.3f;
    switch (kind) {
      case DRKCRACK:
        t.TRANSM[i] = v[0];
        t.WIDTH[i] = v[1];
        t.POROSITY[i] = v[2];
        break;
      case DRKCANAL: t.HEAD[i] = v[0]; break;
      case DRKLEAKY:
        t.RESIST[i] = v[0];
        t.WIDTH[i] = v[1];
        t.POROSITY[i] = v[2];
        break;
      default: break;
    }
    // Only the count is kept up here; FIRST stays out of date until DRSORT.
    t.KINDCOUNT[L - 1][kind - 1] += 1;
    std::memcpy(t.LABEL[i], text, DRLABELLEN);
  } else {
    nv::errorLine(kElementError);
    return;
  }
  aq::resetCaches();
  SVINVALID();
}

// ---------------------------------------------------------------------------
// Sort, reset and count
// ---------------------------------------------------------------------------

void DRSORT() {
  DrTable& t = DRTABLE;
  const int n = t.COUNT;
  if (n >= 2) {
    // Two passes of neighbour swaps: first by layer, then by kind within a layer. The strict
    // comparisons leave equal elements in their order of entry and let the loops end.
    for (bool swapped = true; swapped;) {
      swapped = false;
      for (int i = 1; i < n; ++i) {
        if (t.LAYER[i] < t.LAYER[i - 1]) {
          // Element numbers i and i + 1 are the array entries i - 1 and i compared above.
          swapElements(i, i + 1);
          swapped = true;
        }
      }
    }
    for (bool swapped = true; swapped;) {
      swapped = false;
      for (int i = 1; i < n; ++i) {
        // After the first pass the layers never decrease, so this condition on the layer means
        // that both elements lie in the same one.
        if (t.LAYER[i] <= t.LAYER[i - 1] && t.KIND[i] < t.KIND[i - 1]) {
          swapElements(i, i + 1);
          swapped = true;
        }
      }
    }
  }
  // First indices, for every layer (an element can only lie in a layer
  // that exists, so the later layers' indices only close the list).
  int first = 1;
  // A running sum over the counts: with 2, 0 and 3 elements in the first three kinds of layer 1,
  // FIRST becomes 1, 3 and 3, and the fourth kind starts at 6. An empty kind shares its index with
  // the next, so it must be read together with KINDCOUNT.
  for (int L = 0; L < nv::MAXLAYERS; ++L) {
    for (int k = 0; k < DRNKIND; ++k) {
      t.FIRST[L][k] = first;
      first += t.KINDCOUNT[L][k];
    }
  }
  t.POLYSTART[0] = t.POLESTART[0] = 1;
  // Coefficients are packed in the new element order without gaps, each block starting where the
  // previous one ends.
  for (int i = 1; i < n; ++i) {
    t.POLYSTART[i] = t.POLYSTART[i - 1] + t.NPOLY[i - 1];
    t.POLESTART[i] = t.POLESTART[i - 1] + t.NPOLES[i - 1] * t.ORDER[i - 1];
  }
  if (n >= 1) {
    t.POLYTOTAL = t.POLYSTART[n - 1] + t.NPOLY[n - 1] - 1;
    t.POLETOTAL = t.POLESTART[n - 1] + t.NPOLES[n - 1] * t.ORDER[n - 1] - 1;
  } else {
    t.POLYTOTAL = t.POLETOTAL = 0;
  }
  // The slots no longer belong to the elements they were solved for, so the coefficients are
  // zeroed and a new solution is needed, even if no element changed places.
  for (int s = 0; s < t.POLYTOTAL && s < DRMAXSLOT; ++s) t.POLY[s] = 0.0f;
  for (int s = 0; s < t.POLETOTAL && s < DRMAXSLOT; ++s) t.POLE[s] = {0.0f, 0.0f};
  aq::resetCaches();
}

void DRRESET() {
  // The radius, the tolerance and the pole drawing switch are part of DRTABLE and go with the
  // elements; the settings in DRSET are not touched here.
  nv::restart(DRTABLE);
  aq::resetCaches();
  SVRESET();
}

int DRNEQN() {
  int n = 0;
  // One equation for each control point, which is also the number of unknown coefficients of the
  // element.
  for (int i = 0; i < DRTABLE.COUNT && i < DRMAX; ++i) n += DRTABLE.NCTRL[i];
  return n;
}

// ---------------------------------------------------------------------------
// The DROOT command
// ---------------------------------------------------------------------------

void DROOT() {
  int layer = MNACTLAYER();
  if (!nv::isLayer(layer)) AQCLAMPLAYER(layer);
  // Pole drawing is switched off at each entry, so PDRAW must be given again on every visit.
  DRTABLE.POLEDRAW = LFALSE;
  pr::clearFlags();
  const menu::Frame frame = {"droot#", "+++ILLEGAL COMMAND IN DROOT+++", kMissing};
  for (menu::Loop loop(frame);;) {
    loop.read([&layer] { mainBanner(layer); });
    int key = 0;
    if (!menu::match(kKeywords, key)) continue;
    switch (static_cast<Keyword>(key)) {
      case CRAC:
      case CANA:
      case LEAK:
      case DRAI:
      case IMPE:
        // The line that ended the entry is already a command for this menu, so it is kept and
        // matched without reading another.
        if (elementEntry(layer, key)) loop.keep();
        break;
      case HELP: nv::showHelp("ZyDrIn.hlp"); break;
      case RAD: setReal(DRTABLE.R, radiusFits); break;
      // The inset end points must stay on the element, the first before
      // the last.
      case TOL: setReal(DRTABLE.TOL, [](float t) { return t >= 0.0f && t < 0.5f; }); break;
      case POLE: setPoles(); break;
      case CONT: setControl(); break;
      // The poles lie at (1 - DELTA) R: inside the circle and off its centre.
      case DELT: setReal(DRSET.DELTA, [](float d) { return d >= 0.0f && d < 1.0f; }); break;
      case PDRAW: DRTABLE.POLEDRAW = LTRUE; break;
      case RETU:
        // This is where newly entered elements become usable, so the loop has no other way out.
        // The solution is marked invalid even when nothing was entered.
        if (DRTABLE.COUNT > 0) DRSORT();
        SVINVALID();
        return;
      case RESE:
        if (nv::isTrue(PRYESNO())) DRRESET();
        break;
      case COMM: break;
      case LAYE: aq::menuLayer(layer); break;
    }
  }
}

}  // namespace nuvek
