// What a window tells screen readers: stable child ids for its controls and
// the events that report their changes, raised once the window is laid out.
#include <algorithm>

#include "kit/window/paint_manager.h"

namespace kit {
namespace {

// A timer of the window's own (applications number theirs from small ids).
constexpr UINT_PTR kAccessibleEventsTimer = 0x6B697401;
// A progress bar tells its value at most this often: a reader speaks each one.
constexpr DWORD kValueEventIntervalMs = 250;

}  // namespace

long CPaintManagerUI::AccessibleIdOf(const CControlUI* control) {
  return control == nullptr ? CHILDID_SELF : accessibleIds_.IdOf(control);
}

CControlUI* CPaintManagerUI::ControlOfAccessibleId(long id) const {
  return accessibleIds_.ControlOf(id);
}

void CPaintManagerUI::RaiseAccessibleEvent(DWORD event, CControlUI* control) {
  // Nothing while the layout is being built: readers see the window whole.
  if (window_ == nullptr || root_ == nullptr || control == nullptr) return;
  if (control->GetRole() == ControlRole::kNone) return;
  const bool queued = std::any_of(pendingEvents_.begin(), pendingEvents_.end(),
                                  [&](const PendingEvent& e) { return e.event == event && e.control == control; });
  if (!queued) pendingEvents_.push_back(PendingEvent{event, control});
  ArmAccessibleEvents(0);
}

void CPaintManagerUI::ArmAccessibleEvents(DWORD delayMs) {
  if (window_ == nullptr) return;
  const DWORD due = GetTickCount() + delayMs;
  if (accessibleTimerArmed_ && static_cast<LONG>(accessibleTimerDue_ - due) <= 0) return;
  accessibleTimerArmed_ = true;
  accessibleTimerDue_ = due;
  SetTimer(window_, kAccessibleEventsTimer, std::max<DWORD>(delayMs, USER_TIMER_MINIMUM), nullptr);
}

bool CPaintManagerUI::OnAccessibleTimer(UINT_PTR id) {
  if (id != kAccessibleEventsTimer) return false;
  KillTimer(window_, kAccessibleEventsTimer);
  accessibleTimerArmed_ = false;
  FlushAccessibleEvents();
  return true;
}

void CPaintManagerUI::FlushAccessibleEvents() {
  if (window_ == nullptr) return;
  UpdateLayout();  // readers ask where a control is as soon as they hear of it
  const DWORD now = GetTickCount();
  const bool valueWaits = valueEventRaised_ && now - lastValueEventTick_ < kValueEventIntervalMs;
  std::vector<PendingEvent> events;
  events.swap(pendingEvents_);
  bool valueRaised = false;
  for (const PendingEvent& e : events) {
    if (e.event == EVENT_OBJECT_VALUECHANGE) {
      if (valueWaits) {
        pendingEvents_.push_back(e);
        continue;
      }
      valueRaised = true;
    }
    // A reader's in-process hook may run now and change the window.
    if (window_ == nullptr) return;
    NotifyWinEvent(e.event, window_, OBJID_CLIENT, AccessibleIdOf(e.control));
  }
  if (valueRaised) {
    valueEventRaised_ = true;
    lastValueEventTick_ = now;
  }
  if (window_ && focusEventPending_ && focus_ && focus_->IsShown() && IsWindowVisible(window_)) {
    focusEventPending_ = false;
    NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, AccessibleIdOf(focus_));
  }
  if (window_ && !pendingEvents_.empty()) {
    const DWORD elapsed = GetTickCount() - lastValueEventTick_;
    ArmAccessibleEvents(valueEventRaised_ && elapsed < kValueEventIntervalMs ? kValueEventIntervalMs - elapsed
                                                                             : 0);
  }
}

void CPaintManagerUI::ForgetAccessible(CControlUI* control) {
  accessibleIds_.Forget(control);
  pendingEvents_.erase(std::remove_if(pendingEvents_.begin(), pendingEvents_.end(),
                                      [&](const PendingEvent& e) { return e.control == control; }),
                       pendingEvents_.end());
}

}  // namespace kit
