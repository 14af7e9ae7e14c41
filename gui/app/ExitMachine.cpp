// The exit's table: for each phase, what each kind of event does.
#include "gui/app/ExitMachine.h"

namespace aem {

namespace {

// The events as the table counts them, once the context has said what a
// close, a menu's Exit or Shift+Backspace means where it came.
enum Column { kAsk, kGo, kForce, kYes, kNo, kDone, kColumns };

struct Move {
  ExitPhase next;
  unsigned effects;
};

using P = ExitPhase;
constexpr unsigned kGoEffects = kExitClimbOut;
constexpr unsigned kForceEffects = kExitClimbOut | kExitDropPending;

// Rows in the order of ExitPhase, columns in the order of Column. An exit
// at rest (none, answered No) asks again and is answered again; an exit
// asked for is asked once, whatever else asks; an exit that goes ahead
// only ever gets more forced; one carried out hears nothing more.
constexpr Move kTable[kExitPhases][kColumns] = {
    // None
    {{P::Asked, 0},
     {P::GoingAhead, kGoEffects},
     {P::Forced, kForceEffects},
     {P::None, 0},
     {P::None, 0},
     {P::None, 0}},
    // Asked: the question is pending; what ends the exit's asking withdraws it.
    {{P::Asked, 0},
     {P::GoingAhead, kExitWithdraw | kGoEffects},
     {P::Forced, kExitWithdraw | kForceEffects},
     {P::GoingAhead, kGoEffects},
     {P::AnsweredNo, 0},
     {P::Asked, 0}},
    // AnsweredNo: as at rest; a later exit asks again.
    {{P::Asked, 0},
     {P::GoingAhead, kGoEffects},
     {P::Forced, kForceEffects},
     {P::AnsweredNo, 0},
     {P::AnsweredNo, 0},
     {P::AnsweredNo, 0}},
    // GoingAhead
    {{P::GoingAhead, 0},
     {P::GoingAhead, 0},
     {P::Forced, kForceEffects},
     {P::GoingAhead, 0},
     {P::GoingAhead, 0},
     {P::CarriedOut, 0}},
    // Forced
    {{P::Forced, 0}, {P::Forced, 0}, {P::Forced, 0}, {P::Forced, 0}, {P::Forced, 0}, {P::CarriedOut, 0}},
    // CarriedOut
    {{P::CarriedOut, 0},
     {P::CarriedOut, 0},
     {P::CarriedOut, 0},
     {P::CarriedOut, 0},
     {P::CarriedOut, 0},
     {P::CarriedOut, 0}},
};

Column ColumnOf(ExitEvent event, const ExitContext& context) {
  switch (event) {
    case ExitEvent::Close:
    case ExitEvent::ProjectExit: return context.confirm ? kAsk : kGo;
    case ExitEvent::EngineStop: return kGo;
    case ExitEvent::ShiftBackspace:
    case ExitEvent::Signal: return kForce;
    case ExitEvent::Yes: return kYes;
    case ExitEvent::No: return kNo;
    case ExitEvent::Done: return kDone;
  }
  return kDone;
}

bool AtRestOrAsking(ExitPhase phase) {
  return phase == P::None || phase == P::AnsweredNo || phase == P::Asked;
}

}  // namespace

unsigned ExitMachine_c::Hear(ExitEvent event, const ExitContext& context) {
  // Where the window shows a box to a person, the close waits for the box
  // to be answered; Shift+Backspace stops only a run that nobody debugs.
  if (event == ExitEvent::Close && context.boxSeen && AtRestOrAsking(m_phase)) return kExitBell;
  if (event == ExitEvent::ShiftBackspace && !context.stopKeyStops) return kExitSayBlocked;
  const Move& move = kTable[static_cast<int>(m_phase)][ColumnOf(event, context)];
  unsigned effects = move.effects;
  // The stop is told once, by the key that forced it.
  if (event == ExitEvent::ShiftBackspace && move.next == P::Forced && m_phase != P::Forced) effects |= kExitSayStop;
  m_phase = move.next;
  return effects;
}

bool ExitMachine_c::Requested() const { return m_phase != P::None && m_phase != P::AnsweredNo; }

bool ExitMachine_c::GoesAhead() const {
  return m_phase == P::GoingAhead || m_phase == P::Forced || m_phase == P::CarriedOut;
}

}  // namespace aem
