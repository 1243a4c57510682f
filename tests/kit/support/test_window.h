#pragma once
#include <string>
#include <utility>
#include <vector>

#include "kit/window/window_impl_base.h"

// A window of the kit that records what it is told.
class TestWindow : public kit::WindowImplBase {
 public:
  explicit TestWindow(std::string skinFile,
                      kit::ResourceType type = kit::ResourceType::kFile, int resourceId = 0)
      : skinFile_(std::move(skinFile)), type_(type), resourceId_(resourceId) {}

  std::string GetWindowClassName() const override { return "KitTestWindow"; }
  void InitWindow() override { ++initCalls; }
  std::string GetSkinFile() const override { return skinFile_; }
  kit::ResourceType GetResourceType() const override { return type_; }
  int GetResourceID() const override { return resourceId_; }
  void Notify(kit::TNotifyUI& msg) override {
    notes.emplace_back(msg.sType, msg.pSender ? msg.pSender->GetName() : std::string());
  }

  // Creates it topmost at a fixed screen place, shows it and lets it paint.
  // The layout sets the size; cx, cy are what Create asks for.
  bool Open(int x = 120, int y = 120, int cx = 0, int cy = 0);
  int Clicks(const std::string& name) const;
  // The client point at the centre of a control.
  POINT CenterOf(const std::string& name);

  int initCalls = 0;
  std::vector<std::pair<std::string, std::string>> notes;  // type, sender name

 private:
  std::string skinFile_;
  kit::ResourceType type_;
  int resourceId_;
};
