// The main command loop and the main menu.
#include "engine/command/mainmenu.h"

#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/bridge.h"
#include "engine/command/cmdfile.h"
#include "engine/command/console.h"
#include "engine/command/files.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/lutable.h"
#include "engine/command/modelstate.h"
#include "engine/command/sequence.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/command/units.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/droots.h"
#include "engine/elements/doublets.h"
#include "engine/elements/superblocks.h"
#include "engine/areas/areas.h"
#include "engine/areas/aquitards.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/varel/varel.h"
#include "engine/warel/warel.h"
#include "engine/density/density.h"
#include "engine/trace/trace.h"
#include "engine/trace/section.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "engine/output/map.h"
#include "engine/output/records.h"
#include "engine/check/check.h"
#include "engine/solver/solver.h"
#include "engine/elements/wells.h"

NV_CONSTINIT MainState MAINSTATE;

const char* const MAINLISTS[4] = {
    "AQUI GIVE HELP WELL AREL SAVE WIND GRID PLOT READ SOLV VIEW LAYO CHEC REFE TITL SWIT ITER $",
    "LINE PAUS PAGE FIPL ZSOL CURS MAP LAYE DROO TRAC DOUB PSET SEC COMM MATR RETU COIN REIT $",
    "RESE FILE CURE WARE LKUP SUPE BOXS ZYAR POLY UPPE ATAR DELE FONT STOP VARE STRI RESU LOGS $",
    "VDEN USA TIME TSTE NSTE TSOL TSAV FITW SD DUMP $",
};

