// The AQUITARD command: aquitard polygons, the data points of the five kinds
// with the rows of the table kinds, layer and boundary choices, the drawing
// switches, and the fits on leaving.
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/areas/aquitard_internal.h"
#include "engine/areas/aquitards.h"
#include "engine/command/bridge.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/solver/state.h"

namespace nuvek {

namespace {

AtData& T = ATDATA;
AtState& S = ATSTATE;

// The position of a word here is its number in Key, and the command loop casts the matched
// position to Key. A new word must go into both at the same place.
constexpr char KEYWORDS[] = "RRES LRES POLY DELT HELP RETU RESE LAYE COMM FHEA DRAW TOP BOTT LKUP MRES MFHE SUPP SOLV $";
enum Key { RRES = 1, LRES, POLY, DELT, HELP, RETU, RESE, LAYE, COMM, FHEA, DRAW, TOP, BOTT, LKUP, MRES, MFHE, SUPP, SOLV };
static_assert(menu::ends(KEYWORDS, SOLV, "SOLV"));

const menu::Frame kFrame = {"atard#", "+++ ILLEGAL COMMAND IN AQUITARD +++",
                            "+++ ILLEGAL OR MISSING PARAMETERS IN AQUITARD +++"};

constexpr int kMenuLevel = 1;
constexpr int kPointLevel = 2;
constexpr int kTableLevel = 3;

// What one run of the command does to the data.
struct Run {
  int layer = 1;
  int firstNew = 1;      // the first point number entered during the run
  bool changed = false;  // points were added or the table was reset
  // 1 is the top of the layer and 2 its bottom, as derive sets it from ATTOP.
  int bound = 1;         // boundary of RRES, FHEA, MRES and MFHE points
  int iface = 1;         // separating boundary of LRES points
};

const char* side(bool upper) { return upper ? "top" : "bot"; }

// Turns the switches and the layer into boundary numbers. Separating boundary n lies below layer
// n, so layer 3 gives iface 2 with ATLKUP on and 3 with it off. The first layer has none above and
// the last none below, so these take the one they have: 1, or MAXLAYERS - 1.
void derive(Run& r) {
  r.bound = nv::isTrue(T.ATTOP) ? 1 : 2;
  const int L = r.layer;
  if (nv::isTrue(T.ATLKUP)) r.iface = L == 1 ? 1 : L - 1;
  else r.iface = L == nv::MAXLAYERS ? L - 1 : L;
}

void banner(int layer) {
  io::messageSet(1, "\\\\\\  Module=AQUITARD ; Layer= " + fmt::iw(layer, 4) + "  Level= " + fmt::iw(kMenuLevel, 4) +
                        "      Routin" + "e:INPUT      ///");
  io::messageSet(2, "<RRESISTIVITY><LRESISTIVITY><FHEAD><MRES><MFHEAD><POLYGON>[/KEY]'<HELP>");
  io::messageSet(3, std::string("<DELTA>(D)<LAYER>(NR)<TOP><BOTTOM><LKUP>(<ON>/<OFF>)<RETURN>") + "<RESET>");
  io::messageSet(4, "<DRAW>[<RRES>/<LRES>/<MRES>/<MFHEAD>/<FHEAD>/<ON>/<OFF>]");
  io::messageSet(5, "[<TOP>/<BOT>/<ALL>][<ON>/<OFF>]<SUPPRESS>(<ON>/<OFF>)<SOLVE>");
  IOLINE(STREAM_MESSAGES, 5);
}

void pointPrompt(int kind, const Run& r) {
  static const char* const routine[ATNKIND] = {"RESIST. FOR RESIS. ELMTS.///", "RESIST. FOR LEAKY ELMTS. ///",
                                               "RES.FOR MULTI-RES. ELMTS.///", "HEAD FOR RESIST. ELMTS.  ///",
                                               "HEAD FOR MULTI-RES.ELMTS.///"};
  static const char* const syntax[ATNKIND] = {"(X,Y,RESISTIVITY)[[LABEL]]<COMMAND>",
                                              "(X,Y,RESISTIVITY)[[LABEL]]<COMMAND>", "(X,Y)[[LABEL]]<COMMAND>",
                                              "(X,Y,HEAD)[[LABEL]]<COMMAND>", "(X,Y)[[LABEL]]<COMMAND>"};
  // LRES points follow their own switch, ATLKUP; the other kinds follow ATTOP.
  const bool upper = kind == ATKLRES ? nv::isTrue(T.ATLKUP) : nv::isTrue(T.ATTOP);
  io::messageSet(1, std::string("\\\\\\Module=AQUITARD ;") + side(upper) + " Layer=" + fmt::iw(r.layer, 2) + " Level=" +
                fmt::iw(kPointLevel, 2) + " Routine: " + routine[kind - 1]);
  io::messageSet(2, syntax[kind - 1]);
  IOLINE(STREAM_MESSAGES, 2);
}

void tablePrompt(int kind, int layer, int bound) {
  const bool m = kind == ATKMRES;
  io::messageSet(1, std::string("\\\\\\Module=AQUITARD;") + side(bound == 1) + " Layer=" + fmt::iw(layer, 2) +
                        " Level=" + fmt::iw(kTableLevel, 2) +
                        " Routine: " + (m ? "MULTI-RESISTANCE INPUT   ///" : "MULTI-RESISTANCE HEAD INP///"));
  io::messageSet(2, m ? "(RESISTIVITY,SEPARATING HEAD)[[LABEL]]<RETURN>" : "(HEAD,SEPARATING HEAD)[[LABEL]]<RETURN>");
  IOLINE(STREAM_MESSAGES, 2);
}

// The table level: reads rows into the kind's row table until RETU; the
// number of rows read.
int tableLevel(int kind, int layer, int bound) {
  // Rows go straight to the end of the table shared by all points of the kind. The count in use is
  // held by reference and advances with each row, so a caller that needs the start of its rows
  // must note it before the call.
  int rows = 0;
  double* v = kind == ATKMRES ? T.ATMRVAL : T.ATMHVAL;
  double* sep = kind == ATKMRES ? T.ATMRSEP : T.ATMHSEP;
  int& used = at::rowsInUse(kind);
  for (;;) {
    // Flags raised by a refused row are reported here on the next pass, before they are cleared
    // for the new line. That is why the refusals below simply continue.
    menu::reportFlags(kFrame);
    pr::clearFlags();
    tablePrompt(kind, layer, bound);
    menu::readLine();
    if (nv::isTrue(PARSESTATE.BLANK)) continue;
    char c = ' ';
    PRGETCHAR(c, 1);
    if (nv::isTrue(PRISLETTER(c))) {
      int key = 0;
      // RETU is the one word accepted at this level; another word keeps the table open.
      PRKEYWORD("RETU $", 1, key);
      if (!nv::isTrue(PARSESTATE.ILLEGAL)) break;
      continue;
    }
    double value = 0.0, head = 0.0;
    PRGETD(value, 1);
    PRGETD(head, 2);
    if (nv::flagged()) continue;
    // A full table refuses the row but does not end the level; the rows read so far stay and RETU
    // still closes it.
    if (used >= ATMAXROWS) {
      nv::errorLine(at::kTooManyRows);
      continue;
    }
    v[used] = value;
    sep[used] = head;
    ++used;
    ++rows;
  }
  pr::clearFlags();
  return rows;
}

// The first character of the line as read that is not a blank; a blank
// when the line is empty.
char firstCharacter() {
  for (int i = 1; i <= CMDLEN; ++i)
    if (pr::commandChar(i) != ' ') return pr::commandChar(i);
  return ' ';
}

// A point level: reads points of the kind until a command word. True when
// the line read last is a command for the command loop.
bool pointLevel(int kind, Run& r) {
  // False sends the caller back to read a fresh command, while true leaves the current line for
  // the command loop to match again.
  for (;;) {
    GUREFRESHAT();
    int none = -1;
    ATSETCUR(none);
    if (nv::isTrue(ATNOPOLY())) {
      nv::errorLine("+++PLEASE ENTER A POLYGON FIRST, THEN RE-ISSUE THIS COMMAND+++");
      return false;
    }
    pointPrompt(kind, r);
    pr::clearFlags();
    menu::readRaw();
    // Taken from the raw line before it is split, so that an empty line can be told from a
    // comment: the parser's BLANK flag alone does not separate them.
    const char first = firstCharacter();
    menu::tokenize();
    // A comment, STOP or a function key is no data; an empty line is data
    // without numbers, refused below.
    if (first != ' ' && nv::isTrue(PARSESTATE.BLANK)) continue;
    char c = ' ';
    PRGETCHAR(c, 1);
    // Clears what fetching the first character may have raised, for instance on an empty line, so
    // that the reads below are judged on their own flags.
    pr::clearFlags();
    if (nv::isTrue(PRISLETTER(c))) {
      int key = 0;
      PRKEYWORD(KEYWORDS, 1, key);
      // DELT is handled in place so that point entry goes on with the new value. Any other word,
      // known or not, ends the level.
      if (key == DELT && !nv::flagged()) {
        double d = S.ATDELT;
        PRGETD(d, 2);
        if (!nv::flagged()) S.ATDELT = static_cast<float>(d);
        pr::clearFlags();
        continue;
      }
      return true;
    }
    // ATPOINTINPUT returns no status; a higher point count is the sign that the point was
    // accepted. A refused point must not mark the run as changed, or leaving would start a fit.
    const int before = T.NATPT;
    ATPOINTINPUT(kind, r.layer, r.bound, r.iface, S.ATDELT);
    if (T.NATPT != before) r.changed = true;
  }
}

void drawReport() {
  static const char* const lines[2 * ATNKIND] = {
      "DRAWING OF RRESISTIVITY POLYGONS ON UPPER BOUNDARY ENABLED",
      "DRAWING OF RRESISTIVITY POLYGONS ON LOWER BOUNDARY ENABLED",
      "DRAWING OF LRESISTIVITY POLYGONS ON UPPER BOUNDARY ENABLED",
      "DRAWING OF LRESISTIVITY POLYGONS ON LOWER BOUNDARY ENABLED",
      "DRAWING OF MULTI-RESISTIVITY POLYGONS ON UPPER BOUNDARY ENABLED",
      "DRAWING OF MULTI-RESISTIVITY POLYGONS ON LOWER BOUNDARY ENABLED",
      "DRAWING OF FIXED-HEAD POLYGONS ON UPPER BOUNDARY ENABLED",
      "DRAWING OF FIXED-HEAD POLYGONS ON LOWER BOUNDARY ENABLED",
      "DRAWING OF MULTI-RESISTIVITY POLYGONS FOR HEAD ON TOP ENABLED",
      "DRAWING OF MULTI-RESISTIVITY POLYGONS FOR HEAD ON BOTTOM ENABLED"};
  bool any = false;
  for (int k = 0; k < ATNKIND; ++k) {
    for (int b = 0; b < 2; ++b) {
      if (!nv::isTrue(S.ATDRAWSW[b][k])) continue;
      io::message(STREAM_MESSAGES, lines[2 * k + b]);
      any = true;
    }
  }
  if (!any) io::message(STREAM_MESSAGES, "DISPLAY OF AQUITARD POLYGONS DISABLED");
}

void draw() {
  // Without a second word nothing is switched and the command only reports the present state.
  if (pr::wordExists(2)) {
    int which = 0;
    PRKEYWORD("RRES LRES MRES FHEA MFHE OFF ON $", 2, which);
    if (nv::flagged()) return;
    // Words 6 and 7 are OFF and ON, which set the switches of all kinds on both boundaries at
    // once.
    if (which >= 6) {
      for (auto& row : S.ATDRAWSW)
        for (int& sw : row) sw = which == 7 ? LTRUE : LFALSE;
    } else {
      // The switches are in the order RRES, LRES, MRES, FHEA, MFHE, as the
      // keywords.
      int where = 0;
      PRKEYWORD("TOP BOTT ALL $", 3, where);
      if (nv::flagged()) return;
      int answer = 0;
      const int on = PRONOFF(answer, 4);
      if (!nv::flagged()) {
        // TOP is 1, BOTT 2 and ALL 3, so ALL passes both tests and sets both rows.
        if (where != 2) S.ATDRAWSW[0][which - 1] = on;
        if (where != 1) S.ATDRAWSW[1][which - 1] = on;
      }
    }
  }
  // The report leaves the flags of a refused word 4 for the next pass.
  const int missing = PARSESTATE.MISSING, illegal = PARSESTATE.ILLEGAL;
  drawReport();
  PARSESTATE.MISSING = missing;
  PARSESTATE.ILLEGAL = illegal;
}

void polygon(const Run& r) {
  GUREFRESHAT();
  int none = -1;
  ATSETCUR(none);
  if (T.NATPOLY >= ATMAXPOLYS) {
    nv::errorLine(at::tooManyPolygons());
    return;
  }
  int n = 0;
  // A key in word 2 picks a polygon that already exists; without one the user enters a new
  // polygon, which may be aborted without any change here.
  if (pr::wordExists(2)) {
    BNREADPOLY(2, n);
    if (n < 1) {
      PRGETSTR(2);
      // The key is cut or padded to 32 characters so that the message keeps a fixed width.
      std::string key(STRBUF, PARSESTATE.STRLEN > 32 ? 32 : PARSESTATE.STRLEN);
      key.resize(32, ' ');
      nv::errorLine("+++POLYGON WITH KEY " + key + " NOT FOUND+++");
      PARSESTATE.ILLEGAL = LTRUE;
      return;
    }
  } else {
    int aborted = LTRUE;
    const int level = 2, mode = -1, limit = ATMAXSIDES;
    POLYGON(level, mode, aborted, n, limit);
    if (nv::isTrue(aborted) || n < 1) return;
  }
  // A polygon found by its key was not read under this command's side limit, so it is tested here
  // before it is taken over.
  if (BNNSIDES(n) > ATMAXSIDES) {
    nv::errorLine("+++THE MAXIMUM NUMBER OF SIDES, " + fmt::iw(ATMAXSIDES, 4) + " HAS BEEN EXCEEDED; THE " +
                  "ENTRY IS VOID+++");
    return;
  }
  // The polygon becomes the one that the following points belong to, as ATPOINTINPUT takes the
  // latest polygon number.
  at::openPolygon(r.layer, n);
}

void fit(double* grid, int& neq, double* vec, int& nvec, int start) { ATSOLVWRAP(grid, neq, vec, nvec, start); }

}  // namespace

void AQUITARD(double* grid, int& neq, double* vec, int& nvec) {
  Run r;
  r.layer = MNACTLAYER();
  if (!nv::isLayer(r.layer)) AQCLAMPLAYER(r.layer);
  // Points are numbered from 1: with 12 points present, the first one entered in this run is 13.
  r.firstNew = T.NATPT + 1;
  pr::clearFlags();
  for (menu::Loop loop(kFrame);;) {
    loop.read([&r] {
      derive(r);
      banner(r.layer);
    });
    // Repeated outside the prompt so that the boundaries match the layer and switches even when a
    // kept line is handled without a new banner.
    derive(r);
    int key = 0;
    if (!menu::match(KEYWORDS, key)) continue;
    int kind = 0;
    switch (static_cast<Key>(key)) {
      case RRES: kind = ATKRRES; break;
      case LRES: kind = ATKLRES; break;
      case FHEA: kind = ATKFHEA; break;
      case MRES: kind = ATKMRES; break;
      case MFHE: kind = ATKMFHE; break;
      case POLY: polygon(r); break;
      case DELT: {
        double d = S.ATDELT;
        PRGETD(d, 2);
        if (!nv::flagged()) S.ATDELT = static_cast<float>(d);
        break;
      }
      case HELP: nv::showHelp("ZyAtIn.hlp"); break;
      // Leaving runs the fit only if the run changed the data and SUPP is off.
      case RETU:
        // A run that reset the table fits from its first point: the points
        // entered after the reset have numbers below the run's first new one.
        if (!nv::isTrue(S.ATSUPP) && r.changed) fit(grid, neq, vec, nvec, r.firstNew);
        return;
      case RESE:
        if (nv::isTrue(PRYESNO())) {
          ATRESET();
          r.firstNew = 1;
          r.changed = true;
        }
        break;
      case LAYE: aq::menuLayer(r.layer); break;
      case COMM: break;
      case DRAW: draw(); break;
      case TOP: T.ATTOP = LTRUE; break;
      case BOTT: T.ATTOP = LFALSE; break;
      case LKUP: {
        if (pr::wordExists(2)) {
          int answer = 0;
          T.ATLKUP = PRONOFF(answer, 2);
        }
        io::message(STREAM_MESSAGES, nv::isTrue(T.ATLKUP)
                                         ? "LRESISTIVITY DATA WILL BE ENTERED AT THE UPPER BOUNDARY OF THE AQUIFER"
                                         : "LRESISTIVITY DATA WILL BE ENTERED AT THE LOWER BOUNDARY OF THE AQUIFER");
        break;
      }
      case SUPP: {
        int answer = 0;
        S.ATSUPP = PRONOFF(answer, 2);
        pr::clearFlags();
        break;
      }
      // SOLV fits from the first point whatever SUPP says and whether or not anything changed, and
      // then leaves the command.
      case SOLV: fit(grid, neq, vec, nvec, 1); return;
    }
    // The line that ended the point level is itself a command, so it is kept for the next pass
    // instead of being read over.
    if (kind != 0 && pointLevel(kind, r)) loop.keep();
  }
}

// Reads one point from the current line and stores it only after all checks have passed. Each
// refusal prints its reason and leaves the point count as it was, which is what pointLevel relies
// on.
void ATPOINTINPUT(int& kind, int& layer, int& boundary, int& iface, float& delta) {
  if (T.NATPT >= ATMAXPT) {
    nv::errorLine(at::kTooManyPoints);
    return;
  }
  // Word position, moved on by each read. For X Y VALUE it ends at 4, for a table kind, which has
  // no value on this line, at 3; a label is looked for there.
  int p = 1;
  dcomplex z;
  PRNEXTXYD(z, p);
  double value = 0.0;
  if (!at::hasRows(kind)) value = PRNEXTD(p);
  if (nv::flagged() || !pr::wordExists(1)) {
    nv::errorLine(at::kIllegal);
    pr::clearFlags();
    return;
  }
  char label[ATLABELLEN];
  // The label has a fixed length and is padded with blanks, not ended by a null character.
  std::memset(label, ' ', ATLABELLEN);
  if (pr::wordExists(p)) {
    int found = LFALSE;
    int packed[4];
    char text[ATLABELLEN];
    PRGETLABEL(found, text, packed);
    if (nv::isTrue(found)) std::memcpy(label, text, ATLABELLEN);
  }
  // The boundary number means different things: for LRES a separating boundary of the stacking,
  // for the other kinds 1 for top or 2 for bottom.
  const int bound = kind == ATKLRES ? iface : boundary;
  const int apoly = T.NATPOLY;
  // A table point is checked before its rows are asked for.
  if (const char* why = at::refusal(kind, layer, bound, apoly, z, at::hasRows(kind) ? 1 : 0)) {
    nv::errorLine(why);
    return;
  }
  int start = 0, rows = 0;
  if (at::hasRows(kind)) {
    // Noted before tableLevel moves the count. With 7 rows in use and 3 read, the point keeps
    // start 7 and rows 3, and the next table point starts at 10.
    start = at::rowsInUse(kind);
    rows = tableLevel(kind, layer, boundary);
    // A point without rows would read the rows of the point after it.
    if (rows == 0) {
      nv::errorLine(at::kIllegal);
      return;
    }
  }
  at::append(kind, layer, bound, apoly, z, delta, value, start, rows, label);
  // The new point changes the data behind cached values and the present solution, so both are
  // dropped.
  aq::resetCaches();
  SVINVALID();
}

}  // namespace nuvek
