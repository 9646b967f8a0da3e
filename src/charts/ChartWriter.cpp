#include "charts/ChartWriter.h"

#include <string>

#include "console/Console.h"

namespace wavco {

void ChartWriter::Text(std::string_view text) {
  if (device_ == ChartDevice::Screen) {
    console_.PrintText(text);
  } else {
    console_.PrinterText(text);
  }
}

void ChartWriter::Number(float value) {
  if (device_ == ChartDevice::Screen) {
    console_.PrintNumber(value);
  } else {
    console_.PrinterNumber(value);
  }
}

void ChartWriter::Using(std::string_view picture, float value) {
  if (device_ == ChartDevice::Screen) {
    console_.PrintUsing(picture, value);
  } else {
    console_.PrinterUsing(picture, value);
  }
}

void ChartWriter::Tab(int column) {
  if (device_ == ChartDevice::Screen) {
    console_.Tab(column);
  } else {
    console_.PrinterTab(column);
  }
}

void ChartWriter::NewLine() {
  if (device_ == ChartDevice::Screen) {
    console_.NewLine();
  } else {
    console_.PrinterNewLine();
  }
}

void ChartWriter::Repeat(char character, int count) {
  if (count > 0) Text(std::string(static_cast<std::size_t>(count), character));
}

}  // namespace wavco
