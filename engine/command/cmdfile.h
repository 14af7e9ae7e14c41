// Command files: connecting a file or the console as INPUT, nesting with
// CALL, and the return to the level below or to the console at a file's end.
// These steps and the SWITCH menu form one module and share its saved state.
#pragma once

#include "engine/command/start.h"

namespace nuvek {

struct SwitchState {
  int ONESHOT = 0;                     // logical: return to the caller when the action is done
  int CALLMODE = 0;                    // logical: the next connection opens a nesting level
  int UNITGIVEN = 0;                   // logical: a unit was chosen for the pending action
  int OLDUNIT = 0;                     // unit the slot held
  int NEWUNIT = 0;                     // unit chosen
  char PUSHNAME[256] = {NV_BLANK256};  // file (or console placeholder) last connected as INPUT
  int ECHOFORCED = 0;                  // logical: the INPUT echo was switched to the console
  int SAVEDECHO = 0;                   // INPUT echo unit before that
  char LOGNAME[256] = {NV_BLANK256};   // name of the log file
};

extern SwitchState SWITCHSTATE;

// The common step: connects the file named in STRBUF (or the console, for a
// console placeholder name) as INPUT. True when the caller is to return;
// false when the SWITCH menu is to prompt on the (new) input.
bool IOCONNECTINPUT();
// Connects a start-up file when it exists; the SWITCH menu then reads it.
void IOPUSHINPUT(const char* name);  // name: 256 characters
// Ends the current command file (the line reader at an end of file).
void IOPOPINPUT();
// The pop of IOPOPINPUT and of SWITCH END; true when the caller is to return,
// false when the SWITCH menu is to prompt.
namespace io {
bool popStep();
// SWITCH BACK: back one nesting level; the menu prompts afterwards.
void backInput();

// "+++ERROR IN CLOSING FILE: " and "+++ERROR IN OPENING FILE:" with a name:
// one line for a name of up to 45 characters, five for a longer one.
void nameMessage(const char* text, const char* name);  // name: 256 characters
}  // namespace io

// The SWITCH command (word 1 of the tokenized line is SWIT), and its menu
// entered at the prompt; both return when a command ends the menu.
void SWITCH();
namespace io {
void switchPrompt();
}  // namespace io

}  // namespace nuvek
