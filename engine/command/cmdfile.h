// Command files: connecting a file or the console as INPUT, nesting with
// CALL, and the return to the level below or to the console at a file's end.
// These steps and the SWITCH menu form one module and share its saved state.
#pragma once

struct SwitchState {
  int ONESHOT;         // logical: return to the caller when the action is done
  int CALLMODE;        // logical: the next connection opens a nesting level
  int UNITGIVEN;       // logical: a unit was chosen for the pending action
  int OLDUNIT;         // unit the slot held
  int NEWUNIT;         // unit chosen
  char PUSHNAME[256];  // file (or console placeholder) last connected as INPUT
  int ECHOFORCED;      // logical: the INPUT echo was switched to the console
  int SAVEDECHO;       // INPUT echo unit before that
  char LOGNAME[256];   // name of the log file
};

extern SwitchState SWITCHSTATE;

// Connects the file named in STRBUF (or the console, for a placeholder name)
// as INPUT. Returns true when the caller returns; false when the SWITCH menu
// is to prompt on the new input.
bool IOCONNECTINPUT();
void IOPUSHINPUT(const char* name);
void IOPOPINPUT();
// SWITCH BACK: pops one level without returning to the caller.
void IOBACKINPUT();

// The SWITCH command (word 1 of the tokenized line is SWIT) and its menu
// entered at the prompt.
void SWITCH();
void SWITCHPROMPT();
