#pragma once

#include <string>
#include <utility>

#include "platform/Clock.h"

namespace wavco {

// A clock for tests that always gives the same date ("07-27-1988").
class FixedClock : public Clock {
 public:
  explicit FixedClock(std::string dateText = "07-27-1988") : dateText_(std::move(dateText)) {}

  std::string DateText() override { return dateText_; }
  void SetDateText(std::string dateText) { dateText_ = std::move(dateText); }

 private:
  std::string dateText_;
};

}  // namespace wavco
