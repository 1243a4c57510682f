#pragma once
#include <functional>
#include <map>
#include <string>

#include "kit/window/notify.h"

namespace kit {

// Dispatches notifications to handlers registered by notification type.
class CNotifyPump {
 public:
  using Handler = std::function<void(TNotifyUI&)>;

  // Replaces the handler of that type; an empty handler removes it.
  void SetNotifyHandler(const std::string& type, Handler handler);
  // Runs the handler of the notification's type; false when there is none.
  bool LoopDispatch(TNotifyUI& msg);

 private:
  std::map<std::string, Handler> handlers_;
};

}  // namespace kit
