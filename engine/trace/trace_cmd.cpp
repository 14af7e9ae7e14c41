// The TRACE command: its main level (settings, files, window, start time,
// start) and its cursor level (points picked or typed, pathlines traced
// from them, pathlines around wells, sections along recorded pathlines, and
// point queries of the flow and the aquifer).
#include <cmath>
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/areas/aquitards.h"
#include "engine/command/bridge.h"
#include "engine/command/cmdfile.h"
#include "engine/command/files.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/sequence.h"
#include "engine/command/start.h"
#include "engine/command/units.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "engine/output/map.h"
#include "engine/output/records.h"
#include "engine/trace/section.h"
#include "engine/trace/trace.h"
#include "engine/trace/trace_internal.h"

namespace nuvek {

// Runs the TRACE command as two nested input loops over one session. TRACE starts the session when
// none is active and enters mainLevel, which handles settings and files; LAYO, PLOT and STAR go
// through start, which opens the recording and fills the element tables, and then into
// cursorLevel. That level reads a command and a point per pass and tells by its exit whether to go
// back to the main level, leave TRACE or hand over to the shell. TRCOMMAND, TRRECORDING and
// SCSETTINGS carry the state, so a session handed to the shell can be entered again through
// TRINPUTCUR.
NV_CONSTINIT TrCommand TRCOMMAND;

namespace tr {

// A positive tolerance from the shell takes precedence; with zero or a negative one the caller's
// own value counts.
float pickTolerance(float own) {
  const float t = GUPICKTOL();
  return t > 0.0f ? t : own;
}

}  // namespace tr

namespace {

// The arrays the TRACE entries hand on.
struct Arrays {
  float* grid;
  // A reference, so a change that a callee makes to the dimension reaches the caller of TRACE.
  int& ngrid;
  float* planx;
  float* plany;
  // Capacity of planx and of plany, set by the entries to half of nvec.
  int planCap;
};

// Puts a file name into the shared string buffer, where the file routines pick it up. The blanks
// come first so that no tail of a longer earlier name remains; the name must fit in STRBUFLEN.
void setName(const char* name) {
  std::memset(STRBUF, ' ', STRBUFLEN);
  const int n = static_cast<int>(std::strlen(name));
  std::memcpy(STRBUF, name, static_cast<std::size_t>(n));
  PARSESTATE.STRLEN = n;
}

// Keeps the caller's grid on disk during a session. startUp writes it, because the grid array then
// serves as the store for pathlines, and leaveCursor and the section display in start read it
// back.
void gridFile(const Arrays& a, int direction) {
  setName("ZYDFLT.GRD");
  int status = 0, prefix = 0;
  RSFILEXFER(GRRECIO, a.grid, a.ngrid, direction, status, prefix);
}

// Returns 0 when no unit could be had, the same value that the unit fields use for "none".
int takeUnit() {
  int ignored = 0, status = 0;
  const int unit = IOGETTMPLU(ignored, status);
  return status == 0 ? unit : 0;
}

// Closes the file before giving its unit back, then sets the caller's variable to 0. A second call
// on the same variable therefore returns at once, which lets the leaving routines release units
// without knowing which are open.
void releaseUnit(int& unit) {
  if (unit == 0) return;
  int keep = 1, status = 0;
  lu::closeUnit(unit, false);
  IOFREETMPLU(unit, keep, status);
  unit = 0;
}

// Ten window widths times the fraction, rounded once.
// A temporary unit with a file the user names: created for writing
// (binary, SAVE prefix) or opened for reading (READ prefix); false, with the
// unit released, when no unit is free or the user gives up.
bool openFile(int& unit, bool create) {
  unit = takeUnit();
  if (unit == 0) return false;
  int type = FILE_UNFORMATTED, status = 0, prefix = create ? 4 : 3;
  if (create) CRFILEP(unit, type, status, prefix);
  else OPFILUP(unit, type, status, prefix);
  if (status == 0) return true;
  releaseUnit(unit);
  return false;
}

// The product is formed in double and narrowed at the end. A window from -200 to 200 with TOLFRAC
// 0.001 gives 10 * 0.001 * 400 = 4. The TOL command of the main level uses the inverse of this
// formula.
float tolerance() {
  const PlotState& p = PLOTSTATE;
  return static_cast<float>(10.0 * TRCOMMAND.TOLFRAC * (static_cast<double>(p.x2) - p.x1));
}

std::string e146(float v) { return fmt::pew(v, 14, 6); }

// ---------------------------------------------------------------------------
// Cursor level
// ---------------------------------------------------------------------------

constexpr const char* kCursorList1 =
    "BASE SURF COOR WLL TRAC CONT MENU SECT TOL COMM POTE LAYE WGEN PERM THIC BASE PORO HEAD DISC LEAK $";
constexpr const char* kCursorList2 = "MARK LKUP NDIS ENDD LKUP ERLE ERHE MHEA RRES LRES CURS HELP MRES MFHE CLEA RETU $";
// The numbers follow the places of the keywords in the two lists, the second list continuing after
// the first, so a change to a list needs the same change here. BASE and LKUP occur twice, and
// their second entries keep the later numbers in line.
enum CursorKey {
  C_BASE = 1, C_SURF, C_COOR, C_WLL, C_TRAC, C_CONT, C_MENU, C_SECT, C_TOL, C_COMM, C_POTE, C_LAYE, C_WGEN, C_PERM,
  C_THIC, C_BASE2, C_PORO, C_HEAD, C_DISC, C_LEAK,
  C_MARK, C_LKUP, C_NDIS, C_ENDD, C_LKUP2, C_ERLE, C_ERHE, C_MHEA, C_RRES, C_LRES, C_CURS, C_HELP, C_MRES, C_MFHE,
  C_CLEA, C_RETU
};
// Ties the last keyword of each list to its number: LEAK is 20, and RETU is 36, the 16th of the
// second list.
static_assert(menu::ends(kCursorList1, C_LEAK, "LEAK") && menu::ends(kCursorList2, C_RETU - C_LEAK, "RETU"),
              "cursor keywords");

// Matches the cursor keyword: word 1, or the first word of the line that is
// one (its position and the number of words).
int matchCursor(bool atWord1, int& position, int& count) {
  const char* lists[2] = {kCursorList1, kCursorList2};
  position = 1;
  count = PRNWORDS();
  if (atWord1) {
    int key = 0;
    return menu::match(lists, 2, key) ? key : 0;
  }
  // The first list is searched over the whole line before the second, so a keyword from it wins
  // even if one from the second list stands earlier.
  for (int k = 0; k < 2; ++k) {
    int pos = 0, index = 0, n = 0;
    PRFINDKEY(lists[k], pos, index, n);
    if (pos != 0) {
      // Flags raised during the search are dropped, so that they are not reported against a line
      // whose keyword was found.
      pr::clearFlags();
      position = pos;
      // An index in the second list is moved past the first: MARK, its first entry, becomes 20 + 1
      // = 21.
      return k == 0 ? index : menu::keywordCount(kCursorList1) + index;
    }
  }
  pr::clearFlags();
  position = 0;
  return 0;
}

// Lists the commands that work without a point; a key not named here counts as needing one.
// pickedCommand asks this before it takes the point from the shell, while typedCommand has a kept
// point for every command.
bool needsPoint(int key) {
  switch (key) {
    case C_CONT: case C_MENU: case C_TOL: case C_COMM: case C_LAYE: case C_MARK: case C_LKUP: case C_LKUP2:
    case C_CURS: case C_HELP: case C_CLEA: case C_RETU: return false;
    default: return true;
  }
}

void cursorBanner() {
  const TrCommand& st = TRCOMMAND;
  const bool on = nv::isTrue(TRACESETTINGS.CURSORON);
  // In the section view the menu shows just the commands offered there and no layer number.
  if (nv::isTrue(SCSETTINGS.TRSECTVIEW)) {
    tr::lines(STREAM_MESSAGES,
              {on ? "\\\\\\  Module=TRACE (SECTION)     Level=1    Routine=INPUT             ///"
                  : "\\\\\\  Module=TRACE (SECTION - CURSOR OFF)   Level=1   Routine=INPUT   ///",
               "<COOR><TRACE><MENU><COMMAND><RETURN>{TO BACKSPACE, PRESS < }"});
    return;
  }
  const std::string first =
      on ? "\\\\\\  Module=TRACE; Layer=" + fmt::iw(st.layer, 4) + "   Level=1    Routine=CURSOR INPUT      ///"
         : "\\\\\\  Module=TRACE (CURSOR OFF);   Layer=" + fmt::iw(st.layer, 4) + "    Routine=INPUT        ///";
  tr::lines(STREAM_MESSAGES, {first, "<LAYER>(NR)<HEAD><POTENTIAL><DISCHARGE><LEAK><ERLEAK><LKUP>(<ON>/<OFF>)",
                              "<PERM><THICKNESS><MHEAD><MFHEAD><ERHEAD><RRES><LRES><MRES><BASE><SURF>",
                              "<TRACE>[ELEV]<SECTION><WGENERATE>(# LINES)[ELEV]<CURSOR>(<ON>/<OFF>)",
                              "<COOR><NDIS>[ACC,MAX NR POINTS]<ENDDIS>[ACC, MAX NR POINTS]<CLEAR>",
                              "<MARKER>(<ON>/<OFF>)<TOL>[TOL]<MENU><COMMAND><RETURN><HELP>",
                              "{TO BACKSPACE, PRESS < }"});
}

void doubleQuery(const std::string& label, int layer, double x, double y, double value) {
  tr::line(STREAM_OUTPUT,
           label + fmt::iw(layer, 4) + fmt::nx(2) + fmt::pdw(x, 13, 5) + fmt::pdw(y, 13, 5) + fmt::pdw(value, 13, 5));
}

// The elevation of a start: the parameter word when given, kept between the
// base and the head capped at the top.
float startElevation(int layer, float x, float y, int word, bool& given) {
  scomplex p(x, y);
  const float base = AQBASE(layer, p);
  const float cap = FEHEADTOP(layer, p);
  given = pr::wordExists(word);
  // Without the word the start is at AQSATTOP, and the base and cap are not applied to it.
  if (!given) return AQSATTOP(layer, p);
  float z = PRGETREAL(word);
  if (z < base) z = base;
  // Tested after the base, so the cap wins if it lies below the base. With base 0 and cap 20, a
  // word of 25 gives 20 and a word of -5 gives 0.
  if (z > cap) z = cap;
  return z;
}

void tracFrom(float x, float y, float z0, float s0);

// Traces from a plan point. The model time is set to the start time before the elevation is worked
// out, since that reads heads. The elevation used is kept in startElev, and elevGiven records that
// the user typed one, so that a later WGEN without an elevation can use it again.
void trac(float x, float y) {
  TrCommand& st = TRCOMMAND;
  GUMODELCHANGED();
  int two = 2;
  PLPENCOLOR(two);
  PLLINETYPE(two);
  float t = st.startTime;
  MNSWAPTIMES(t);
  bool given = false;
  const float z0 = startElevation(st.layer, x, y, st.paramWord, given);
  if (given) st.elevGiven = LTRUE;
  st.startElev = z0;
  tracFrom(x, y, z0, 0.0f);
}

// A trace from a point picked in the section view: (s, z) in the section.
void sectionTrac(const Arrays& a, float x, float z) {
  TrCommand& st = TRCOMMAND;
  GUMODELCHANGED();
  int two = 2;
  PLPENCOLOR(two);
  PLLINETYPE(two);
  float t = st.startTime;
  MNSWAPTIMES(t);
  // A backward trace is drawn mirrored in the section, so the distance is counted from the right
  // edge: with x2 = 400, a pick at 150 means s = 250. Forward traces use the abscissa as it is.
  const float s = nv::isTrue(TRISFORWARD()) ? x : PLOTSTATE.x2 - x;
  scomplex p;
  float used = 0.0f;
  int status = 0;
  TRSECTPOINTAT(p, a.planx, a.plany, a.planCap, s, used, status);
  // No plan point belongs to this distance; return before the windows are switched.
  if (status != 0) return;
  // The trace runs with the plan window in place, and the section window comes back afterwards.
  // Keep the two calls paired around tracFrom, or the section view would be left with the plan
  // window.
  TRWINRESTB();
  tracFrom(p.real(), p.imag(), z, used);
  TRWINRESTA();
}

// Traces one pathline and lists its two ends. TRTRACE moves the local copies to the end point, so
// the start time and initial concentration in the settings stay unchanged for the next pathline.
// s0 is the plan length at the start: zero from a plan point, the distance along the section from
// a section point.
void tracFrom(float x, float y, float z0, float s0) {
  TrCommand& st = TRCOMMAND;
  const TraceSettings& s = TRACESETTINGS;
  tr::lines(STREAM_OUTPUT,
            {nv::isTrue(TRISFORWARD()) ? "STARTING POINT OF PATHLINE:"
                                  : "STARTING POINT OF PATHLINE (TRACING BACKWARD IN TIME):",
             " X,Y,Z               :" + e146(x) + e146(y) + e146(z0),
             " S0,S0(3D),TIME,CONC.:" + e146(s0) + e146(0.0f) + e146(st.startTime) + e146(s.INITCONC)});
  float px = x, py = y, pz = z0, sh = s0, s3 = 0.0f, tt = st.startTime, c = s.INITCONC;
  // Asked once and kept, so that the pen reset after the trace matches the pen set before it.
  const bool sectionPen = nv::isTrue(GUINSECTION());
  if (sectionPen) GUSETTRACEPEN(2);
  else GUSETSECTPEN(2);
  TRTRACE(px, py, pz, sh, s3, tt, c);
  if (sectionPen) GUPENWIDRESET1();
  else GUPENWIDRESET2();
  // A path that never left its start has no length and gets no end point listing, though TRRECCODE
  // is still called for it.
  if (s3 != 0.0f)
    tr::lines(STREAM_OUTPUT, {"ENDPOINT OF PATHLINE (TIME=TIME ELAPSED, LENGTH=LENGTH ALONG PATH):",
                              " X,Y,Z               :" + e146(px) + e146(py) + e146(pz),
                              " LENGTH,S3D,TIME,CONC:" + e146(sh - s0) + e146(s3) + e146(tt - st.startTime) + e146(c)});
  TRRECCODE(-100);
}

// Traces a number of pathlines from around a well. The word at paramWord is the number of lines
// and the next one an optional elevation. A point near a well and backward tracing are both
// required, and each refusal prints its own message.
void wgen(float x, float y) {
  TrCommand& st = TRCOMMAND;
  GUMODELCHANGED();
  int two = 2;
  PLPENCOLOR(two);
  PLLINETYPE(two);
  if (nv::isTrue(SCSETTINGS.TRSECTVIEW)) {
    tr::line(STREAM_OUTPUT, "+++PATHLINE NOT GENERATED FROM WELL: WINDOW IS IN SECTION VIEW+++");
    return;
  }
  const float tol = tr::pickTolerance(st.tolerance);
  const int w = st.paramWord;
  if (!pr::wordExists(w)) {
    tr::line(STREAM_OUTPUT, "+++PATHLINE NOT GENERATED AROUND WELL: NUMBER OF LINES IS NOT SPECIFIED+++");
    return;
  }
  const int n = PRGETINT(w);
  // A malformed number leaves quietly here; its flag is reported at the start of the next pass.
  if (nv::flagged()) return;
  scomplex p(x, y);
  float z = 0.0f;
  if (pr::wordExists(w + 1)) {
    bool given = false;
    z = startElevation(st.layer, x, y, w + 1, given);
    if (nv::flagged()) return;
    st.elevGiven = LTRUE;
  } else {
    const float base = AQBASE(st.layer, p);
    // Without an elevation word the last start elevation is used again, capped at FEHEADTOP,
    // unless none was given or it lies below the base here. With base 0 and cap 20, a kept 35
    // becomes 20 and a kept -2 becomes 0.
    if (!nv::isTrue(st.elevGiven) || st.startElev < base) z = base;
    else z = std::min(st.startElev, FEHEADTOP(st.layer, p));
  }
  // Stored before the search for the well and the direction test, so these values stay even when
  // the command is then refused.
  st.startElev = z;
  st.nLines = n;
  int index = 0;
  // The elevation must be settled first, because TRNEARWELL finds the layer from it.
  if (!nv::isTrue(TRNEARWELL(x, y, z, index, tol))) {
    tr::line(STREAM_OUTPUT, "+++PATHLINE NOT GENERATED AROUND WELL: STARTING POINT IS NOT AT ANY WELL+++");
    return;
  }
  if (nv::isTrue(TRISFORWARD())) {
    tr::line(STREAM_ERROR, "+++YOU MUST SET BACKWARD TRACING TO ON PRIOR TO ISSUING THIS' COMMAND+++");
    return;
  }
  GUSETSECTPEN(2);
  const TrPointTab& t = TRPOINTTAB;
  // index counts from 1, and the lines use the stored centre and radius of the well, not the
  // picked point.
  TRTRACESLOT(t.ptx[index - 1], t.pty[index - 1], z, st.startTime, t.ptradius[index - 1], n);
}

// Adds up the discharge across a line of several segments. The first NDIS sets the first point, a
// further NDIS reports the segment up to the current point and goes on from there, and ENDD
// reports the last segment and closes the line. NDIS at A and B and ENDD at C thus give A-B and
// B-C, with their sum as the cumulative value.
void discharge(bool end) {
  TrCommand& st = TRCOMMAND;
  const int w = st.paramWord;
  if (pr::wordExists(w)) {
    float a = PRGETREAL(w);
    // A malformed accuracy keeps the earlier one. The number of points below must also be positive
    // to be taken.
    if (!nv::flagged()) st.ndisAcc = a;
  }
  if (pr::wordExists(w + 1)) {
    const int n = PRGETINT(w + 1);
    if (!nv::flagged() && n > 0) st.ndisPoints = n;
  }
  // Opens a line: both ends are put on the current point, the sum starts at zero and nothing is
  // computed yet.
  if (!end && !nv::isTrue(st.ndisOpen)) {
    st.ndisOpen = LTRUE;
    st.p1x = st.p2x = st.curx;
    st.p1y = st.p2y = st.cury;
    st.cumulative = 0.0f;
    tr::line(STREAM_OUTPUT, "INITIAL POINT (X1,Y1): " + e146(st.curx) + e146(st.cury) + " SET FOR NDISCHARGE");
    return;
  }
  // The line ends (or goes on) at the current point.
  st.p2x = st.curx;
  st.p2y = st.cury;
  int two = 2;
  PLPENCOLOR(two);
  PLLINETYPE(two);
  float achieved = 0.0f;
  const float q = FEFLOWLINE(st.layer, scomplex(st.p1x, st.p1y), scomplex(st.p2x, st.p2y), 1.0e-5f, st.ndisAcc,
                             achieved, st.ndisPoints);
  st.cumulative += q;
  GUSETSECTPEN(3);
  int four = 4;
  PLPENCOLOR(four);
  PLLINETYPE(four);
  PLDRAW(st.p1x, st.p1y, 0);
  PLDRAW(st.p2x, st.p2y, 1);
  tr::lines(STREAM_OUTPUT, {"DISCHARGE COMPUTED BETWEEN (X1,Y1)= " + fmt::pew(st.p1x, 13, 5) + fmt::pew(st.p1y, 13, 5),
                            "AND                        (X2,Y2)= " + fmt::pew(st.p2x, 13, 5) + fmt::pew(st.p2y, 13, 5),
                            "DISCHARGE= " + fmt::pew(q, 13, 5) + " ACCURACY= " + fmt::pew(achieved, 13, 5),
                            "CUMULATIVE DISCHARGE = " + fmt::pew(st.cumulative, 13, 5)});
  // The end of this segment becomes the start of the next, so the segments join without a gap.
  st.p1x = st.p2x;
  st.p1y = st.p2y;
  if (end) {
    st.cumulative = 0.0f;
    st.ndisOpen = LFALSE;
  }
}

// How the cursor level goes on after SECT: STAY reads the next line, SHELL returns with the
// session left as it is, and the two LEAVE values run leaveCursor first and then go to the main
// level or out of TRACE.
enum class SectOutcome { STAY, SHELL, LEAVE_CURSOR, LEAVE_TRACE };

// SECT: the recorded pathline through the current point in a vertical
// section.
SectOutcome sect(const Arrays& a) {
  TrCommand& st = TRCOMMAND;
  TrRecording& rec = TRRECORDING;
  ScSettings& sc = SCSETTINGS;
  if (nv::isTrue(GUINSECTION())) {
    tr::line(STREAM_ERROR, "+++ THERE IS NO STREAMLINE TO BE PLOTTED IN SECTION +++");
    return SectOutcome::STAY;
  }
  if (!nv::isTrue(rec.recorded)) {
    tr::line(STREAM_ERROR, "+++YOU MUST CONSTRUCT A PATHLINE PRIOR TO THIS COMMAND+++");
    return SectOutcome::STAY;
  }
  GUMODELCHANGED();
  if (nv::isTrue(rec.recording)) TRRECCODE(-1000);
  // Both flags are set before the pathline is looked for, and must be cleared again when it is not
  // found.
  sc.TRSECTVIEW = LTRUE;
  rec.SECTLIMITS = LTRUE;
  const float tol = tr::pickTolerance(st.tolerance);
  int found = LFALSE;
  // A file opened with READ is searched in preference to the one being recorded.
  int* unit = nv::isTrue(st.readFlag) ? &st.readUnit : (rec.unit != 0 ? &rec.unit : nullptr);
  if (unit == nullptr) {
    tr::line(STREAM_ERROR, "+++ THERE IS NO STREAMLINE TO BE PLOTTED IN SECTION +++");
  } else {
    lu::rewindUnit(*unit);
    int count = 0;
    // The pathline found goes into the grid array, at most ngrid long, with its length in count
    // and its plan points in planx and plany.
    TRREADPATHS(a.grid, a.ngrid, count, a.planx, a.plany, a.planCap, *unit, scomplex(st.curx, st.cury), tol, found);
    if (nv::isTrue(found)) {
      st.storeCount = count;
      // The pathline is now in memory, so its file is no longer needed. If it was the recording
      // file, recording ends here. When nothing is found the file stays open, and SECT can be
      // tried again with another tolerance.
      releaseUnit(*unit);
      if (unit == &st.readUnit) st.readFlag = LFALSE;
      else rec.recording = LFALSE;
    }
  }
  if (!nv::isTrue(found)) {
    tr::line(STREAM_ERROR, "+++ PATHLINE NOT FOUND ON RECORDING FILE; RE-SET TOLERANCE +++");
    sc.TRSECTVIEW = rec.SECTLIMITS = LFALSE;
    int two = 2;
    PLPENCOLOR(two);
    PLLINETYPE(two);
    return SectOutcome::STAY;
  }
  PLRESET();
  TRLAYERRANGE(a.grid, st.storeCount, st.sectK1, st.sectK2);
  // The direction is kept with the section, because FORWARD in the settings may change while the
  // section is in use.
  st.sectBackward = LOGICAL(!nv::isTrue(TRISFORWARD()));
  GUSETCURSORIN(LTRUE);
  TRSECTSTATE.rebuild = LTRUE;
  int plotted = LFALSE, left = LFALSE;
  TRSECTINPUT(st.sectK1, st.sectK2, st.sectBackward, plotted, left);
  // Nothing was plotted because the shell is replaying an entry path, so it takes over before the
  // section cursor is set up.
  if (!nv::isTrue(plotted) && nv::isTrue(GUREPLAYING())) return SectOutcome::SHELL;
  GUSETCURSORIN(LFALSE);
  // Tells readCursorLine that the next line is the first one after a section.
  st.sectCursor = LTRUE;
  if (!nv::isTrue(left)) {
    if (!nv::isTrue(GUREPLAYING())) cursorBanner();
    GUSETTRACEPEN(2);
    TRSECTDRAWSTORE(a.grid, st.storeCount, st.sectBackward);
  }
  // Saves the section window in slot A, from which sectionTrac restores it after each trace.
  TRWINSAVEA();
  if (nv::isTrue(st.ssav) && !nv::isTrue(left)) {
    int direction = RSWRITE, status = 0;
    TRSECTSAVE(a.grid, st.storeCount, st.sectUnit, direction, status);
    if (status == 0) {
      // The file of the saved section becomes the recording file, so pathlines traced in the
      // section are added to it. Setting sectUnit to 0 hands the unit over, so that it has one
      // owner and is released once.
      rec.unit = st.sectUnit;
      st.sectUnit = 0;
      rec.recording = LTRUE;
      rec.direction = RSWRITE;
      rec.status = 0;
    } else {
      tr::line(STREAM_ERROR, "+++ I/O ERROR IN SAVING STREAMLINES IN SECTION +++");
      int end = 0;
      if (status != RSBUSY) RSBUFEND(direction, st.sectUnit, end);
      releaseUnit(st.sectUnit);
      // Saving failed: its unit is gone and neither recording nor section saving stays on, so the
      // cursor level is left.
      rec.recording = st.ssav = LFALSE;
      return SectOutcome::LEAVE_CURSOR;
    }
  }
  if (nv::isTrue(left)) {
    st.sectCursor = LFALSE;
    return SectOutcome::LEAVE_TRACE;
  }
  return SectOutcome::STAY;
}

// What a point query of the cursor level needs: the active layer, the
// second layer of the leakage and the point in both precisions.
int secondLayer(int layer) { return nv::isTrue(MNUPPERFLAG()) ? layer : layer + 1; }

void query(int key, float x, float y) {
  const TrCommand& st = TRCOMMAND;
  int layer = st.layer;
  scomplex p(x, y);
  const dcomplex d(x, y);
  // The leakage queries take a pair of layers. With active layer 2 the pair is 2 and 2 for the
  // upper boundary, 2 and 3 for the lower one.
  const int L2 = secondLayer(layer);
  const bool upper = nv::isTrue(MNUPPERFLAG());
  switch (key) {
    case C_BASE:
      tr::line(STREAM_OUTPUT, "X, Y, BASE    " + e146(x) + e146(y) + e146(AQBASE(layer, p)));
      break;
    case C_SURF: {
      const float top = AQTOP(layer, p), h = FEHEAD(layer, p);
      // With the top at 20, a head of 25 prints the top, 20, as confined; a head of 15 prints 15
      // as the phreatic surface. Equal values count as confined.
      tr::line(STREAM_OUTPUT, top <= h ? "CONFINED:   X,Y, TOP ELEVATION   " + e146(x) + e146(y) + e146(top)
                                       : "UNCONFINED: X,Y, PHREATIC SURFACE" + e146(x) + e146(y) + e146(h));
      break;
    }
    case C_COOR: tr::line(STREAM_OUTPUT, "CURSOR POSITION (X,Y): " + e146(x) + e146(y)); break;
    case C_WLL: tr::line(STREAM_MESSAGES, "THIS COMMAND HAS BEEN DISABLED FOR THIS VERSION OF THE PROGRAM"); break;
    case C_POTE: {
      scomplex om;
      FEOMEGAR(om, layer, p);
      tr::line(STREAM_OUTPUT, "X, Y, PHI,PSI " + e146(x) + e146(y) + e146(om.real()) + e146(om.imag()));
      break;
    }
    case C_PERM: doubleQuery("LAYER,X,Y,HYDR.COND.:", layer, x, y, AQPERMD(layer, d)); break;
    case C_THIC: doubleQuery("LAYER,X,Y,THICKNESS  :", layer, x, y, AQLAYTHICKD(layer, d)); break;
    case C_PORO: doubleQuery("LAYER,X,Y,POROSITY   :", layer, x, y, AQPOROSITYD(layer, d)); break;
    case C_HEAD: doubleQuery("LAYER,X,Y,HEAD:      :", layer, x, y, FEHEADD(layer, d)); break;
    case C_DISC: {
      dcomplex w;
      FEDISCHD(w, layer, d);
      // The imaginary part of the complex discharge is minus QY, so its sign is turned for the
      // listing.
      tr::lines(STREAM_OUTPUT, {"LAYER,X,Y,QX,QY:" + fmt::iw(layer, 4) + fmt::nx(2) + fmt::pdw(x, 13, 5) +
                                    fmt::pdw(y, 13, 5) + fmt::pdw(w.real(), 13, 5) + fmt::pdw(-w.imag(), 13, 5),
                                ""});
      break;
    }
    case C_LEAK:
      tr::line(STREAM_OUTPUT, "LAYER,X,Y,LEAKAGE    :" + fmt::iw(layer, 4) + (upper ? "(TOP)   " : "(BOTTOM)") +
                                  fmt::nx(2) + fmt::pdw(x, 13, 5) + fmt::pdw(y, 13, 5) +
                                  fmt::pdw(FELEAKD(layer, L2, d, 0.0), 13, 5));
      break;
    case C_ERLE:
      tr::lines(STREAM_OUTPUT,
                {"  LAYER           X           Y           LEAK     TRUE-EXP LEAK:",
                 fmt::iw(layer, 2) + (upper ? "(TOP)   " : "(BOTTOM)") + fmt::nx(1) + fmt::pdw(x, 13, 5) +
                     fmt::pdw(y, 13, 5) + fmt::pdw(FELEAKD(layer, L2, d, 0.0), 13, 5) +
                     fmt::pdw(FELEAKBOUND(layer, L2, d, 0.0), 13, 5)});
      break;
    case C_ERHE: doubleQuery("LAYER,X,Y,TRUE-EXP HEAD:", layer, x, y, FEHEADERR(layer, d)); break;
    case C_MHEA: doubleQuery("LAYER,X,Y,MEASURED HEAD:", layer, x, y, FEMHEAD(layer, d)); break;
    case C_RRES: doubleQuery("LAYER,X,Y,RESIST. FOR HEAD:", layer, x, y, FEATRESGIV(layer, L2, d, 0.0)); break;
    case C_LRES: doubleQuery("LAYER,X,Y,RESIST. FOR LEAK:", layer, x, y, FEATRESIST(layer, L2, d, 0.0)); break;
    case C_MRES: doubleQuery("LAYER,X,Y,RESIST. FOR MRES:", layer, x, y, ATMRESAT(layer, L2, d, 0.0)); break;
    case C_MFHE: doubleQuery("LAYER,X,Y,HEAD FOR MRES   :", layer, x, y, ATMFHEAT(layer, L2, d, 0.0)); break;
    default: break;
  }
}

// SHELL returns with the session still active, MAIN goes back to the main level with the cursor
// files closed, and LEAVE ends the TRACE session.
enum class CursorExit { SHELL, MAIN, LEAVE };

// Closes the cursor level: ends the recording, reads the caller's grid back over the pathlines
// stored in it, and releases the files. The session itself stays active. start also calls it when
// the element tables cannot be filled.
void leaveCursor(const Arrays& a) {
  TrCommand& st = TRCOMMAND;
  TrRecording& rec = TRRECORDING;
  GUSETINTRACE(LFALSE);
  PLRESET();
  // Must come before the units are released, while the recording file is still open.
  if (nv::isTrue(rec.recording) && (!nv::isTrue(SCSETTINGS.TRSECTVIEW) || nv::isTrue(st.ssav))) TRRECCODE(-1000);
  // Saving and restoring around the read keeps the present window, whatever the reading of the
  // grid file does to it.
  PLWINSAVE();
  gridFile(a, RSREAD);
  PLWINRESTORE();
  releaseUnit(st.readUnit);
  if (nv::isTrue(rec.recording) || rec.unit != 0) releaseUnit(rec.unit);
  releaseUnit(st.sectUnit);
  st.readFlag = rec.recording = st.ssav = LFALSE;
  // The next start without a SAVE or READ file creates the default pathline file again.
  st.defaultFile = LTRUE;
  st.inCursor = LFALSE;
}

// The start of a pass of the cursor level: the entry path, the refusal of
// the line before, the active layer, the pens, the markers, the banner
// when it is due, and the start time.
void cursorPassStart() {
  TrCommand& st = TRCOMMAND;
  if (!nv::isTrue(GUREPLAYING())) {
    GUSETINTRACE(LTRUE);
    GUSETENTRYPATH("", 0);
  }
  // The flags belong to the line read in the pass before, so they are reported first and cleared
  // afterwards. This is how commands that return quietly on a malformed parameter get their
  // message.
  menu::reportFlags(
      menu::Frame{nullptr, "+++ ILLEGAL COMMAND IN TRACE +++", "+++ ILLEGAL OR MISSING PARAMETERS IN TRACE +++"});
  pr::clearFlags();
  st.layer = MNACTLAYER();
  int two = 2;
  PLPENCOLOR(two);
  PLLINETYPE(two);
  GUSETSECTPEN(2);
  // The marker is drawn again in each pass, at the point kept when it was turned on.
  if (nv::isTrue(st.markersOn)) {
    PLSETATTR(st.markAttr);
    PLTEXTSIZE(st.markAttr);
    PLDRAW(st.markx, st.marky, -1);
  }
  GUPENWIDRESET2();
  if (nv::isTrue(PARSESTATE.BLANK)) st.showBanner = LTRUE;
  if (!nv::isTrue(GUREPLAYING()) && nv::isTrue(st.showBanner)) cursorBanner();
  st.showBanner = LFALSE;
  // The parameters follow the keyword in word 1 unless typedCommand finds the keyword in word 3.
  st.paramWord = 2;
  // A trace leaves the model at the time of its last point; the next query or trace must see the
  // start time again.
  float t = st.startTime;
  MNSWAPTIMES(t);
}

// Reads the next line. False when the shell takes over instead: it began
// or ended replaying a stored path, or replays the line after a section.
bool readCursorLine() {
  TrCommand& st = TRCOMMAND;
  // Taken before the read, because reading a line can itself start or end a replay. A change in
  // either direction gives control to the shell.
  const int replayBefore = GUREPLAYING();
  menu::readLine();
  if (nv::isTrue(st.sectCursor)) {
    // Cleared on the first line after a section, so the special test applies to that line alone.
    st.sectCursor = LFALSE;
    if (nv::isTrue(GUREPLAYING())) return false;
  }
  return GUREPLAYING() == replayBefore;
}

// With the cursor on: the command of the line, and for a command that needs
// a point, the point the shell's results tool picked, inside the window.
// False when the line does nothing more (refused or reported).
bool pickedCommand(int& key, float& x, float& y) {
  TrCommand& st = TRCOMMAND;
  int position = 0, count = 0;
  key = matchCursor(true, position, count);
  if (key == 0) return false;
  // Commands without a point leave x and y at the kept point, whether or not a results tool is
  // active.
  if (!needsPoint(key)) return true;
  if (!nv::isTrue(GUVIEWQUERY())) {
    tr::lines(STREAM_ERROR, {"+++ THIS COMMAND REQUIRES A VALID POINT. PLEASE SELECT",
                             "A RESULTS TOOL AND USE IT TO CLICK ON A POINT +++"});
    return false;
  }
  GUGETCOORD(x, y);
  if (!nv::isTrue(PLINWINDOW(scomplex(x, y)))) {
    tr::lines(STREAM_ERROR,
              {"+++ THE POINT MUST BE INSIDE THE WINDOW. PLEASE USE", "A RESULTS TOOL TO SELECT A NEW POINT +++"});
    return false;
  }
  // The pick becomes the kept point, which NDIS, MARK and SECT read from TRCOMMAND rather than
  // from x and y.
  st.curx = x;
  st.cury = y;
  return true;
}

// With the cursor off: a line of two numbers moves the kept point; a
// command takes the point of words 1 and 2 when it stands in word 3, and
// the kept point when it stands in word 1. False when the line does
// nothing more (a point, or refused).
bool typedCommand(int& key, float& x, float& y) {
  TrCommand& st = TRCOMMAND;
  if (nv::isTrue(PARSESTATE.BLANK)) return false;
  int position = 0, count = 0;
  key = matchCursor(false, position, count);
  if (key == 0) {
    // Two words and no keyword: if both are numbers they move the kept point and the line is done.
    // Otherwise the line is marked illegal.
    if (count == 2) {
      scomplex p;
      PRGETXYR(p, 1);
      if (!nv::flagged()) {
        st.curx = p.real();
        st.cury = p.imag();
        return false;
      }
    }
    PARSESTATE.ILLEGAL = LTRUE;
    return false;
  }
  // In "100 200 TRAC 15" the keyword is word 3, so the point is (100, 200) and the elevation is
  // read from word 4. In "TRAC 15" the kept point is used and the elevation is word 2.
  if (position == 3) {
    float xy[2] = {x, y};
    PRGETR2(xy, 1);
    if (nv::flagged()) return false;
    x = st.curx = xy[0];
    y = st.cury = xy[1];
    st.paramWord = 4;
  } else if (position != 1) {
    PARSESTATE.MISSING = LTRUE;
    return false;
  }
  return true;
}

// TOL [r]: the tolerance of the cursor queries, when r is positive; then
// the tolerance.
void cursorTolerance() {
  TrCommand& st = TRCOMMAND;
  float v = 0.0f;
  if (pr::wordExists(2)) {
    v = PRGETREAL(2);
    if (nv::flagged()) return;
  }
  // Zero, a negative value or no value leaves the tolerance unchanged and just prints it. TOLFRAC
  // is not touched, so the main level works its own tolerance out again on return.
  if (v > 0.0f) st.tolerance = v;
  tr::line(STREAM_MESSAGES, "RTOL=" + e146(st.tolerance));
}

// LAYE n: the active layer of the model and of the queries.
void cursorLayer() {
  int n = PRGETINT(2);
  if (nv::flagged()) return;
  AQCHKLAYER(n);
  MNSETLAYER(n);
  // Kept in step with the model's layer, which cursorPassStart reads back at each pass.
  TRCOMMAND.layer = n;
  tr::line(STREAM_MESSAGES, "LAYER NUMBER SET TO " + fmt::iw(n, 1));
}

// MARK ON/OFF: the trace markers, drawn at the kept point when on.
void cursorMarkers() {
  TrCommand& st = TRCOMMAND;
  int on = 0;
  PRONOFF(on, 2);
  if (nv::flagged()) return;
  st.markAttr = 2;
  // PRONOFF answers 2 for OFF.
  if (on == 2) {
    st.markersOn = LFALSE;
    tr::line(STREAM_MESSAGES, "TRACE MARKERS TURNED OFF");
    return;
  }
  st.markersOn = LTRUE;
  // A copy of the kept point, so moving that point later does not move the marker.
  st.markx = st.curx;
  st.marky = st.cury;
  PLSETATTR(st.markAttr);
  PLTEXTSIZE(st.markAttr);
  PLDRAW(st.markx, st.marky, -1);
  tr::line(STREAM_MESSAGES, "TRACE MARKERS TURNED ON");
}

// The settings of the cursor level: leakage boundary, cursor, help,
// banner, clearing. True when key is one.
bool cursorSetting(int key) {
  // A setting with a malformed parameter still returns true: the key was a setting, and
  // cursorCommand must not pass it on to query.
  switch (static_cast<CursorKey>(key)) {
    case C_TOL: cursorTolerance(); break;
    case C_COMM: TRCOMMAND.showBanner = LTRUE; break;
    case C_LAYE: cursorLayer(); break;
    case C_MARK: cursorMarkers(); break;
    case C_LKUP:
    case C_LKUP2: {
      int on = 0;
      PRONOFF(on, 2);
      if (nv::flagged()) break;
      // ON selects the upper boundary of the layer for the leakage queries, OFF the lower one.
      int upper = LOGICAL(on == 1);
      MNLEAKBNDSET(upper);
      break;
    }
    case C_CURS: {
      int which = 0;
      PRKEYWORD("ON OFF $", 2, which);
      if (nv::flagged()) break;
      TRACESETTINGS.CURSORON = LOGICAL(which != 2);
      tr::line(STREAM_MESSAGES, which == 2 ? "CURSOR HAS BEEN TURNED OFF" : "CURSOR HAS BEEN TURNED ON");
      break;
    }
    case C_HELP: nv::showHelp("ZyTrIn.hlp"); break;
    case C_CLEA:
      GUCLEAROVERLAY();
      tr::line(STREAM_MESSAGES, "RESULTS ACTIVITY HAS BEEN CLEARED FROM SCREEN");
      break;
    default: return false;
  }
  return true;
}

// One command of the cursor level at the point (x, y). True when the level
// ends, the way exit tells.
bool cursorCommand(const Arrays& a, int key, float x, float y, CursorExit& exit) {
  switch (static_cast<CursorKey>(key)) {
    case C_TRAC:
      // The same keyword traces in both views; in the section view the point is a distance and an
      // elevation, so it goes through sectionTrac.
      if (nv::isTrue(SCSETTINGS.TRSECTVIEW))
        sectionTrac(a, x, y);
      else
        trac(x, y);
      return false;
    case C_CONT:
    case C_MENU:
    case C_RETU:
      leaveCursor(a);
      exit = key == C_RETU ? CursorExit::LEAVE : CursorExit::MAIN;
      return true;
    case C_SECT: {
      const SectOutcome o = sect(a);
      if (o == SectOutcome::STAY) return false;
      // For SHELL the files and the grid store are left alone, because the session goes on when
      // the shell enters it again.
      if (o != SectOutcome::SHELL) leaveCursor(a);
      exit = o == SectOutcome::SHELL         ? CursorExit::SHELL
             : o == SectOutcome::LEAVE_TRACE ? CursorExit::LEAVE
                                             : CursorExit::MAIN;
      return true;
    }
    case C_WGEN: wgen(x, y); return false;
    case C_NDIS: discharge(false); return false;
    case C_ENDD: discharge(true); return false;
    default:
      // Settings are tried first; whatever they do not know is treated as a point query, which
      // does nothing for a key it does not know either.
      if (!cursorSetting(key)) query(key, x, y);
      return false;
  }
}

// The cursor level: commands at points picked in the window (cursor on) or
// typed (cursor off), until one leaves it or the shell takes over.
CursorExit cursorLevel(const Arrays& a) {
  TrCommand& st = TRCOMMAND;
  st.inCursor = LTRUE;
  for (;;) {
    cursorPassStart();
    if (!readCursorLine()) return CursorExit::SHELL;
    int key = 0;
    // Each command begins with the kept point, so a keyword alone works on the last point used.
    float x = st.curx, y = st.cury;
    const bool command = nv::isTrue(TRACESETTINGS.CURSORON) ? pickedCommand(key, x, y) : typedCommand(key, x, y);
    if (!command) continue;
    // In the section view the ordinate is an elevation drawn times VFAC.
    if (nv::isTrue(SCSETTINGS.TRSECTVIEW) && SCSETTINGS.VFAC != 0.0f) y /= SCSETTINGS.VFAC;
    CursorExit exit = CursorExit::SHELL;
    if (cursorCommand(a, key, x, y, exit)) return exit;
  }
}

// ---------------------------------------------------------------------------
// Main level
// ---------------------------------------------------------------------------

constexpr const char* kMainList1 =
    "SWIT HELP LAYO PLOT PAGE CURS TRAN SET WIND READ SAVE SSAV SREA PSET VIEW TOL TIME GRID STAR LAYE $";
constexpr const char* kMainList2 = "RESE LKUP RETU $";
// Same rule as for the cursor keys: the numbers follow the keyword places, with the second list
// starting at 21.
enum MainKey {
  M_SWIT = 1, M_HELP, M_LAYO, M_PLOT, M_PAGE, M_CURS, M_TRAN, M_SET, M_WIND, M_READ, M_SAVE, M_SSAV, M_SREA, M_PSET,
  M_VIEW, M_TOL, M_TIME, M_GRID, M_STAR, M_LAYE, M_RESE, M_LKUP, M_RETU
};
static_assert(menu::ends(kMainList1, M_LAYE, "LAYE") && menu::ends(kMainList2, M_RETU - M_LAYE, "RETU"),
              "TRACE keywords");

// Begins a session: takes the model's time as the start time, clears the file flags and writes the
// grid to disk before any pathline is stored in its array. Setting active comes last and makes
// later entries skip this routine, which would otherwise clear flags of files still open.
void startUp(const Arrays& a) {
  TrCommand& st = TRCOMMAND;
  TrRecording& rec = TRRECORDING;
  st.startTime = MNGETTIMES();
  st.layer = MNACTLAYER();
  TRDEFAULTS();
  rec.recorded = st.readFlag = rec.recording = st.ssav = st.srea = LFALSE;
  st.defaultFile = LTRUE;
  PLPENS.tracetext = LTRUE;
  DRAWIN();
  PLRESET();
  // A value of -1 stands for no VFAC given; SREA starts from the same value.
  st.vfacArg = -1.0f;
  gridFile(a, RSWRITE);
  st.active = LTRUE;
}

// Ends the session: releases the three files, takes the display out of the section view if it is
// in it, and puts the model back at the start time. The grid is read back in leaveCursor, not
// here.
void leaveTrace() {
  TrCommand& st = TRCOMMAND;
  TrRecording& rec = TRRECORDING;
  GUSETINTRACE(LFALSE);
  releaseUnit(st.readUnit);
  releaseUnit(st.sectUnit);
  st.ssav = st.srea = LFALSE;
  if (rec.unit != 0) releaseUnit(rec.unit);
  st.readFlag = rec.recording = LFALSE;
  if (nv::isTrue(GUINSECTION())) {
    GUVIEWOP12();
    GUSETINSECTION(LFALSE);
    GUCLEARDRAWING();
    GUSETPLOTFLAG(LTRUE);
    GUCLEAROVERLAY();
    GUSETPLOTFLAG2(LTRUE);
    // The drawing was in section coordinates, so the plan window saved by mainLevel is put back.
    TRWINRESTB();
  }
  float t = st.startTime;
  MNSWAPTIMES(t);
  PLPENS.tracetext = LFALSE;
  st.active = LFALSE;
  if (!nv::isTrue(GUREPLAYING())) GUSETENTRYPATH("ret#", 4);
}

// The start of tracing (LAYO, PLOT, STAR); false when it is abandoned.
bool start(const Arrays& a) {
  TrCommand& st = TRCOMMAND;
  TrRecording& rec = TRRECORDING;
  // SREA shows a saved section and returns to the main menu: the section is read into the grid
  // array, the grid is then reloaded from disk, and the display waits for a line. No tracing
  // follows, hence the false.
  if (nv::isTrue(st.srea)) {
    int status = 0;
    TRSECTREAD(a.grid, a.ngrid, st.sectUnit, status, st.vfacArg);
    st.srea = LFALSE;
    releaseUnit(st.sectUnit);
    GUSAVECANVAS();
    PLWINSAVE();
    gridFile(a, RSREAD);
    IOWAITLINE();
    PLWINRESTORE();
    PLRESET();
    return false;
  }
  if (!nv::isTrue(st.readFlag)) {
    // Without a SAVE file the pathlines go to the default file, created here once.
    if (!nv::isTrue(rec.recording) && nv::isTrue(st.defaultFile)) {
      rec.unit = takeUnit();
      if (rec.unit == 0) return false;
      setName("ZYDFLT.PTH");
      int type = FILE_UNFORMATTED, status = 0, prefix = 4;
      CRFILEUP(rec.unit, type, status, prefix);
      if (status != 0) {
        releaseUnit(rec.unit);
        return false;
      }
      rec.recording = LTRUE;
    }
    if (nv::isTrue(rec.recording)) {
      rec.direction = RSWRITE;
      rec.status = 0;
      RSBUFBEGIN(rec.direction, rec.unit, rec.status);
      // The window goes into the file ahead of the pathlines, and only after the buffer was opened
      // without an error.
      if (rec.status == 0) RSWINDOWIO(rec.direction, rec.unit, rec.status);
      if (rec.status != 0) {
        int st2 = 0;
        // The buffer is not ended when the status is RSBUSY.
        if (rec.status != RSBUSY) RSBUFEND(rec.direction, rec.unit, st2);
        releaseUnit(rec.unit);
        rec.recording = LFALSE;
        // The next start tries the default file again.
        st.defaultFile = LTRUE;
        return false;
      }
      st.defaultFile = LFALSE;
    }
  } else {
    // With a READ file the stored pathlines are drawn and new ones are not recorded. The grid
    // array serves as the store meanwhile.
    st.tolerance = tr::pickTolerance(st.tolerance);
    int count = 0, found = LFALSE;
    TRDRAWPATHS(a.grid, a.ngrid, count, a.planx, a.plany, a.planCap, st.readUnit, scomplex(st.curx, st.cury),
                st.tolerance, found);
    rec.recording = LFALSE;
    st.defaultFile = LFALSE;
  }
  int status = 0;
  // The tables are filled at every start, because elements may have changed since the last one.
  TRFILL(status);
  if (status != 0) {
    // Status 2 needs no message here, as TRFILL has printed its own. Both failures close the files
    // through leaveCursor.
    if (status == 1)
      tr::lines(STREAM_ERROR, {"+++THERE IS NOT ENOUGH STORAGE AVAILBLE FOR PATHLINES FOR THIS PROBLEM;",
                               "A LARGER VERSION OF THE PROGRAM MUST BE USED+++"});
    leaveCursor(a);
    return false;
  }
  int two = 2;
  PLPENCOLOR(two);
  PLLINETYPE(two);
  const PlotState& p = PLOTSTATE;
  // The kept point starts at the centre of the window, so a typed command without a point has one
  // inside it.
  st.curx = 0.5f * (p.x1 + p.x2);
  st.cury = 0.5f * (p.y1 + p.y2);
  st.tolerance = tolerance();
  st.showBanner = LOGICAL(!nv::isTrue(GUREPLAYING()));
  return true;
}

const menu::Frame kMainFrame{"trace#", "+++ ILLEGAL COMMAND IN TRACE +++",
                             "+++ ILLEGAL OR MISSING PARAMETERS IN TRACE +++"};

// The main loop of TRACE. Each pass resets the view to plan, reports the flags of the line before
// and reads one command. Most commands change a setting and loop; LAYO, PLOT and STAR set go,
// which leads through start to the cursor level.
void mainLevel(const Arrays& a) {
  TrCommand& st = TRCOMMAND;
  for (;;) {
    if (!nv::isTrue(GUREPLAYING())) GUSETENTRYPATH("trace#", 6);
    SCSETTINGS.TRSECTVIEW = LFALSE;
    TRRECORDING.SECTLIMITS = LFALSE;
    // Follows the window, which may have changed since the last pass. A tolerance set with TOL
    // survives because it is kept as the fraction TOLFRAC.
    st.tolerance = tolerance();
    // Saves the plan window in slot B, which sectionTrac and leaveTrace restore.
    TRWINSAVEB();
    // The next start must read the file from its beginning.
    if (nv::isTrue(st.readFlag)) lu::rewindUnit(st.readUnit);
    menu::reportFlags(kMainFrame);
    pr::clearFlags();
    st.layer = MNACTLAYER();
    tr::lines(STREAM_MESSAGES, {"\\\\\\  Module=TRACE; Layer=" + fmt::iw(st.layer, 4) +
                                    "   Level=1    Routine=INPUT             ///",
                                "<START><LAYER><SWITCH><SET><CURSOR>(<ON>/<OFF>)<PSET><TOL>[TOLERANCE]",
                                "<TIME>[TIME]<TRANSPORT><READ><SREAD>[VFAC]<SAVE><SSAVE><RESET>",
                                "<WINDOW>(X1,Y1,X2,Y2)<VIEWPORT>(FACTOR)[X1,Y1]<RETURN><HELP>"});
    menu::readLine();
    const char* lists[2] = {kMainList1, kMainList2};
    int key = 0;
    if (!menu::match(lists, 2, key)) continue;
    bool go = false;
    switch (static_cast<MainKey>(key)) {
      case M_SWIT: SWITCH(); break;
      case M_HELP: nv::showHelp("ZyTrIn.hlp"); break;
      case M_LAYO: {
        DRAWIN();
        MPDRAW();
        int layer = MNACTLAYER();
        MNDRAWALL(layer);
        go = true;
        break;
      }
      case M_PLOT: {
        int abort = 0;
        CTLEVELS(abort);
        // Abandoned contour levels leave go false, so nothing is drawn and no tracing starts.
        if (abort != 0) break;
        DRAWIN();
        MPDRAW();
        int layer = MNACTLAYER();
        MNDRAWALL(layer);
        CTDRAW(a.grid);
        go = true;
        break;
      }
      case M_PAGE: PLBEGIN(); break;
      case M_CURS: {
        int which = 0;
        PRKEYWORD("ON OFF $", 2, which);
        if (nv::flagged()) break;
        TRACESETTINGS.CURSORON = LOGICAL(which == 1);
        break;
      }
      case M_TRAN: TRTRANSPORT(); break;
      case M_SET: TRSETFACTORS(); break;
      case M_WIND:
        PLWINDOWCMD();
        st.tolerance = tolerance();
        break;
      case M_READ:
        // A second READ replaces the first: the old file is released before a new unit is taken.
        // If the user gives up, no file is in force.
        if (nv::isTrue(st.readFlag)) releaseUnit(st.readUnit);
        st.readFlag = LFALSE;
        if (!openFile(st.readUnit, false)) break;
        st.readFlag = LTRUE;
        TRRECORDING.recorded = LTRUE;
        break;
      case M_SAVE:
        // One recording file at a time; a further SAVE is ignored while one is open.
        if (nv::isTrue(TRRECORDING.recording)) break;
        if (openFile(TRRECORDING.unit, true)) TRRECORDING.recording = LTRUE;
        break;
      case M_SSAV:
        // SSAV and SREA share sectUnit, so either one is ignored while the other is pending.
        if (nv::isTrue(st.ssav) || nv::isTrue(st.srea)) break;
        if (openFile(st.sectUnit, true)) st.ssav = LTRUE;
        break;
      case M_SREA: {
        if (nv::isTrue(st.ssav) || nv::isTrue(st.srea)) break;
        float v = -1.0f;
        if (pr::wordExists(2)) {
          // Read before the file is opened, so that a malformed factor leaves no file open.
          v = PRGETREAL(2);
          if (nv::flagged()) break;
        }
        st.vfacArg = v;
        if (openFile(st.sectUnit, false)) st.srea = LTRUE;
        break;
      }
      case M_PSET: DRAWSET(); break;
      case M_VIEW: PLWINDOWOFS(); break;
      case M_TOL: {
        if (!pr::wordExists(2)) {
          tr::line(STREAM_MESSAGES, "THE CURRENT VALUE OF THE TOLERANCE IS : " + e146(st.tolerance));
          break;
        }
        const float t = PRGETREAL(2);
        if (nv::flagged()) break;
        const PlotState& p = PLOTSTATE;
        st.tolerance = t;
        // The inverse of tolerance(): 4 in a window 400 wide is stored as 0.001, which gives 4
        // again in the next pass.
        st.TOLFRAC = static_cast<float>(t / (10.0 * (static_cast<double>(p.x2) - p.x1)));
        break;
      }
      case M_TIME: {
        if (!pr::wordExists(2)) {
          tr::line(STREAM_MESSAGES, "STARTING TIME FOR ALL PATHLINES SET TO " + e146(MNGETTIMES()));
          break;
        }
        float t = PRGETREAL(2);
        if (nv::flagged()) break;
        // The model and TRCOMMAND each hold the start time, so both are set.
        MNSETTIMES(t);
        st.startTime = t;
        break;
      }
      case M_GRID: {
        // A copy of the dimension as it is now, because GRID also receives a.ngrid itself.
        int ld = a.ngrid;
        GRID(a.grid, ld, a.ngrid, FEHEADCB, FEPHICB, FEPSICB, FESURFCB, FEBOTTCB, FELEAKCB, FERRESCB, FELRESCB,
             FEFHEADCB);
        break;
      }
      case M_STAR:
        DRAWIN();
        go = true;
        break;
      case M_LAYE: {
        int n = PRGETINT(2);
        if (nv::flagged()) break;
        AQCHKLAYER(n);
        MNSETLAYER(n);
        break;
      }
      case M_RESE:
        if (nv::isTrue(PRYESNO())) TRRESET();
        break;
      case M_LKUP: {
        int on = 0;
        PRONOFF(on, 2);
        if (nv::flagged()) break;
        int upper = LOGICAL(on == 1);
        MNLEAKBNDSET(upper);
        break;
      }
      case M_RETU:
        // During a replay the shell can take over here without leaveTrace, so the session and its
        // files stay for the next entry.
        if (nv::isTrue(GUREPLAYING()) && !nv::isTrue(GUGETCONFLAG2())) return;
        leaveTrace();
        return;
    }
    // An abandoned start shows the main menu again, with its files already dealt with.
    if (!go || !start(a)) continue;
    const CursorExit exit = cursorLevel(a);
    // The session stays active and its files stay open, so TRINPUTCUR can resume the cursor level.
    // MAIN matches neither test and goes round the loop.
    if (exit == CursorExit::SHELL) return;
    if (exit == CursorExit::LEAVE) {
      leaveTrace();
      return;
    }
  }
}

}  // namespace

void TRACE(float* grid, int& ngrid, float* vec, float* vec2, int& nvec) {
  // nvec counts the reals of the whole work array, and vec2 is its second half, so each half holds
  // nvec / 2 plan coordinates.
  Arrays a{grid, ngrid, vec, vec2, nvec / 2};
  // A session in progress (re-entered through the replayed entry path)
  // keeps its files and start time.
  if (!nv::isTrue(TRCOMMAND.active)) startUp(a);
  mainLevel(a);
}

// Enters the cursor level directly when a session is active. Without one it goes the way of TRACE,
// since the cursor level needs the files and element tables that start prepares.
void TRINPUTCUR(float* grid, int& ngrid, float* vec, float* vec2, int& nvec) {
  Arrays a{grid, ngrid, vec, vec2, nvec / 2};
  if (!nv::isTrue(TRCOMMAND.active)) {
    startUp(a);
    mainLevel(a);
    return;
  }
  const CursorExit exit = cursorLevel(a);
  if (exit == CursorExit::LEAVE) leaveTrace();
  else if (exit == CursorExit::MAIN) mainLevel(a);
}

// The same entry serves the section: SCSETTINGS.TRSECTVIEW, kept from before, tells the cursor
// level which view it is in.
void TRINPUTSEC(float* grid, int& ngrid, float* vec, float* vec2, int& nvec) { TRINPUTCUR(grid, ngrid, vec, vec2, nvec); }

}  // namespace nuvek
