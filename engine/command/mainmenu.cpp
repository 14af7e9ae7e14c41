// The main command loop and the main menu.
#include "engine/command/mainmenu.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/bridge.h"
#include "engine/command/cmdfile.h"
#include "engine/command/console.h"
#include "engine/command/decimals.h"
#include "engine/command/files.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/lutable.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/sequence.h"
#include "engine/command/parse.h"
#include "engine/command/results.h"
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

namespace nuvek {

// Reads main menu commands, matches each against four keyword lists and runs it. MAIN prepares the
// engine in mode 1 and returns; in the other modes it loops, and mode 2 first queues the start-up
// file. A matched word becomes an index in MAINSTATE, which dispatch turns into a call of another
// module or of a helper here, such as solveRun for the five solve commands. Words and their error
// flags pass through the shared STRBUF and PARSESTATE, so a command must read its parameters
// before the next line is read.
NV_CONSTINIT MainState MAINSTATE;

// Each list ends on the command the enum names last for it, and the offsets
// are the numbers of entries before each list.
static_assert(menu::ends(MAINLISTS[0], static_cast<int>(MainKey::ITER), "ITER"));
// REIT is 36 and the offset 18, so it must be entry 18 of its list. These checks stop the build
// when a list, the enum and the offsets differ in length, but not when two words inside a list
// change places: list and enum must be edited together.
static_assert(menu::ends(MAINLISTS[1], static_cast<int>(MainKey::REIT) - MAINOFFSETS[1], "REIT"));
static_assert(menu::ends(MAINLISTS[2], static_cast<int>(MainKey::LOGS) - MAINOFFSETS[2], "LOGS"));
static_assert(menu::ends(MAINLISTS[3], static_cast<int>(MainKey::DUMP) - MAINOFFSETS[3], "DUMP"));
static_assert(MAINOFFSETS[1] == static_cast<int>(MainKey::ITER) && MAINOFFSETS[2] == static_cast<int>(MainKey::REIT) &&
              MAINOFFSETS[3] == static_cast<int>(MainKey::LOGS) && static_cast<int>(MainKey::DUMP) == 64);

namespace {


const menu::Frame kFrame = {"", "+++ILLEGAL COMMAND IN MAIN+++", "+++ILLEGAL OR MISSING PARAMETERS IN MAIN+++"};

constexpr int DUMPLEN = 31;
constexpr char DUMPTEXT[] = "DUMP: ENGINE STOPPED ON REQUEST";
// sizeof counts the closing NUL, hence the -1. The DUMP command copies DUMPLEN characters, so the
// NUL stays out of its blank-filled buffer.
static_assert(sizeof DUMPTEXT - 1 == DUMPLEN, "the DUMP text has 31 characters");



// STRBUF := a name, blank-filled.
void setStrbuf(const char* name) {
  std::memset(STRBUF, ' ', STRBUFLEN);
  const int n = static_cast<int>(std::strlen(name));
  // The copy does not cut, so the name must fit in STRBUFLEN characters. "UNNAMED" leaves STRLEN
  // at 7.
  std::memcpy(STRBUF, name, n);
  PARSESTATE.STRLEN = n;
}

// The set-up of mode 1.
void setup(WorkArrays& a) {
  // The streams come first because the message further down is written through IOLINE.
  lu::connectStreams();
  setStrbuf("UNNAMED");
  int len = STRBUFLEN;
  GRSETTITLE(STRBUF, len);
  // The square root of 2 gives the side of a square with twice as many cells, cut to a whole
  // number so that it still fits: 1251 gives 1769, and 1769 * 1769 = 3129361 stays below 2 * 1251
  // * 1251 = 3130002.
  MAINSTATE.NGRID = static_cast<int>(a.ngrid * 1.4142135623730951);
  AQSTACKBASES();
  STTOLABS();
  io::message(STREAM_MESSAGES, "MAX. NR. OF EQUATIONS =  " + fmt::iw(a.neq, 6) + " MAX GRID = " +
                               fmt::iw(static_cast<long long>(MAINSTATE.NGRID) * MAINSTATE.NGRID, 10));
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

// Does one solve command from start to end: check the layers, prepare, solve once or once per time
// step, then put the superblock flag back and refresh the display. When the layers are not ready
// it returns before any state here has changed.
void solveRun(WorkArrays& a, Solve kind) {
  int report = LTRUE;
  if (!nv::isTrue(MNLAYERSREADY(report))) return;
  if (kind == Solve::ZSOL) {
    SVSTATE.ITERNR = 0;
    SVRESETALL();
    DBZERO();
    CUZERO();
    VAZERO();
  }
  // In this routine REIT differs from ITER only by this counter value.
  if (kind == Solve::REIT) SVSTATE.ITERNR = -1;
  MAINSTATE.FROMSTART = LOGICAL(kind == Solve::SOLV);
  MNPRESOLVE();
  GUCALCMSG();
  // Must be read before SBOFF, which is called ahead of each solve; the closing steps restore the
  // flag from here.
  MAINSTATE.SBSAVED = SBISON();
  auto solve = [&a]() {
    SVSOLVE(a, MAINSTATE.FROMSTART);
    ITERATE(a, MAINSTATE.FROMSTART);
  };
  if (kind == Solve::TSOL) {
    // The number of steps is asked for again on each pass. With no steps nothing is solved, but
    // the closing steps after the loop still run, as they do when the run is broken off.
    for (MAINSTATE.TSTEPNR = 1; MAINSTATE.TSTEPNR <= MNGETNSTEPS(); ++MAINSTATE.TSTEPNR) {
      // A step's prompt answered by leaving ends the whole run.
      if (nv::isTrue(GUEXITING())) break;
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
  // What the solve evaluated are no results of the command.
  nv::resultsSeen();
  // The flag goes back before it is tested, so SBINIT rebuilds the superblocks only when they were
  // on before the run, and does so with the new solution.
  SBSETFLAG(MAINSTATE.SBSAVED);
  if (nv::isTrue(SBISON())) SBINIT();
  IOBELL();
  GUCLEARCANVAS();
  GRCLEAR();
  GUREFRESHVIEW();
  GUMODELCHANGED();
}

// The aquifer's and the given elements' data as they stand.
std::vector<unsigned char> aquiferData() {
  // Copies the raw bytes of the tables, which is enough to detect a change as long as they hold
  // their data directly; data behind a pointer would go unnoticed. A new table that AQUIFER or
  // GIVEN can change has to be added here, or marksChanges will not see it.
  std::vector<unsigned char> bytes;
  const auto add = [&](const auto& table) {
    const auto* b = reinterpret_cast<const unsigned char*>(&table);
    bytes.insert(bytes.end(), b, b + sizeof(table));
  };
  add(AQLAYERS);
  add(AQZONES);
  add(AQPOINTS);
  add(GVDATA);
  return bytes;
}

// Runs a command of the aquifer or of the given elements. Their input does
// not mark the solution out of date itself, so a command that changed their
// data does it here.
template <class Command>
void marksChanges(Command&& command) {
  // Comparing before and after means that a command that only lists data, or enters the same
  // values again, leaves the solution valid.
  const std::vector<unsigned char> before = aquiferData();
  command();
  if (aquiferData() != before) SVINVALID();
}

// Three forms share this command. Without a second word it reports the setting; a second word
// starting with a letter is ON or OFF; anything else is read as the distance, and CHEC after it
// runs the check at once, as in COIN 0.5 CHEC.
void coin(WorkArrays& a) {
  if (!pr::wordExists(2)) {
    if (!nv::isTrue(SVCOINCISON())) {
      io::message(STREAM_MESSAGES, "CHECKING OF COINCIDING CONTROL POINTS IS DISABLED");
    } else if (SVSTATE.COINCDIST < 0.0) {
      // A negative distance means that none is fixed, so the report gives the factor and the
      // window diagonal instead.
      io::messageSet(1, "THE DISTANCE FOR CHECKING COINCIDING CONTROL POINTS WILL BE COMPUTED ");
      io::messageSet(
          2, "AS " + fmt::ew(SVSTATE.COINCFACTOR, 13, 5) + " TIMES THE LENGTH OF THE DIAGONAL OF THE CURRENT WINDOW");
      IOLINE(STREAM_MESSAGES, 2);
    } else {
      io::message(STREAM_MESSAGES,
              "DISTANCE FOR CHECKING OF COINCIDING CONTROL POINTS IS " + fmt::ew(SVSTATE.COINCDIST, 13, 5));
    }
    return;
  }
  char c = ' ';
  PRGETCHAR(c, 2);
  if (nv::isTrue(PRISLETTER(c))) {
    PRKEYWORD("ON OFF $", 2, MAINSTATE.ONOFF);
    if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
    if (MAINSTATE.ONOFF == 1) SVCOINCON();
    else SVCOINCOFF();
    return;
  }
  PRGETD(SVSTATE.COINCDIST, 2);
  if (nv::isTrue(PARSESTATE.ILLEGAL) || !pr::wordExists(3)) return;
  PRKEYWORD("CHEC $", 3, MAINSTATE.CHECK);
  if (nv::isTrue(PARSESTATE.ILLEGAL) || nv::isTrue(PARSESTATE.MISSING)) return;
  // The check runs afresh on the model as it stands, which has not changed.
  const bool outOfDate = nv::isSolutionOutOfDate();
  // outOfDate was read before this call, which marks the solution as out of date. The next line
  // takes the mark back only if the solution was valid before, so one that was already out of date
  // stays so.
  SVINVALID();
  if (!outOfDate) nv::solutionUpToDate();
  SVCHKCOINC(a.pts1, a.lay1, a.fac1, a.leak1, a.pts2, a.lay2, a.fac2, a.leak2, a.kinds, a.tags, a.blockRows,
             a.blockUnknowns);
}

void title() {
  io::messageSet(1, "ENTER TITLE OF LESS THAN 17 CHARACTERS, INCLUDING BLANKS");
  io::messageSet(2, "PRESS ENTER FOR DISPLAY OF CURRENT TITLE");
  IOLINE(STREAM_MESSAGES, 2);
  // This replaces the command line. The title is then taken directly from CMDLINE and not word by
  // word, which keeps the blanks inside it.
  IOLINE(STREAM_INPUT, 1);
  std::memset(STRBUF, ' ', STRBUFLEN);
  int n = PRLENTRIM(CMDLEN, CMDLINE);
  // An empty line only shows the current title; GRSETTITLE is not called.
  if (n == 0) {
    int one = 1;
    GRPRTITLE(one);
    return;
  }
  // Trailing blanks are not counted. A line of 20 characters keeps its first 16.
  if (n > 16) {
    io::message(STREAM_ERROR, "++++TITLE MUST BE LESS THAN 17 CHARACTERS; HAS BEEN TRUNCATED+++");
    n = 16;
  }
  std::memcpy(STRBUF, CMDLINE, n);
  int len = STRBUFLEN;
  GRSETTITLE(STRBUF, len);
}

// A command that reports a time setting: with a second word the value is
// set first.
void timeSetting(const char* label, double (*get)(), void (*set)(double&)) {
  // Loaded first, so that without a second word the report shows the value in force. After a
  // change it shows the number just read; get is not called again.
  MAINSTATE.VALUE = get();
  if (pr::wordExists(2)) {
    PRGETD(MAINSTATE.VALUE, 2);
    set(MAINSTATE.VALUE);
  }
  io::messageSet(1, std::string(label) + fmt::gw(MAINSTATE.VALUE, 13, 5) + "  UNITS");
  IOLINE(STREAM_OUTPUT, 1);
}

// Gives MNSETTIME the form of the function pointer that timeSetting takes.
void setTime(double& t) { MNSETTIME(t); }

void trace(WorkArrays& a) {
  // The second vector has no storage of its own but starts nvec floats into vecR: with nvec 100 it
  // begins at vecR[100], and rlen is 200.
  float* v2 = a.vecR + a.nvec;
  int rlen = 2 * a.nvec;
  if (nv::isTrue(GUINTRACE())) TRINPUTCUR(a.gridR, MAINSTATE.NGRID, a.vecR, v2, rlen);
  else TRACE(a.gridR, MAINSTATE.NGRID, a.vecR, v2, rlen);
}

// Runs the command. Returns true when MAIN is to return.
bool dispatch(WorkArrays& a, MainKey key, menu::Loop& loop) {
  // The default label shares the AQUI case, so a command added to the enum without a case here
  // would run AQUIFER with no message. Only AQUI and GIVE go through marksChanges.
  switch (key) {
    default:
    case MainKey::AQUI: marksChanges([&] { AQUIFER(a.grid, a.ngrid, a.vec, a.nvec); }); break;
    case MainKey::GIVE: marksChanges([] { GIVEN(); }); break;
    case MainKey::HELP: nv::showHelp("ZyMnIn.hlp"); break;
    case MainKey::WELL: WELL(); break;
    case MainKey::AREL: AREL(); break;
    case MainKey::SAVE: {
      int direction = 41;
      IO(a.gridR, MAINSTATE.NGRID, direction);
      break;
    }
    case MainKey::WIND: PLWINDOWCMD(); break;
    case MainKey::GRID:
      GRID(a.gridR, MAINSTATE.GRIDCOL, MAINSTATE.NGRID, FEHEADCB, FEPHICB, FEPSICB, FESURFCB, FEBOTTCB, FELEAKCB,
           FERRESCB, FELRESCB, FEFHEADCB);
      break;
    case MainKey::PLOT:
      CTPLOTCMD();
      DRAWIN();
      CTDRAW(a.gridR);
      PLRESET();
      break;
    case MainKey::READ: {
      int direction = 73;
      IO(a.gridR, MAINSTATE.NGRID, direction);
      break;
    }
    case MainKey::SOLV: solveRun(a, Solve::SOLV); break;
    case MainKey::VIEW: PLWINDOWOFS(); break;
    case MainKey::LAYO:
      DRAWIN();
      MPDRAW();
      MNDRAWALL(MODELSTATE.LAYER);
      IOWAITLINE();
      PLRESET();
      break;
    case MainKey::CHEC: CHECK(); break;
    case MainKey::REFE:
      REFERENCE(MAINSTATE.REFBACK);
      // A word of another menu ended REFERENCE: it is matched here again.
      if (nv::isTrue(MAINSTATE.REFBACK)) loop.keep();
      break;
    case MainKey::TITL: title(); break;
    case MainKey::SWIT: SWITCH(); break;
    case MainKey::ITER: solveRun(a, Solve::ITER); break;
    case MainKey::LINE: LINESINK(); break;
    case MainKey::PAUS: {
      char box[ERRBOXLEN];
      std::memset(box, ' ', sizeof box);
      static const char text[] = "The pause command has been disabled";
      // The NUL is left out, so the box is text and blanks over its full ERRBOXLEN characters;
      // GUERRORBOX is given no length.
      std::memcpy(box, text, sizeof text - 1);
      GUERRORBOX(box);
      break;
    }
    case MainKey::PAGE: PLBEGIN(); break;
    case MainKey::FIPL: FIPLOT(); break;
    case MainKey::ZSOL: solveRun(a, Solve::ZSOL); break;
    // The three words do the same; whether a trace is already running, not the word, decides which
    // routine trace calls.
    case MainKey::CURS:
    case MainKey::TRAC:
    case MainKey::RESU: trace(a); break;
    case MainKey::MAP: MAP(); break;
    case MainKey::LAYE:
      // Starting from the current layer means that a read that leaves the cell alone changes
      // nothing. An illegal number never reaches MNSETLAYER.
      MAINSTATE.LAYER = MODELSTATE.LAYER;
      PRGETI(MAINSTATE.LAYER, 2);
      if (!nv::isTrue(PARSESTATE.ILLEGAL)) MNSETLAYER(MAINSTATE.LAYER);
      break;
    case MainKey::DROO: DROOT(); break;
    case MainKey::DOUB: DOUBLET(); break;
    case MainKey::PSET: DRAWSET(); break;
    case MainKey::SEC: SECTION(FEHEAD, FEOMEGA, FEPSI, FEHEADTOP, AQBASE, AQBASECB); break;
    case MainKey::COMM: nv::showHelp("ZyCmd.hlp"); break;
    case MainKey::MATR: MAINSTATE.MATRIX = LOGICAL(!nv::isTrue(MAINSTATE.MATRIX)); break;
    // This is already the top level, so RETU does nothing and the loop goes on.
    case MainKey::RETU: break;
    case MainKey::COIN: coin(a); break;
    case MainKey::REIT: solveRun(a, Solve::REIT); break;
    case MainKey::RESE:
      if (nv::isTrue(PRYESNO())) {
        // The calls with 0 and -1 enclose the whole reset. GUMODELTOGUI follows last, when the
        // model, the texts and the window are all in their new state.
        GUSETGWINT(0);
        GUCLEARCANVAS();
        MNRESETALL();
        // The texts given for the model's numbers and places go with it: a
        // model read afterwards is written with its own.
        cmd::forgetDecimals();
        cmd::forgetPlaces();
        PLWINSET();
        GUSETGWINT(-1);
        GUMODELTOGUI();
      }
      break;
    case MainKey::FIL:
      PRGETSTR(2);
      if (!nv::isTrue(PARSESTATE.MISSING)) IOSHOWFILE(0);
      break;
    // CURE and SD are two words for one command, as are LKUP and UPPE, and ZYAR and VARE. Each
    // word has its own index, and the shared labels bring them together.
    case MainKey::CURE:
    case MainKey::SD: SD(); break;
    case MainKey::WARE: WAREL(a.grid, a.neq, a.vec, a.nvec); break;
    case MainKey::LKUP:
    case MainKey::UPPE: {
      int upper = PRONOFF(MAINSTATE.ONOFF, 2);
      MNLEAKBNDSET(upper);
      break;
    }
    case MainKey::SUPE: SUPERBLOCK(); break;
    case MainKey::BOXS:
      if (nv::isTrue(SBISON())) {
        GUCALCMSG();
        SBINIT();
        GUREFRESHVIEW();
      } else {
        io::message(STREAM_ERROR, "+++YOU MUST ENTER THE BOX PARAMETERS PRIOR TO ENTERING THIS COMMAND+++");
      }
      break;
    case MainKey::ZYAR:
    case MainKey::VARE: VAREL(a.grid, a.neq, a.vec, a.nvec); break;
    case MainKey::POLY: {
      const int level = 1, spare = 0, limit = 0;
      POLYGON(level, spare, MAINSTATE.NOTHING, MAINSTATE.POLYSEL, limit);
      break;
    }
    case MainKey::ATAR: AQUITARD(a.grid, a.neq, a.vec, a.nvec); break;
    case MainKey::DELE: GUCLEARCONSOLE(); break;
    case MainKey::FONT: GUFONTOBSOLETE(); break;
    case MainKey::STOP:
      // The only case that returns true. MAIN then returns without asking goOn again, so the
      // clean-up is not run a second time in this call.
      stopCleanup();
      GUSTOP();
      return true;
    case MainKey::STRI: STRING(); break;
    case MainKey::LOGS:
      PRGETI(MAINSTATE.GRIDCOL, 2);
      if (!nv::isTrue(PARSESTATE.ILLEGAL)) GULOGSIZEOBSOLETE();
      break;
    case MainKey::VDEN: VARDENS(a.grid, a.neq, a.vec, a.nvec, a.pivot); break;
    case MainKey::USA: MODELSTATE.USA = PRONOFF(MAINSTATE.ONOFF, 2); break;
    case MainKey::TIME: timeSetting("CURRENT TIME IS ", MNGETTIME, setTime); break;
    case MainKey::TSTE: timeSetting("CURRENT TIMESTEP IS ", MNGETTSTEP, MNSETTSTEP); break;
    case MainKey::NSTE:
      MAINSTATE.COUNT = MNGETNSTEPS();
      if (pr::wordExists(2)) {
        PRGETI(MAINSTATE.COUNT, 2);
        MNSETNSTEPS(MAINSTATE.COUNT);
      }
      io::message(STREAM_OUTPUT, "CURRENT NUMBER OF TIMESTEPS IS " + fmt::iw(MAINSTATE.COUNT, 6));
      break;
    case MainKey::TSOL: solveRun(a, Solve::TSOL); break;
    case MainKey::TSAV: {
      PRGETSTR(2);
      // A negative length is passed on as 0.
      int len = PARSESTATE.STRLEN < 0 ? 0 : PARSESTATE.STRLEN;
      MNSETTIMEFILE(len, STRBUF);
      break;
    }
    case MainKey::FITW: {
      int fit = PRONOFF(MAINSTATE.ONOFF, 2);
      // FITW without ON or OFF is a valid form that fits the window now, so the flags set by
      // PRONOFF are cleared and not left standing as an error.
      if (nv::isTrue(PARSESTATE.MISSING) || nv::isTrue(PARSESTATE.ILLEGAL)) {
        pr::clearFlags();
        GUFITWINDOW();
        PLSHOWWINDOW();
      } else {
        GRFITW(fit);
      }
      break;
    }
    case MainKey::DUMP: {
      char buffer[200];
      // The text fills 31 of the 200 characters and the rest stay blank; the length is passed
      // along because there is no NUL.
      std::memset(buffer, ' ', sizeof buffer);
      std::memcpy(buffer, DUMPTEXT, DUMPLEN);
      GUFATAL(buffer, sizeof buffer);
    }
  }
  return false;
}

}  // namespace

void MAIN(WorkArrays& a, int& mode) {
  if (mode == 1) {
    setup(a);
    return;
  }
  if (mode == 2) {
    // Mode 2 does not return here: it queues the start-up file as input and goes on into the loop
    // below. The name is 11 characters followed by blanks, without a NUL.
    std::memset(MAINSTATE.STARTUP, ' ', sizeof MAINSTATE.STARTUP);
    GUFITWINDOW();
    std::memcpy(MAINSTATE.STARTUP, "Initaem.dat", 11);
    IOPUSHINPUT(MAINSTATE.STARTUP);
  }
  bool first = true;
  // Flags left by an earlier call must not count against the first command of this one.
  pr::clearFlags();
  const auto banner = [&first] {
    if (!nv::isTrue(GUREPLAYING()) && !first) {
      io::message(STREAM_MESSAGES, "\\\\\\ Main Menu; Layer=" + fmt::iw(MODELSTATE.LAYER, 4) +
                                   " Level=0  Type <COMMAND> for Command Summary///");
    }
  };
  // The shell hands out its return path after each command; the first "ret"
  // read after the command ends this call. A shell that is exiting ends it as
  // well.
  const auto goOn = [&first] {
    // The first pass always goes on, even while the shell is replaying or exiting; without that, a
    // call made during a replay would end before reading its command.
    if ((nv::isTrue(GUREPLAYING()) || nv::isTrue(GUEXITING())) && !first) {
      // Only an exit cleans up. A replay ends just this call, and the next one still needs the
      // plot recording and the console files.
      if (nv::isTrue(GUEXITING())) stopCleanup();
      return false;
    }
    first = false;
    return true;
  };
  for (menu::Loop loop(kFrame);;) {
    if (!loop.read(banner, goOn)) return;
    // The index is the place in the list plus the list's offset: TIME, third in the fourth list,
    // gives 54 + 3 = 57. A word found in no list runs nothing, and the loop reads on.
    if (!menu::match(MAINLISTS, 4, MAINSTATE.INDEX, MAINSTATE.LISTRESULT)) continue;
    if (dispatch(a, static_cast<MainKey>(MAINSTATE.INDEX), loop)) return;
  }
}

}  // namespace nuvek
