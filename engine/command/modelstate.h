// The model state: where the user works (active layer, leakage boundary) and
// when (model time and the time-step settings of transient runs).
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

int MNUSAFLAG();
int MNACTLAYER();
int MNUPPERFLAG();
int MNLEAKBOUND();