namespace {


constexpr int DUMPLEN = 31;
constexpr char DUMPTEXT[] = "DUMP: ENGINE STOPPED ON REQUEST";
static_assert(sizeof DUMPTEXT - 1 == DUMPLEN, "the DUMP text has 31 characters");



// STRBUF := a name, blank-filled.
void setStrbuf(const char* name) {
  std::memset(STRBUF, ' ', STRBUFLEN);
  const int n = static_cast<int>(std::strlen(name));
  std::memcpy(STRBUF, name, n);
  PARSESTATE.STRLEN = n;
}

// The set-up of mode 1.
void setup(WorkArrays& a) {
  int units[17];
  for (int& u : units) u = -1;
  units[0] = LUTABLE.LUINPUT;
  units[1] = LUTABLE.LUMESSAGES;
  units[2] = LUTABLE.LUERROR;
  units[3] = LUTABLE.LUOUTPUT;
  SETLU(units);
  setStrbuf("UNNAMED");
  int len = STRBUFLEN;
  GRSETTITLE(STRBUF, len);
  MAINSTATE.NGRID = static_cast<int>(a.ngrid * 1.4142135623730951);
  AQSTACKBASES();
  STTOLABS();
  IOMESSAGE(STREAM_MESSAGES, "MAX. NR. OF EQUATIONS =  " + FMTI(a.neq, 6) + " MAX GRID = " +
                               FMTI(static_cast<long long>(MAINSTATE.NGRID) * MAINSTATE.NGRID, 10));
  MODELSTATE.LAYER = 1;
  int kind = 1;
  GRSETKIND(kind);
  MAINSTATE.MATRIX = LFALSE;
}

// Leaving the engine for good: the plot recording is closed and the console
// placeholder files are deleted. Both roads to the end (the STOP command and
// the word STOP, which the shell answers by handing back its return path)
// come through here.
void stopCleanup() {
  FPCLOSE();
  io::deleteConsoleFiles();
}

enum class Solve { SOLV, ITER, REIT, ZSOL, TSOL };

void solveRun(WorkArrays& a, Solve kind) {
  int report = LTRUE;
  if (!LTEST(MNLAYERSREADY(report))) return;
  if (kind == Solve::ZSOL) {
    SVSTATE.ITERNR = 0;
    SVRESETALL();
    DBZERO();
    CUZERO();
    VAZERO();
  }
  if (kind == Solve::REIT) SVSTATE.ITERNR = -1;
  MAINSTATE.FROMSTART = LOGICAL(kind == Solve::SOLV);
  MNPRESOLVE();
  GUCALCMSG();
  MAINSTATE.SBSAVED = SBISON();
  auto solve = [&a]() {
    SVSOLVE(a, MAINSTATE.FROMSTART);
    ITERATE(a, MAINSTATE.FROMSTART);
  };
  if (kind == Solve::TSOL) {
    for (MAINSTATE.TSTEPNR = 1; MAINSTATE.TSTEPNR <= MNGETNSTEPS(); ++MAINSTATE.TSTEPNR) {
      // A step's prompt answered by leaving ends the whole run.
      if (LTEST(GUEXITING())) break;
      MNNEXTSTEP(MAINSTATE.TSTEPNR);
      SBOFF();
      solve();
    }
  } else {
    SBOFF();
    if (kind != Solve::ZSOL) {
      int zero = 0;
      MNSETISTEP(zero);
    }
    solve();
  }
  MAINSTATE.FROMSTART = LFALSE;
  SBSETFLAG(MAINSTATE.SBSAVED);
  if (LTEST(SBISON())) SBINIT();
  IOBELL();
  GUCLEARCANVAS();
  GRCLEAR();
  GUREFRESHVIEW();
  GUMODELCHANGED();
}

void coin(WorkArrays& a) {
  if (!PRWORDEXISTS(2)) {
    if (!LTEST(SVCOINCISON())) {
      IOMESSAGE(STREAM_MESSAGES, "CHECKING OF COINCIDING CONTROL POINTS IS DISABLED");
    } else if (SVSTATE.COINCDIST < 0.0) {
      MSGSET(1, "THE DISTANCE FOR CHECKING COINCIDING CONTROL POINTS WILL BE COMPUTED ");
      MSGSET(2, "AS " + FMTE(SVSTATE.COINCFACTOR, 13, 5) + " TIMES THE LENGTH OF THE DIAGONAL OF THE CURRENT WINDOW");
      IOLINE(STREAM_MESSAGES, 2);
    } else {
      IOMESSAGE(STREAM_MESSAGES,
              "DISTANCE FOR CHECKING OF COINCIDING CONTROL POINTS IS " + FMTE(SVSTATE.COINCDIST, 13, 5));
    }
    return;
  }
  char c = ' ';
  PRGETCHAR(c, 2);
  if (LTEST(PRISLETTER(c))) {
    PRKEYWORD("ON OFF $", 2, MAINSTATE.ONOFF);
    if (LTEST(PARSESTATE.ILLEGAL)) return;
    if (MAINSTATE.ONOFF == 1) SVCOINCON();
    else SVCOINCOFF();
    return;
  }
  PRGETD(SVSTATE.COINCDIST, 2);
  if (LTEST(PARSESTATE.ILLEGAL) || !PRWORDEXISTS(3)) return;
  PRKEYWORD("CHEC $", 3, MAINSTATE.CHECK);
  if (LTEST(PARSESTATE.ILLEGAL) || LTEST(PARSESTATE.MISSING)) return;
  SVINVALID();
  SVCHKCOINC(a.pts1, a.lay1, a.fac1, a.leak1, a.pts2, a.lay2, a.fac2, a.leak2, a.kinds, a.tags, a.blockRows,
             a.blockUnknowns);
}

void title() {
  MSGSET(1, "ENTER TITLE OF LESS THAN 17 CHARACTERS, INCLUDING BLANKS");
  MSGSET(2, "PRESS ENTER FOR DISPLAY OF CURRENT TITLE");
  IOLINE(STREAM_MESSAGES, 2);
  IOLINE(STREAM_INPUT, 1);
  std::memset(STRBUF, ' ', STRBUFLEN);
  int n = PRLENTRIM(CMDLEN, CMDLINE);
  if (n == 0) {
    int one = 1;
    GRPRTITLE(one);
    return;
  }
  if (n > 16) {
    IOMESSAGE(STREAM_ERROR, "++++TITLE MUST BE LESS THAN 17 CHARACTERS; HAS BEEN TRUNCATED+++");
    n = 16;
  }
  std::memcpy(STRBUF, CMDLINE, n);
  int len = STRBUFLEN;
  GRSETTITLE(STRBUF, len);
}

// A command that reports a time setting: with a second word the value is
// set first.
void timeSetting(const char* label, double (*get)(), void (*set)(double&)) {
  MAINSTATE.VALUE = get();
  if (PRWORDEXISTS(2)) {
    PRGETD(MAINSTATE.VALUE, 2);
    set(MAINSTATE.VALUE);
  }
  MSGSET(1, std::string(label) + FMTG(MAINSTATE.VALUE, 13, 5) + "  UNITS");
  IOLINE(STREAM_OUTPUT, 1);
}

void setTime(double& t) { MNSETTIME(t); }

void trace(WorkArrays& a) {
  float* v2 = a.vecR + a.nvec;
  int rlen = 2 * a.nvec;
  if (LTEST(GUINTRACE())) TRINPUTCUR(a.gridR, MAINSTATE.NGRID, a.vecR, v2, rlen);
  else TRACE(a.gridR, MAINSTATE.NGRID, a.vecR, v2, rlen);
}

// Runs the command of the given index. Returns true when MAIN is to return.
bool dispatch(WorkArrays& a, int index, bool& rematch) {
  rematch = false;
  switch (index) {
    default:
    case 1: AQUIFER(a.grid, a.ngrid, a.vec, a.nvec); break;
    case 2: GIVEN(); break;
    case 3:
      setStrbuf("ZyMnIn.hlp");
      IOSHOWFILE(1);
      break;
    case 4: WELL(); break;
    case 5: AREL(); break;
    case 6: {
      int direction = 41;
      IO(a.gridR, MAINSTATE.NGRID, direction);
      break;
    }
    case 7: PLWINDOWCMD(); break;
    case 8:
      GRID(a.gridR, MAINSTATE.GRIDCOL, MAINSTATE.NGRID, FEHEADCB, FEPHICB, FEPSICB, FESURFCB, FEBOTTCB, FELEAKCB,
           FERRESCB, FELRESCB, FEFHEADCB);
      break;
    case 9:
      CTPLOTCMD();
      DRAWIN();
      CTDRAW(a.gridR);
      PLRESET();
      break;
    case 10: {
      int direction = 73;
      IO(a.gridR, MAINSTATE.NGRID, direction);
      break;
    }
    case 11: solveRun(a, Solve::SOLV); break;
    case 12: PLWINDOWOFS(); break;
    case 13:
      DRAWIN();
      MPDRAW();
      MNDRAWALL(MODELSTATE.LAYER);
      IOWAITLINE();
      PLRESET();
      break;
    case 14: CHECK(); break;
    case 15:
      REFERENCE(MAINSTATE.REFBACK);
      rematch = LTEST(MAINSTATE.REFBACK);
      break;
    case 16: title(); break;
    case 17: SWITCH(); break;
    case 18: solveRun(a, Solve::ITER); break;
    case 19: LINESINK(); break;
    case 20: {
      char box[ERRBOXLEN];
      std::memset(box, ' ', sizeof box);
      static const char text[] = "The pause command has been disabled";
      std::memcpy(box, text, sizeof text - 1);
      GUERRORBOX(box);
      break;
    }
    case 21: PLBEGIN(); break;
    case 22: FIPLOT(); break;
    case 23: solveRun(a, Solve::ZSOL); break;
    case 24:
    case 28:
    case 53: trace(a); break;
    case 25: MAP(); break;
    case 26:
      MAINSTATE.LAYER = MODELSTATE.LAYER;
      PRGETI(MAINSTATE.LAYER, 2);
      if (!LTEST(PARSESTATE.ILLEGAL)) MNSETLAYER(MAINSTATE.LAYER);
      break;
    case 27: DROOT(); break;
    case 29: DOUBLET(); break;
    case 30: DRAWSET(); break;
    case 31: SECTION(FEHEAD, FEOMEGA, FEPSI, FEHEADTOP, AQBASE, AQBASECB); break;
    case 32:
      setStrbuf("ZyCmd.hlp");
      IOSHOWFILE(1);
      break;
    case 33: MAINSTATE.MATRIX = LOGICAL(!LTEST(MAINSTATE.MATRIX)); break;
    case 34: break;
    case 35: coin(a); break;
    case 36: solveRun(a, Solve::REIT); break;
    case 37:
      if (LTEST(PRYESNO())) {
        GUSETGWINT(0);
        GUCLEARCANVAS();
        MNRESETALL();
        PLWINSET();
        GUSETGWINT(-1);
        GUMODELTOGUI();
      }
      break;
    case 38:
      PRGETSTR(2);
      if (!LTEST(PARSESTATE.MISSING)) IOSHOWFILE(0);
      break;
    case 39:
    case 63: SD(); break;
    case 40: WAREL(a.grid, a.neq, a.vec, a.nvec); break;
    case 41:
    case 46: {
      int upper = PRONOFF(MAINSTATE.ONOFF, 2);
      MNLEAKBNDSET(upper);
      break;
    }
    case 42: SUPERBLOCK(); break;
    case 43:
      if (LTEST(SBISON())) {
        GUCALCMSG();
        SBINIT();
        GUREFRESHVIEW();
      } else {
        IOMESSAGE(STREAM_ERROR, "+++YOU MUST ENTER THE BOX PARAMETERS PRIOR TO ENTERING THIS COMMAND+++");
      }
      break;
    case 44:
    case 51: VAREL(a.grid, a.neq, a.vec, a.nvec); break;
    case 45: {
      const int level = 1, spare = 0, limit = 0;
      POLYGON(level, spare, MAINSTATE.NOTHING, MAINSTATE.POLYSEL, limit);
      break;
    }
    case 47: AQUITARD(a.grid, a.neq, a.vec, a.nvec); break;
    case 48: GUCLEARCONSOLE(); break;
    case 49: GUFONTOBSOLETE(); break;
    case 50:
      stopCleanup();
      GUSTOP();
      return true;
    case 52: STRING(); break;
    case 54:
      PRGETI(MAINSTATE.GRIDCOL, 2);
      if (!LTEST(PARSESTATE.ILLEGAL)) GULOGSIZEOBSOLETE();
      break;
    case 55: VARDENS(a.grid, a.neq, a.vec, a.nvec, a.pivot); break;
    case 56: MODELSTATE.USA = PRONOFF(MAINSTATE.ONOFF, 2); break;
    case 57: timeSetting("CURRENT TIME IS ", MNGETTIME, setTime); break;
    case 58: timeSetting("CURRENT TIMESTEP IS ", MNGETTSTEP, MNSETTSTEP); break;
    case 59:
      MAINSTATE.COUNT = MNGETNSTEPS();
      if (PRWORDEXISTS(2)) {
        PRGETI(MAINSTATE.COUNT, 2);
        MNSETNSTEPS(MAINSTATE.COUNT);
      }
      IOMESSAGE(STREAM_OUTPUT, "CURRENT NUMBER OF TIMESTEPS IS " + FMTI(MAINSTATE.COUNT, 6));
      break;
    case 60: solveRun(a, Solve::TSOL); break;
    case 61: {
      PRGETSTR(2);
      int len = PARSESTATE.STRLEN < 0 ? 0 : PARSESTATE.STRLEN;
      MNSETTIMEFILE(len, STRBUF);
      break;
    }
    case 62: {
      int fit = PRONOFF(MAINSTATE.ONOFF, 2);
      if (LTEST(PARSESTATE.MISSING) || LTEST(PARSESTATE.ILLEGAL)) {
        PRCLEARFLAGS();
        GUFITWINDOW();
        PLSHOWWINDOW();
      } else {
        GRFITW(fit);
      }
      break;
    }
    case 64: {
      char buffer[200];
      std::memset(buffer, ' ', sizeof buffer);
      std::memcpy(buffer, DUMPTEXT, DUMPLEN);
      GUFATAL(buffer, sizeof buffer);
    }
  }
  return false;
}

// Matches word 1 against the four lists; the index, or 0 when a flag stops
// the pass.
int matchCommand() {
  for (int k = 0; k < 4; ++k) {
    PRCLEARFLAGS();
    PARSESTATE.BLANK = LFALSE;
    PRKEYWORD(MAINLISTS[k], 1, MAINSTATE.LISTRESULT[k]);
    if (!LTEST(PARSESTATE.ILLEGAL)) {
      MAINSTATE.INDEX = MAINSTATE.LISTRESULT[k] + MAINOFFSETS[k];
      break;
    }
  }
  if (LTEST(PARSESTATE.MISSING) || LTEST(PARSESTATE.ILLEGAL) || LTEST(PARSESTATE.BLANK)) return 0;
  return MAINSTATE.INDEX;
}

}  // namespace

