/*
 * Keeps one handler per notification type in a map and calls the one whose key equals the
 * notification's sType.
 */
#include "kit/window/notify_pump.h"

namespace kit {

void CNotifyPump::SetNotifyHandler(const std::string& type, Handler handler) {
  if (handler) {
    handlers_[type] = std::move(handler);
  } else {
    handlers_.erase(type);
  }
}

bool CNotifyPump::LoopDispatch(TNotifyUI& msg) {
  auto it = handlers_.find(msg.sType);
  if (it == handlers_.end()) return false;
  Handler handler = it->second;  // the handler may replace itself
  handler(msg);
  return true;
}

}  // namespace kit
