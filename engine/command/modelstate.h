// The model state: where the user works (active layer, leakage boundary) and
// when (model time and the time-step settings of transient runs). The
// routines that address every module at once are in
// engine/command/sequence.h.
#pragma once

#include "engine/command/bridge.h"  // engine logicals: LTRUE, LFALSE
#include "engine/command/start.h"

namespace nuvek {

struct ModelState {
  double TIME = 0.0;                   // current time of the model
  double TIME2 = 1.0;                  // second time value kept with the model
  double SAVEDTIME = 0.0;              // time before the last set
  int TRANSIENT = LFALSE;              // logical: inside a transient run
  char TIMEFILE[256] = {NV_BLANK256};  // file for the solutions of a transient run
  int TIMEFILELEN = 8;                 // significant characters of TIMEFILE
  int TIMEFILEDFLT = LTRUE;            // logical: the name reads as "dflttmfn"
  int LAYER = 1;                       // active layer
  int UPPER = LTRUE;                   // logical: upper boundary of the layer for leakage output
  int USA = LTRUE;                     // logical: comma is a word separator
  int NSTEPS = 0;                      // number of time steps
  int ISTEP = 0;                       // current time step
  double TSTEP = 0.0;                  // time-step length
  int EVALCOUNT = 0;                   // raised by every field evaluation
};

extern ModelState MODELSTATE;

// Accessors.
int MNUSAFLAG();
int MNACTLAYER();
int MNUPPERFLAG();
int MNLEAKBOUND();

// Active layer and leakage boundary.
void MNSETLAYER(int& layer);
void MNSETLAYERQ(int& layer, int& ask, int& notify);
void MNLEAKBNDSET(int& upper);
void MNLEAKBNDSETQ(int& upper, int& notify);

namespace cmd {
// Where the user works as in a new model, without a word: the active layer
// 1 and the upper boundary for leakage (a read of a solution file, whose
// model may have fewer layers than the one before). The shell is told of a
// change.
void workAtModelStartQuietly();
}  // namespace cmd

// Time.
double MNSETTIME(double& t);
void MNRESTTIME();
double MNSETTIMES(float& t);
double MNSWAPTIMES(float& t);
double MNGETTIME();
float MNGETTIMES();
float MNGETTIME2S();
double MNNEXTSTEP(int& step);
int MNISTRANSIENT();
double MNGETTSTEP();
void MNSETTSTEP(double& length);
int MNGETNSTEPS();
// The time scale of the model-time header: 1, as long as the solution
// files carry none.
float MNTIMESCALE();
void MNSETNSTEPS(int& n);
int MNGETISTEP();
void MNSETISTEP(int& step);
void MNSETTIMEFILE(int& length, const char* text);
void MNGETTIMEFILE(int& length, char* text);  // text: 256 characters
int MNEVALCOUNT();
float MNRVAL(float& x);

}  // namespace nuvek