void MAIN(WorkArrays& a, int& mode) {
  if (mode == 1) {
    setup(a);
    return;
  }
  if (mode == 2) {
    std::memset(MAINSTATE.STARTUP, ' ', sizeof MAINSTATE.STARTUP);
    GUFITWINDOW();
    std::memcpy(MAINSTATE.STARTUP, "Initaem.dat", 11);
    IOPUSHINPUT(MAINSTATE.STARTUP);
  }
  bool first = true;
  PRCLEARFLAGS();
  for (;;) {
    if (!LTEST(GUREPLAYING())) GUSETENTRYPATH(MAINSTATE.ENTRYPATH, 0);
    if (LTEST(PARSESTATE.MISSING)) IOMESSAGE(STREAM_ERROR, "+++ILLEGAL OR MISSING PARAMETERS IN MAIN+++");
    else if (LTEST(PARSESTATE.ILLEGAL)) IOMESSAGE(STREAM_ERROR, "+++ILLEGAL COMMAND IN MAIN+++");
    PRCLEARFLAGS();
    if (!LTEST(GUREPLAYING()) && !first) {
      IOMESSAGE(STREAM_MESSAGES, "\\\\\\ Main Menu; Layer=" + FMTI(MODELSTATE.LAYER, 4) +
                                   " Level=0  Type <COMMAND> for Command Summary///");
    }
    IOLINE(STREAM_INPUT, 1);
    // The shell hands out its return path after each command; the first
    // "ret" read after the command ends this call. A shell that is exiting
    // ends it as well.
    if ((LTEST(GUREPLAYING()) || LTEST(GUEXITING())) && !first) {
      if (LTEST(GUEXITING())) stopCleanup();
      return;
    }
    first = false;
    PRTOKEN();
    bool rematch = true;
    while (rematch) {
      const int index = matchCommand();
      if (index == 0) break;
      if (dispatch(a, index, rematch)) return;
    }
  }
}
