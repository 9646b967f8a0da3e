#pragma once

#include <string>
#include <vector>

#include "pictures/ColourScale.h"

namespace wavco {

// A text as a picture drew it: its size, the box of its ink in pixels (y down) and its colour.
struct DrawnText {
  std::string text;
  double sizePx = 0;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  Colour8 colour;
};

// While one lives, the texts drawn on its thread are recorded in it, so that what a picture
// shows can be checked (sizes, places, colours) without reading its pixels for letters.
class DrawnTextLog {
 public:
  DrawnTextLog();
  ~DrawnTextLog();
  DrawnTextLog(const DrawnTextLog&) = delete;
  DrawnTextLog& operator=(const DrawnTextLog&) = delete;

  const std::vector<DrawnText>& Texts() const { return texts_; }

  // The log of the thread, or null.
  static DrawnTextLog* Current();
  void Add(DrawnText text) { texts_.push_back(std::move(text)); }

 private:
  std::vector<DrawnText> texts_;
  DrawnTextLog* previous_;
};

}  // namespace wavco
