#include "charts/DiurnalRow.h"

#include <cmath>
#include <string_view>

#include "charts/ChartScale.h"
#include "charts/ChartWriter.h"
#include "model/Numbers.h"

namespace wavco {

namespace {

constexpr int NoBandsColumn = 34;

// Where the two devices' rows differ.
struct RowLayout {
  std::string_view mufPicture;
  int hourColumn;
};
constexpr RowLayout ScreenRow{" ##.#", 11};
constexpr RowLayout PrintedRow{"  ##.#", 12};

float RoundedMhz(float mhz) { return Store(std::nearbyint(Ext(mhz))); }

// Writes the row and returns the MUF as the band left it: 30 where a higher MUF was drawn to
// the top of the scale, so that a row drawn after it shows and tests that value.
float WriteRow(ChartWriter& out, const RowLayout& layout, float lufMhz, float mufMhz,
               float hourUtc) {
  out.Using("##.#", lufMhz);
  out.Using(layout.mufPicture, mufMhz);
  out.Tab(layout.hourColumn);
  out.Number(hourUtc);
  out.Tab(ScaleColumn0Mhz);
  out.Text("|");
  if (mufMhz < lufMhz) {
    out.Tab(NoBandsColumn);
    out.Text("<<< NO BANDS OPEN >>>");
  } else if (RoundedMhz(mufMhz) == RoundedMhz(lufMhz)) {
    out.Tab(ScaleColumn(RoundedMhz(mufMhz)));
    out.Text("+");
  } else {
    if (mufMhz > ScaleTopMhz) mufMhz = ScaleTopMhz;
    const int first = ScaleColumn(RoundedMhz(lufMhz));
    const int last = ScaleColumn(RoundedMhz(mufMhz));
    out.Tab(first);
    out.Repeat('*', last - first + 1);
  }
  out.NewLine();
  return mufMhz;
}

}  // namespace

void DrawChartRow(Console& console, bool hardcopy, float lufMhz, float mufMhz, float hourUtc) {
  ChartWriter screen(console, ChartDevice::Screen);
  const float drawnMufMhz = WriteRow(screen, ScreenRow, lufMhz, mufMhz, hourUtc);
  if (hardcopy) {
    ChartWriter printer(console, ChartDevice::Printer);
    WriteRow(printer, PrintedRow, lufMhz, drawnMufMhz, hourUtc);
  }
}

}  // namespace wavco
