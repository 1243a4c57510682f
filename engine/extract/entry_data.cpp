#include "engine/extract/entry_data.h"

#include <algorithm>
#include <mutex>
#include <utility>

void MemoryBudget::Take(size_t bytes) {
  std::lock_guard<SlimLock> guard(lock_);
  freed_.Wait(lock_, [&] { return held_ == 0 || bytes <= limit_ - std::min(held_, limit_); });
  held_ += bytes;
}

void MemoryBudget::Give(size_t bytes) {
  {
    std::lock_guard<SlimLock> guard(lock_);
    held_ -= bytes;
  }
  freed_.WakeAll();
}

DataPiece::DataPiece(MemoryBudget& budget, size_t size) {
  budget.Take(size);
  try {
    bytes_.reset(new char[size]);
  } catch (...) {
    budget.Give(size);
    throw;
  }
  budget_ = &budget;
  size_ = size;
}

DataPiece::~DataPiece() { Release(); }

DataPiece::DataPiece(DataPiece&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)),
      bytes_(std::move(other.bytes_)),
      size_(std::exchange(other.size_, 0)) {}

DataPiece& DataPiece::operator=(DataPiece&& other) noexcept {
  if (this != &other) {
    Release();
    budget_ = std::exchange(other.budget_, nullptr);
    bytes_ = std::move(other.bytes_);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

void DataPiece::Release() {
  if (budget_) budget_->Give(size_);
  budget_ = nullptr;
  bytes_.reset();
  size_ = 0;
}

void EntryData::Push(DataPiece piece) {
  {
    std::lock_guard<SlimLock> guard(lock_);
    pieces_.push_back(std::move(piece));
  }
  changed_.WakeAll();
}

void EntryData::End(bool intact) {
  {
    std::lock_guard<SlimLock> guard(lock_);
    ended_ = true;
    intact_ = intact;
  }
  changed_.WakeAll();
}

bool EntryData::Next(DataPiece& piece) {
  std::lock_guard<SlimLock> guard(lock_);
  changed_.Wait(lock_, [&] { return ended_ || !pieces_.empty(); });
  if (pieces_.empty()) return false;
  piece = std::move(pieces_.front());
  pieces_.pop_front();
  return true;
}
