// The model state and its accessors.
#include "engine/command/modelstate.h"

#include "engine/command/bridge.h"

ModelState MODELSTATE = {
    0.0,     // TIME
    1.0,     // TIME2
    0.0,     // SAVEDTIME
    LFALSE,  // TRANSIENT
    {},      // TIMEFILE (blank-filled at start-up)
    8,       // TIMEFILELEN
    LTRUE,   // TIMEFILEDFLT
    1,       // LAYER
    LTRUE,   // UPPER
    LTRUE,   // USA
    0,       // NSTEPS
    0,       // ISTEP
    0.0,     // TSTEP
    0,       // EVALCOUNT
};

int MNUSAFLAG() { return MODELSTATE.USA; }
int MNACTLAYER() { return MODELSTATE.LAYER; }
int MNUPPERFLAG() { return MODELSTATE.UPPER; }
int MNLEAKBOUND() { return LTEST(MODELSTATE.UPPER) ? MODELSTATE.LAYER : MODELSTATE.LAYER + 1; }
