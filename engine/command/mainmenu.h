// The main command loop: the engine's top level with the main menu of 64
// commands.
#pragma once

#include "engine/command/start.h"
#include "engine/command/workarrays.h"

namespace nuvek {

struct MainState {
  char STARTUP[256] = {NV_BLANK256};  // start-up file name ("Initaem.dat" after mode 2)
  char ENTRYPATH[80] = {NV_BLANK80};  // the main level's entry path: blank
  int NGRID = 0;                      // dimension of WKGRID as reals, 1769 after set-up
  int MATRIX = 0;                     // logical, toggled by MATR
  int INDEX = 0;                      // command index 1..64
  int LISTRESULT[4] = {};             // result cell of each keyword list
  int ONOFF = 0;                      // result cell of the ON/OFF matches
  int CHECK = 0;                      // result cell of the CHEC match of COIN
  int REFBACK = 0;                    // logical: REFERENCE met a word that is not its own
  int GRIDCOL = 0;                    // the grid column cell (GRID writes it, LOGS reads into it)
  int FROMSTART = 0;                  // logical: solve from start (true only during SOLV)
  int SBSAVED = 0;                    // superblock flag saved over a solve run
  int TSTEPNR = 0;                    // transient step counter of TSOL
  int NOTHING = 0;                    // logical: POLY chose no polygon
  int POLYSEL = 0;                    // the polygon selected with POLY
  int LAYER = 0;                      // scratch of LAYE
  double VALUE = 0.0;                 // scratch of TIME and TSTE
  int COUNT = 0;                      // scratch of NSTE
};

extern MainState MAINSTATE;

// The four keyword lists of the main menu, tried in this order, and the
// offset added to an entry of each.
inline constexpr const char* MAINLISTS[4] = {
    "AQUI GIVE HELP WELL AREL SAVE WIND GRID PLOT READ SOLV VIEW LAYO CHEC REFE TITL SWIT ITER $",
    "LINE PAUS PAGE FIPL ZSOL CURS MAP LAYE DROO TRAC DOUB PSET SEC COMM MATR RETU COIN REIT $",
    "RESE FILE CURE WARE LKUP SUPE BOXS ZYAR POLY UPPE ATAR DELE FONT STOP VARE STRI RESU LOGS $",
    "VDEN USA TIME TSTE NSTE TSOL TSAV FITW SD DUMP $",
};
constexpr int MAINOFFSETS[4] = {0, 18, 36, 54};

// The 64 commands by their index (MAINSTATE.INDEX): the entries of the four
// lists in order.
enum class MainKey {
  // first list
  AQUI = 1, GIVE, HELP, WELL, AREL, SAVE, WIND, GRID, PLOT, READ, SOLV, VIEW, LAYO, CHEC, REFE, TITL, SWIT, ITER,
  // second list
  LINE, PAUS, PAGE, FIPL, ZSOL, CURS, MAP, LAYE, DROO, TRAC, DOUB, PSET, SEC, COMM, MATR, RETU, COIN, REIT,
  // third list (FIL for FILE, which would hide the C library's FILE)
  RESE, FIL, CURE, WARE, LKUP, SUPE, BOXS, ZYAR, POLY, UPPE, ATAR, DELE, FONT, STOP, VARE, STRI, RESU, LOGS,
  // fourth list
  VDEN, USA, TIME, TSTE, NSTE, TSOL, TSAV, FITW, SD, DUMP
};

// The main command loop with the work arrays of the engine entry; mode 1
// set-up, 2 initialise, 0 run.
void MAIN(WorkArrays& work, int& mode);

}  // namespace nuvek
