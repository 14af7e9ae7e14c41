// The engine side of the bridge to the shell.
//
// One small routine per shell service, named GU..., adapts the engine's habits
// (logical values -1/0, texts as fixed-length character strings) to the
// shell's flat callbacks of shell.h (4-byte booleans 1/0, texts as arrays of
// 32-bit character codes). Engine modules call these, never shell.h.
#pragma once

#include "engine/command/common.h"

namespace nuvek {

// Console and command lines
void READGUIALINE(char* line, int& length);  // line: 80 characters
void GUCONLINE(const EInt* codes, int len);
void GUERRORLINE(const EInt* codes, int len);
void GUCONCHAR(int code);
void GUERRORBOX(const char* text);  // 1000 characters
void GUERRORNOTE();
int GURUNNINGSTORED();
int GUREPLAYING();
void GUSETENTRYPATH(const char* text, int n);
int GUEXITING();
int GULOADINGFILE();
void GULOADINGNAME();
void GUCLEARCONSOLE();
int GUPARSENUM(const char* word, int n, double& value);
int GUMODE();
int GUPATHSEP();
int GUBELLOFF();
[[noreturn]] void GUFATAL(const char* message, int n);
[[noreturn]] void GUFATAL(const char* message);
void GUSTOP();
void GUKEYF1();
void GUKEYF2();
void GUKEYF3();
void GUKEYF5();
void GUKEYF6();
void GUKEYF6S();
void GUKEYF7();
void GUKEYF7S();
void GUKEYF8();
void GUKEYF12();
void GUKEYF12S();
void GUFONTOBSOLETE();
void GULOGSIZEOBSOLETE();

// Long computations
void GUYIELD();
void GUCALCMSG();
void GUREFRESHVIEW();
int GUCANCEL();

// Model exchange
void GUMODELCHANGED();
void GUMODELTOGUI();
void GUMODELFROMGUI();
void GUREFRESHAT();
void GUREFRESHVA();
void GUREFRESHCU();
void GUREFRESHVD();
void GUREFRESHWA();
void GULAYERCHANGED();
void GUMODELLINE(const char* text, int n);
void GUSETAQAUTO(int logical);
int GUGETAQAUTO();
void GUSETAQORDER(int value);
int GUGETAQORDER();
void GUSETAQOVER(int value);
int GUGETAQOVER();
// The shell's bounding polygon: at most GUBOUNDPOINTS points and
// GUBOUNDCODES name codes; counts beyond them are cut to them.
constexpr int GUBOUNDPOINTS = 200;
constexpr int GUBOUNDCODES = 32;
void GUGETBOUND(dcomplex* points, int& count, EInt* codes, int& ncodes, int& value);
void GUPUTBOUND(const dcomplex* points, const int& count, const EInt* codes, const int& ncodes, const int& value);

// Drawing
void GUSETWINDOW(float x1, float y1, float x2, float y2);
void GUFITWINDOW();
void GUSAVECANVAS();
void GURESTCANVAS();
void GUSAVECANVAS2();
void GURESTCANVAS2();
void GUPENMOVE(double x, double y);
void GUPENDRAW(double x, double y);
void GUCIRCLE(float x, float y, float r);
void GUMARKER(double x, double y, int size, char symbol);
void GUSETPEN(int pen);
void GUSETMAPPEN(int colour);
void GUSETTRACEPEN(int colour);
void GUPENWIDRESET1();
void GUSETSECTPEN(int colour);
void GUPENWIDRESET2();
void GUSETPLOTFLAG(int logical);
void GUSETPLOTFLAG2(int logical);
void GUCLEARPLOTFLAG3();
void GUCLEARCANVAS();
void GUCLEARDRAWING();
void GUCLEAROVERLAY();
void GUSETGWINT(int value);
void GUSETGRIDKIND(int kind);
void GUSETGRIDSIZE(int n1, int n2);
void GUDEVCAPS(int& a, int& b);
// The canvas size in pixels (never zero), a new page (nothing to do on a
// canvas) and the release of the map pen that GUSETMAPPEN selected.
void GUDEVSIZE(int& width, int& height);
void GUNEWPAGE();
void GURESETMAPPEN();

// Tracing and sections
void GUGETCOORD(float& x, float& y);
int GUVIEWQUERY();
void GUVIEWOP12();
float GUPICKTOL();
float GUZERO();
void GUSETINSECTION(int logical);
int GUINSECTION();
void GUSETINTRACE(int logical);
int GUINTRACE();
void GUSETCURSORIN(int logical);
int GUGETCONFLAG2();

// Comparisons as the shell prints numbers
int GUSAMEREAL(float a, float b);
int GUSAMEDBLE(double a, double b);
int GUSAMEPOINT(double ax, double ay, double bx, double by);

// No-operations
void GUNOOP();
void GUNOOP(int value);

}  // namespace nuvek
