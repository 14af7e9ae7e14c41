// The model state: where the user works (active layer, leakage boundary) and
// when (model time and the time-step settings of transient runs). The
// routines that address every module at once are in
// engine/command/sequence.h.
#pragma once

struct ModelState {
  double TIME;        // current time of the model
  double TIME2;       // second time value kept with the model
  double SAVEDTIME;   // time before the last set
  int TRANSIENT;      // logical: inside a transient run
  char TIMEFILE[256]; // file for the solutions of a transient run
  int TIMEFILELEN;    // significant characters of TIMEFILE
  int TIMEFILEDFLT;   // logical: the name reads as "dflttmfn"
  int LAYER;          // active layer
  int UPPER;          // logical: upper boundary of the layer for leakage output
  int USA;            // logical: comma is a word separator
  int NSTEPS;         // number of time steps
  int ISTEP;          // current time step
  double TSTEP;       // time-step length
  int EVALCOUNT;      // raised by every field evaluation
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
