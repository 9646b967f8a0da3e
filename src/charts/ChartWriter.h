#pragma once

#include <string_view>

namespace wavco {

class Console;

enum class ChartDevice { Screen, Printer };

// The console operations a chart uses, sent either to the screen or to the printer twins, so
// that a line both devices carry is written once. The two give the same character forms; only
// the screen's Tab also starts a new row when the cursor stands exactly on the target column.
class ChartWriter {
 public:
  ChartWriter(Console& console, ChartDevice device) : console_(console), device_(device) {}

  void Text(std::string_view text);
  void Number(float value);  // plain form and one blank
  void Using(std::string_view picture, float value);
  void Tab(int column);
  void NewLine();
  // The character `count` times, as one text.
  void Repeat(char character, int count);

  ChartDevice Device() const { return device_; }

 private:
  Console& console_;
  ChartDevice device_;
};

}  // namespace wavco
