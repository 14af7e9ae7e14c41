// The shell's callbacks as the engine sees them.
//
// These flat functions are implemented twice: by the graphical shell for the
// program and by the console-only shell (console/) for the tests and the
// headless driver. The choice is made at link time. The engine calls them only
// through its GU bridge routines (bridge.h), never directly from a module.
//
// Integers and booleans are 4 bytes and passed by pointer; boolean answers are
// 1 for true and 0 for false; texts cross as EngineString: an array of 32-bit
// character codes with a separate length.
#pragma once

#include "engine/command/common.h"  // EInt, EBool

// Console and command lines
void ECONSOLELINE(const EInt* codes, const EInt* len);
void EERRORLINE(const EInt* codes, const EInt* len);
void EPUTCHAR(const EInt* code);
void EREADLINE(EInt* codes, EInt* len);
void ESETENTRYPATH(const EInt* codes, const EInt* len);
void EGUIBUSY(EInt* busy);
EBool EEXITREQUESTED();
EBool ELOADINGFILE();
void ELOADINGNAME();
void EERRORBOX(const EInt* codes, const EInt* len);
void EERRORNOTE();
EInt ERUNNINGSTORED();
EBool EBELLSUPPRESSED();
[[noreturn]] void EDUMPMODELANDSTOP(const EInt* codes, const EInt* len);
void ECLEARCONSOLE();

// Long computations
void EYIELDTONOTIFIER();
void ECALCULATING();
void EREFRESHVIEW();

// Function keys and exit
void EREDRAW();
void EKEYF1();
void EKEYF2();
void EKEYF3();
void EKEYF5();
void EKEYF6();
void EKEYF6S();
void EKEYF7();
void EKEYF7S();
void EKEYF12();
void EKEYF12S();
void ESTOP();

// Model exchange
void EMODELCHANGED();
void EARRAYSFROMNUVEK();
void EARRAYSTONUVEK();
void EREFRESHATARDS();
void EREFRESHVARELS();
void EREFRESHCURVI();
void EREFRESHDENSITY();
void EREFRESHWARELS();
void ELAYERCHANGED();
void ESETAQFLAG(const EBool* flag);
void ESETAQORDER(const EInt* value);
void ESETAQOVER(const EInt* value);
EBool EGETAQFLAG();
EInt EGETAQORDER();
EInt EGETAQOVER();
void EWRITEMODELLINE(const EInt* codes, const EInt* len);
// The model's bounding polygon: its points as (x, y) pairs of doubles, their
// count, the codes of its name with their length, and a 4-byte value (the
// engine hands back the value it fetched).
void EGETBOUNDINGPOLYGON(double* points, EInt* count, EInt* codes, EInt* len, EInt* value);
void EPUTBOUNDINGPOLYGON(const double* points, const EInt* count, const EInt* codes, const EInt* len,
                         const EInt* value);

// Drawing
void ESETWINDOW(const float* x1, const float* y1, const float* x2, const float* y2);
void EFITWINDOW();
void ESAVECANVAS();
void ERESTCANVAS();
void ESAVECANVAS2();
void ERESTCANVAS2();
void EMOVETO(const double* x, const double* y);
void EDRAWTO(const double* x, const double* y);
void ECIRCLE(const float* x, const float* y, const float* r);
void EMARKER(const double* x, const double* y, const EInt* size, const EInt* symbol);
void ESETPEN(const EInt* pen);
void ESETMAPPEN(const EInt* colour);
void ESETSECTIONPEN(const EInt* colour);
void ESETTRACEPEN(const EInt* colour);
void ECLEARPENOVERRIDE1();
void ECLEARPENOVERRIDE2();
void ESETDRAWFLAGA(const EBool* flag);
void ESETDRAWFLAGB(const EBool* flag);
void ECLEARDRAWFLAGC();
void ECLEARCANVAS();
void ECLEARDRAWING();
void ECLEAROVERLAY();
void ESETGWINT(const EInt* value);
void ESETGRIDKIND(const EInt* kind);
void ESETGRIDSIZE(const EInt* n1, const EInt* n2);
void EDEVICEINFO(EInt* a, EInt* b);
void EDEVICESIZE(EInt* width, EInt* height);
void ERESETMAPPEN();

// Tools, tracing and sections
void EGETCOORDINATE(float* x, float* y);
EBool ETOOLHASCOORDINATE();
float EPICKTOLERANCE();
float EZERO();
EBool EINSECTION();
EBool EINTRACE();
EBool ECONSOLEMODEFLAG();
void ESETINSECTION(const EBool* flag);
void ESETINTRACE(const EBool* flag);
void ESETCURSORINPUT(const EBool* flag);
void EVIEWOP();

// Platform and comparisons
void EBACKSLASHPATHS(EInt* answer);
EBool EREADNUMBER(const EInt* codes, const EInt* len, double* value);
EBool ESAMEREAL(const float* a, const float* b);
EBool ESAMEDBLE(const double* a, const double* b);
EBool ESAMEPOINT(const double* ax, const double* ay, const double* bx, const double* by);

// Obsolete commands and no-operations
void EFONTOBSOLETE();
void ELOGSIZEOBSOLETE();
void ENOOP();
EBool EFALSE();
