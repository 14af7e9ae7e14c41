// The tracing settings: their defaults from the window, their reset, the
// window slots, and the SET FACTORS level of TRACE.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/output/draw.h"
#include "engine/trace/trace.h"
#include "engine/trace/trace_internal.h"

namespace nuvek {

// Holds the tracing settings and the two command loops that change them, TRSETFACTORS and
// TRTRANSPORT. Each loop reads a line, checks its values and stores them in TRACESETTINGS, which
// the small query functions and TRDECAY read. Four lengths are kept both as a length and as a
// fraction of the window diagonal; TRDEFAULTS recomputes those the user has not set. The window
// slots are separate from this and let section code put the plot window aside and bring it back.
NV_CONSTINIT TraceSettings TRACESETTINGS;
NV_CONSTINIT TrWindowSlots TRWINSLOTS;
NV_CONSTINIT TrTransportState TRTRANSPORTSTATE;

namespace tr {

// Fills the numbered message lines from 1 and prints as many as it filled, so each call overwrites
// the texts of the call before.
void lines(int stream, std::initializer_list<std::string> text) {
  int i = 0;
  for (const std::string& t : text) io::messageSet(++i, t);
  IOLINE(stream, i);
}

void line(int stream, const std::string& text) { io::message(stream, text); }

}  // namespace tr

int TRISFORWARD() { return TRACESETTINGS.FORWARD; }

namespace {

// The edge order x1, y1, x2, y2 must match fromSlot. The reference to an array of four makes the
// compiler refuse a slot of another size.
void toSlot(float (&slot)[4]) {
  const PlotState& p = PLOTSTATE;
  slot[0] = p.x1;
  slot[1] = p.y1;
  slot[2] = p.x2;
  slot[3] = p.y2;
}

// Changes just the four numbers in PLOTSTATE; code that goes on drawing calls PLWINSET afterwards,
// as TRSECTREAD does.
void fromSlot(const float (&slot)[4]) {
  PlotState& p = PLOTSTATE;
  p.x1 = slot[0];
  p.y1 = slot[1];
  p.x2 = slot[2];
  p.y2 = slot[3];
}

}  // namespace

// A slot holds one window and a second save overwrites it, so saves to the same slot cannot be
// nested. TRSECTSAVE therefore uses A for the moment in which it loads B.
void TRWINSAVEA() { toSlot(TRWINSLOTS.A); }
void TRWINRESTA() { fromSlot(TRWINSLOTS.A); }
void TRWINSAVEB() { toSlot(TRWINSLOTS.B); }
void TRWINRESTB() { fromSlot(TRWINSLOTS.B); }

// Lengths follow the window until the user sets them: a fraction of 0.01 on a diagonal of 500
// gives a step of 5. A length whose SET flag is on is left alone, even after the window changes.
void TRDEFAULTS() {
  TraceSettings& s = TRACESETTINGS;
  if (!nv::isTrue(s.MAXSTEPSET)) s.MAXSTEP = PLDIAGFRAC(s.MAXSTEPFRAC);
  if (!nv::isTrue(s.MINSTEPSET)) s.MINSTEP = PLDIAGFRAC(s.MINSTEPFRAC);
  if (!nv::isTrue(s.NEIGHBORSET)) s.NEIGHBORHOOD = PLDIAGFRAC(s.NEIGHBORFRAC);
  if (!nv::isTrue(s.LOOPDISTSET)) s.LOOPDIST = PLDIAGFRAC(s.LOOPDISTFRAC);
}

void TRRESET() {
  // The lengths stay until the next defaults recompute them from the
  // fractions; the cursor switch stays.
  TraceSettings& s = TRACESETTINGS;
  // The fields named here survive and the others return to their initial values, including the SET
  // flags, which is what lets TRDEFAULTS recompute the lengths. A new setting is reset too unless
  // it is added to this list.
  nv::restartKeeping(s, &TraceSettings::MAXSTEP, &TraceSettings::MINSTEP, &TraceSettings::NEIGHBORHOOD,
                     &TraceSettings::LOOPDIST, &TraceSettings::CURSORON);
  // The reset's fractions differ from those the program starts with.
  s.MAXSTEPFRAC = 0.01f;
  s.MINSTEPFRAC = 0.002f;
  s.NEIGHBORFRAC = 0.01f;
  s.LOOPDISTFRAC = 0.006f;
}

int TRCURSORON() { return TRACESETTINGS.CURSORON; }

// Computes c0 * exp(DECAYCOEF * (t0 - t)). With a coefficient of 0.1 and t ten units after t0 the
// exponent is -1 and about 0.37 of c0 remains; for a time before t0 the result grows instead.
float TRDECAY(const float& c0, const float& t, const float& t0) {
  float e = (t0 - t) * TRACESETTINGS.DECAYCOEF;
  // Growth is capped because exp overflows a float a little above 88, while exp(40) is about
  // 2.4e17. Large negative exponents need no cap, since the result just falls to zero.
  if (e > 40.0f) {
    tr::lines(STREAM_ERROR, {"THE DECAY RATE IS TOO HIGH; YOUR FACTOR IS " + fmt::pew(TRACESETTINGS.DECAYCOEF, 13, 5),
                             "THE EXPONENT IN THE DECAY EQ. IS SET TO A MAX OF " + fmt::pew(40.0, 13, 5)});
    e = 40.0f;
  }
  return c0 * std::exp(e);
}

// ---------------------------------------------------------------------------
// SET FACTORS
// ---------------------------------------------------------------------------

namespace {

// A new word must take the same place in the list and in the enum, since the switch casts the
// matched number to FactorKey.
constexpr const char* kFactorKeys = "INCR DECR MAXS MINS NEIG HELP WRIT MARK SIZE BACK TERM RETU $";
enum FactorKey { INCR = 1, DECR, MAXS, MINS, NEIG, HELP, WRIT, MARK, SIZE, BACK, TERM, RETU };
static_assert(menu::ends(kFactorKeys, RETU, "RETU"), "SET FACTORS keywords");

std::string e146(float v) { return fmt::pew(v, 14, 6); }
std::string e135(float v) { return fmt::pew(v, 13, 5); }

void say(const std::string& text) { tr::line(STREAM_MESSAGES, text); }

// A value word that a command refuses (it would stop the tracer): the
// loop's refusal line follows before the next banner.
void refuse() { PARSESTATE.ILLEGAL = LTRUE; }

// Reads a real from word n into v; false (v unchanged) when the word is
// missing or no number.
bool readReal(float& v, int n) {
  const float r = PRGETREAL(n);
  if (nv::flagged()) return false;
  v = r;
  return true;
}

// setMarker turns on at most one of the two marker kinds, so one of these three answers is printed
// for settings made there.
void showMarker() {
  const TraceSettings& s = TRACESETTINGS;
  if (!nv::isTrue(s.MARKTIME) && !nv::isTrue(s.MARKCONC)) say("MARKER SWITCHED OFF");
  if (nv::isTrue(s.MARKCONC)) say("MARKER ON PATHLINE FOR CONCENTRATION INTERVAL" + e146(s.MARKINTERVAL));
  if (nv::isTrue(s.MARKTIME))
    tr::lines(STREAM_MESSAGES, {"MARKER ON PATHLINE FOR TIME INTERVAL",
                                "USER TIME: " + e146(s.MARKINTERVAL) + " TIME IN PROGRAM UNITS: " +
                                    e146(s.MARKINTERVAL)});
}

void showDirection() {
  say(nv::isTrue(TRISFORWARD()) ? "CURRENT TRACING DIRECTION SET TO:  FORWARD IN TIME"
                           : "CURRENT TRACING DIRECTION SET TO: BACKWARD IN TIME");
}

// This and the next three functions answer a query and also echo a change, so the user sees the
// stored limit and not merely the typed word.
void showDist() {
  const TraceSettings& s = TRACESETTINGS;
  say(nv::isTrue(s.STOPDIST) ? "PATHLINE WILL BE STOPPED AT MAXIMUM DISTANCE: " + e135(s.MAXDISTANCE)
                        : "PATHLINE WILL NOT BE STOPPED DUE TO MAXIMUM DISTANCE");
}
void showTime() {
  const TraceSettings& s = TRACESETTINGS;
  say(nv::isTrue(s.STOPTIME) ? "PATHLINE WILL BE STOPPED AT MAXIMUM TIME:     " + e135(s.MAXTIME)
                        : "PATHLINE WILL NOT BE STOPPED DUE TO MAXIMUM TIME");
}
void showHead() {
  const TraceSettings& s = TRACESETTINGS;
  say(nv::isTrue(s.STOPHEAD) ? "PATHLINE WILL BE STOPPED AT MINIMUM HEAD:     " + e135(s.MINHEAD)
                        : "PATHLINE WILL NOT BE STOPPED DUE TO MIMIMUM HEAD");
}
void showVelo() {
  const TraceSettings& s = TRACESETTINGS;
  say(nv::isTrue(s.STOPVELO) ? "PATHLINE WILL BE STOPPED AT MINIMUM VELOCITY: " + e135(s.MINVELOCITY)
                        : "PATHLINE WILL NOT BE STOPPED DUE TO MINIMUM VELOCITY");
}
void showLoop() {
  const TraceSettings& s = TRACESETTINGS;
  say("PATHLINE WILL BE STOPPED IF " + fmt::iw(s.LOOPSTEPS, 3) + " STEPS" + " TRAVEL LESS THAN " +
      fmt::pew(s.LOOPDIST, 13, 6) + " DISTANCE");
}

// Word 2 picks the kind of marker and word 3 its interval. Nothing is stored until the interval
// has been read and found nonzero, so a bad entry leaves the former marker in force.
void setMarker() {
  TraceSettings& s = TRACESETTINGS;
  int which = 0;
  PRKEYWORD("OFF TIME CONC $", 2, which);
  if (nv::flagged()) return;
  if (which == 1) {
    s.MARKTIME = s.MARKCONC = LFALSE;
    say("MARKER SWITCHED OFF");
    return;
  }
  float v = 0.0f;
  if (!readReal(v, 3)) return;
  // A zero interval would never advance the marker level.
  if (v == 0.0f) return refuse();
  // The sign is dropped, so -5 is kept as 5. Both switches are then derived from the same choice,
  // which turns the other kind off.
  s.MARKINTERVAL = std::fabs(v);
  s.MARKTIME = LOGICAL(which == 2);
  s.MARKCONC = LOGICAL(which == 3);
  showMarker();
}

// Word 2 names the criterion and word 3 its limit; a criterion without a limit is shown and stays
// as it is. Several criteria can be active together, as each has its own switch.
void setTerm() {
  TraceSettings& s = TRACESETTINGS;
  int which = 0;
  PRKEYWORD("OFF DIST TIME HEAD VELO LOOP $", 2, which);
  if (nv::flagged()) return;
  const bool value = pr::wordExists(3);
  float v = 0.0f;
  // Reads the limit once for the four criteria with a single real. OFF ignores the word, and LOOP
  // reads its own integer and real. A word that is no number returns before any setting changes.
  if (value && which >= 2 && which <= 5 && !readReal(v, 3)) return;
  switch (which) {
    case 1:
      // OFF clears these four limits; the loop test has no switch here and keeps its step count
      // and distance.
      s.STOPDIST = s.STOPTIME = s.STOPHEAD = s.STOPVELO = LFALSE;
      s.MAXDISTANCE = s.MAXTIME = s.MINHEAD = s.MINVELOCITY = 0.0f;
      showDist();
      showTime();
      showHead();
      showVelo();
      break;
    case 2:
      if (value) s.STOPDIST = LTRUE, s.MAXDISTANCE = v;
      showDist();
      break;
    case 3:
      if (value) s.STOPTIME = LTRUE, s.MAXTIME = v;
      showTime();
      break;
    case 4:
      if (value) s.STOPHEAD = LTRUE, s.MINHEAD = v;
      showHead();
      break;
    case 5:
      if (value) s.STOPVELO = LTRUE, s.MINVELOCITY = v;
      showVelo();
      break;
    case 6: {
      if (!value) {
        showLoop();
        break;
      }
      // Both words must be read without a flag before either is stored, so the count and the
      // distance change together.
      const int n = PRGETINT(3);
      const float d = PRGETREAL(4);
      if (nv::flagged()) return;
      s.LOOPSTEPS = n;
      s.LOOPDIST = d;
      // The flag keeps TRDEFAULTS from replacing the distance, and the fraction must match the new
      // length because a later rescale multiplies both.
      s.LOOPDISTSET = LTRUE;
      s.LOOPDISTFRAC = PLPERDIAG(d);
      showLoop();
      break;
    }
    default: break;
  }
}

// The step limits are consistent: the tracer shrinks a step from the
// maximum down to the minimum.
bool stepsOrdered(const TraceSettings& s) { return s.MINSTEP < s.MAXSTEP; }

// Reports without changing a setting; a caller that must keep the old values has to return or
// break before storing.
void stepsNotOrdered(const TraceSettings& s) {
  tr::lines(STREAM_ERROR, {"+++THE CONDITION MAXSTEP>MINSTEP IS NOT MET; PLEASE",
                           "ENTER NEW VALUE(S)+++. THE CURRENT VALUES ARE:",
                           "MAXSTEP=" + e146(s.MAXSTEP) + ", MINSTEP=" + e146(s.MINSTEP)});
}

// A new maximum step takes the other three lengths with it, so their proportions stay. Going from
// a fraction of 0.01 to 0.02 gives r = 2, and a minimum step of 1 with fraction 0.002 becomes 2
// with 0.004. Both refusals come before the first assignment, so a refused value changes nothing.
void rescale(float v) {
  TraceSettings& s = TRACESETTINGS;
  // A step of zero or less would divide the next rescale by zero and never
  // move a particle.
  if (!(v > 0.0f)) return refuse();
  const float frac = PLPERDIAG(v);
  // The ratio needs the old fraction and must be formed before MAXSTEPFRAC is overwritten below.
  const float r = frac / s.MAXSTEPFRAC;
  // A ratio that is no finite positive number would leave the lengths
  // without a size.
  if (!(r > 0.0f && std::isfinite(r))) return refuse();
  s.MAXSTEP = v;
  // All four lengths now count as set by the user; without the flags the next TRDEFAULTS would fit
  // them to the window again.
  s.MAXSTEPSET = s.MINSTEPSET = s.NEIGHBORSET = s.LOOPDISTSET = LTRUE;
  s.MAXSTEPFRAC = frac;
  s.MINSTEP *= r;
  s.MINSTEPFRAC *= r;
  s.NEIGHBORHOOD *= r;
  s.NEIGHBORFRAC *= r;
  s.LOOPDIST *= r;
  s.LOOPDISTFRAC *= r;
  tr::lines(STREAM_MESSAGES,
            {"MAXIMUM STEP :" + e146(s.MAXSTEP),
             "MINIMUM STEP HAS BEEN REDUCED PROPORTIONALLY:MINIMUM STEP= " + e146(s.MINSTEP),
             "NEIGHBORHOOD HAS BEEN REDUCED PROPORTIONALLY:NEIGHBORHOOD= " + e146(s.NEIGHBORHOOD),
             "LOOPING DISTANCE HAS BEEN REDUCED PROPORTIONALLY:DISTANCE= " + e146(s.LOOPDIST)});
}

}  // namespace

// Each pass first reports what the previous command left in the parse flags, then clears them,
// prints the banner and reads a line. A command can thus refuse a value by raising a flag and
// leaving the switch. RETU is the way out of the loop.
void TRSETFACTORS() {
  TraceSettings& s = TRACESETTINGS;
  for (;;) {
    if (!nv::isTrue(GUREPLAYING())) GUSETENTRYPATH("trace#set#", 10);
    if (nv::isTrue(PARSESTATE.ILLEGAL) && !nv::isTrue(PARSESTATE.MISSING))
      nv::errorLine("+++ILLEGAL COMMAND IN TRACE-FACTORS+++");
    // Has to come after the report and before the next read; a flag left standing would make the
    // following command look refused.
    pr::clearFlags();
    tr::lines(STREAM_MESSAGES,
              {"\\\\\\  Module=TRACE               Level=2    Routine=SET FACTORS       ///",
               "<MAXSTEP>[DS]<MINSTEP>[DS]<INCREASE>[FAC]<DECREASE>[FAC]<NEIGHBORHOOD>[DELTA]",
               "<MARKER>[<OFF>/<TIME>/<CONC>,INTVL]<SIZEMARK>[SIZE]",
               "<TERMINATE>[<OFF>/<DISTANCE>(S)/<TIME>(T)/<HEAD>(FI)/<VELOCITY>(V)<LOOP>(N,S)]",
               "<BACKWARD>[<ON>/<OFF>]<WRITE>[INTVL]<HELP><RETURN>"});
    menu::readLine();
    int key = 0;
    if (!menu::match(kFactorKeys, key)) continue;
    // For most words the presence of word 2 decides between showing and setting; for WRIT its
    // absence switches writing off.
    const bool value = pr::wordExists(2);
    float v = 0.0f;
    switch (static_cast<FactorKey>(key)) {
      case INCR:
        if (value && !readReal(v, 2)) break;
        if (value) s.INCREASE = v;
        say("INCREASE FACTOR :" + e146(s.INCREASE));
        break;
      case DECR:
        if (value && !readReal(v, 2)) break;
        // A factor of 1 or more would retry a corrector hit for ever.
        if (value && !(v < 1.0f)) {
          refuse();
          break;
        }
        if (value) s.DECREASE = v;
        say("DECREASE FACTOR :" + e146(s.DECREASE));
        break;
      case MAXS:
        if (!value) {
          say("MAXIMUM STEP :" + e146(s.MAXSTEP));
          break;
        }
        // The maximum step is not stored here, because rescale must check it and move the
        // dependent lengths along with it.
        if (readReal(v, 2)) rescale(v);
        break;
      case MINS:
        if (value && !readReal(v, 2)) break;
        // Written as a negated comparison so that a value that is not a number is refused together
        // with zero and negative ones.
        if (value && !(v > 0.0f)) {
          refuse();
          break;
        }
        // A minimum step not below the maximum would keep RETU from leaving.
        if (value && !(v < s.MAXSTEP)) {
          // Prints its own explanation with both current steps, so the refusal flag is not raised
          // as well.
          stepsNotOrdered(s);
          break;
        }
        // Length, flag and fraction are stored together: the flag protects the length from
        // TRDEFAULTS, and the fraction is what a later MAXS scales.
        if (value) {
          s.MINSTEP = v;
          s.MINSTEPSET = LTRUE;
          s.MINSTEPFRAC = PLPERDIAG(v);
        }
        say("MINIMUM STEP :" + e146(s.MINSTEP));
        break;
      case NEIG:
        if (value && !readReal(v, 2)) break;
        if (value) {
          s.NEIGHBORHOOD = v;
          s.NEIGHBORSET = LTRUE;
          s.NEIGHBORFRAC = PLPERDIAG(v);
        }
        say("NEIGHBORHOOD (DEFAULT ELEMENT WIDTH):" + e146(s.NEIGHBORHOOD));
        break;
      case HELP: nv::showHelp("ZyTrSet.hlp"); break;
      case WRIT:
        if (!value) {
          s.WRITEON = LFALSE;
          say("WRITING DISABLED");
          break;
        }
        if (!readReal(v, 2)) break;
        // Switched off first, so an interval of zero or less ends with writing disabled while
        // WRITEINTERVAL keeps its last positive value. A word that is no number has already left
        // the case with the switch untouched.
        s.WRITEON = LFALSE;
        if (v > 0.0f) {
          s.WRITEINTERVAL = v;
          s.WRITEON = LTRUE;
          say("WRITING TO OUTPUT DEVICE AFTER INTERVAL" + e146(v));
        }
        break;
      case MARK:
        if (!value) showMarker();
        else setMarker();
        break;
      case SIZE: {
        if (!value) {
          // The stored size is a fraction: 0.01 on a diagonal of 500 is shown as 5, and the shown
          // size changes with the window.
          say("CURRENT MARKER SIZE IS" + e146(s.MARKSIZE * PLWINDIAG()));
          break;
        }
        // Kept as a fraction of the diagonal, so that SIZE shows back the
        // size given.
        if (readReal(v, 2) && PLWINDIAG() > 0.0f) s.MARKSIZE = PLPERDIAG(v);
        break;
      }
      case BACK: {
        if (value) {
          int which = 0;
          // The off word stands first in this list, so which == 1 means backward tracing off, that
          // is, forward. Swapping the words would reverse the direction.
          PRKEYWORD("OF ON $", 2, which);
          if (nv::flagged()) break;
          s.FORWARD = LOGICAL(which == 1);
        }
        showDirection();
        break;
      }
      case TERM:
        if (!value) {
          showDist();
          showTime();
          showHead();
          showVelo();
          showLoop();
        } else {
          setTerm();
        }
        break;
      case RETU:
        if (stepsOrdered(s)) return;
        // Step limits that came in out of order (a minimum step set by the
        // user, then a smaller window) are reported; RETU leaves all the same.
        stepsNotOrdered(s);
        return;
    }
  }
}

// ---------------------------------------------------------------------------
// TRANSPORT
// ---------------------------------------------------------------------------

namespace {

// RETU comes first in this list, so the assertion is tied to VALU as the last word.
constexpr const char* kTransportKeys = "RETU HELP LAYE BOUN RETA DECA VALU $";
enum TransportKey { T_RETU = 1, T_HELP, T_LAYE, T_BOUN, T_RETA, T_DECA, T_VALU };
static_assert(menu::ends(kTransportKeys, T_VALU, "VALU"), "TRANSPORT keywords");

const menu::Frame kTransportFrame{"trace#transport#", "+++ ILLEGAL COMMAND IN TRANSPORT +++",
                                  "+++ ILLEGAL OR MISSING PARAMETERS IN TRANSPORT +++"};

std::string layerFactor(int i, float f) {
  return "LAYER               " + fmt::iw(i, 2) + " TRACING WITH RETARDATION FACTOR" + e135(f);
}
std::string boundFactor(int j, float f) {
  return "SEPERATING BOUNDARY" + fmt::iw(j, 2) + " TRACING WITH RETARDATION FACTOR" + e135(f);
}
// The stream is a parameter because DECA answers among the messages while VALU writes its listing
// to the output.
void decayLines(int stream) {
  const TraceSettings& s = TRACESETTINGS;
  tr::lines(stream, {"TRACING WITH INITIAL CONCENTRATION: " + e135(s.INITCONC),
                     "             DECAY COEFFICIENT:     " + e135(s.DECAYCOEF)});
}

}  // namespace

// LAYE or BOUN chooses a target and a later RETA gives that target its factor. The target lives in
// TRTRANSPORTSTATE, so the boundary and the choice between layer and boundary carry over from one
// call to the next.
void TRTRANSPORT() {
  TraceSettings& s = TRACESETTINGS;
  TrTransportState& st = TRTRANSPORTSTATE;
  // The layer does not carry over: each entry starts again from the active layer.
  st.layer = MNACTLAYER();
  for (menu::Loop loop(kTransportFrame);;) {
    loop.read([&] {
      tr::lines(STREAM_MESSAGES, {"\\\\\\  Module=TRACE; Layer=" + fmt::iw(st.layer, 4) +
                                      "   Level=2    Routine=INPUT TRANSPORT   ///",
                                  "<LAYER>(NR)<BOUNDARY>(NR)<RETARDATION>[FACTOR]<DECAY>(CONCENTRATION,DECAY)",
                                  "<VALUES><HELP><RETURN>"});
    });
    int key = 0;
    if (!menu::match(kTransportKeys, key)) continue;
    switch (static_cast<TransportKey>(key)) {
      case T_RETU: return;
      case T_HELP: nv::showHelp("ZyTrInTr.hlp"); break;
      case T_LAYE: {
        int n = PRGETINT(2);
        if (nv::flagged()) break;
        // The target is the number AQCHKLAYER returns, not the one typed.
        st.layer = AQCHKLAYER(n);
        st.layerMode = LTRUE;
        break;
      }
      case T_BOUN: {
        int n = PRGETINT(2);
        if (nv::flagged()) break;
        st.boundary = AQCHKBOUND(n);
        st.layerMode = LFALSE;
        break;
      }
      // Stores a factor for the current target; layer or boundary number i uses table entry i - 1,
      // so the number is checked before it is used as an index.
      case T_RETA: {
        float f = 0.0f;
        if (!readReal(f, 2)) break;
        // A factor of zero or less would divide the velocity by zero or
        // turn the particle round.
        if (!(f > 0.0f)) {
          PARSESTATE.MISSING = LTRUE;
          break;
        }
        if (nv::isTrue(st.layerMode)) {
          if (!nv::isLayer(st.layer)) break;
          s.RETLAYER[st.layer - 1] = f;
          // Any accepted factor turns retardation on, even a factor of 1; VALU later derives the
          // switch from the tables.
          s.RETARDON = LTRUE;
          say(layerFactor(st.layer, f));
        } else {
          if (st.boundary < 1 || st.boundary > 5) {
            PARSESTATE.MISSING = LTRUE;
            break;
          }
          s.RETBOUND[st.boundary - 1] = f;
          s.RETARDON = LTRUE;
          say(boundFactor(st.boundary, f));
        }
        break;
      }
      case T_DECA: {
        // Starts from the last values given, so an omitted word repeats its former value. The new
        // pair is kept only when both words were read without a flag.
        float c = st.lastConc, k = st.lastCoef;
        if (pr::wordExists(2)) c = PRGETREAL(2);
        if (pr::wordExists(3)) k = PRGETREAL(3);
        if (nv::flagged()) break;
        st.lastConc = c;
        st.lastCoef = k;
        // A concentration of zero turns decay off but leaves lastCoef alone: after 100 with 0.05,
        // then 0, a plain 50 traces with 0.05 again.
        if (st.lastConc == 0.0f) {
          s.DECAYON = LFALSE;
          s.INITCONC = 0.0f;
          s.DECAYCOEF = 0.0f;
          say("NO DECAY OF CONTAMINANT THAT WILL BE TRACED");
        } else {
          s.DECAYON = LTRUE;
          s.INITCONC = st.lastConc;
          s.DECAYCOEF = st.lastCoef;
          decayLines(STREAM_MESSAGES);
        }
        break;
      }
      case T_VALU: {
        // The listing also resets the switch: it is cleared and set again if a listed layer or
        // boundary has a factor other than 1. Factors 1, 1, 2.5 on three layers print a line for
        // layer 3 alone and leave retardation on.
        s.RETARDON = LFALSE;
        const int nl = AQNLAYERS();
        for (int i = 1; i <= nl; ++i)
          if (s.RETLAYER[i - 1] != 1.0f) {
            s.RETARDON = LTRUE;
            tr::line(STREAM_OUTPUT, layerFactor(i, s.RETLAYER[i - 1]));
          }
        // Boundaries lie between neighbouring layers, so nl layers have nl - 1 of them and a
        // single layer has none to list.
        for (int j = 1; j <= nl - 1; ++j)
          if (s.RETBOUND[j - 1] != 1.0f) {
            s.RETARDON = LTRUE;
            tr::line(STREAM_OUTPUT, boundFactor(j, s.RETBOUND[j - 1]));
          }
        if (!nv::isTrue(s.RETARDON)) tr::line(STREAM_OUTPUT, "NO RETARDATION IN TRACING");
        if (nv::isTrue(s.DECAYON)) decayLines(STREAM_OUTPUT);
        else tr::line(STREAM_OUTPUT, "NO DECAY OF CONTAMINANT THAT WILL BE TRACED");
        break;
      }
    }
  }
}

}  // namespace nuvek
