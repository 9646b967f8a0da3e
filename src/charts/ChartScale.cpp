#include "charts/ChartScale.h"

#include <algorithm>

#include "charts/ChartWriter.h"
#include "model/Numbers.h"

namespace wavco {

namespace {

constexpr int LabelStepMhz = 5;
constexpr int ColumnsPerMhz = 2;

}  // namespace

int ScaleColumn(float wholeMhz) {
  const Extended onScale = std::clamp(Ext(wholeMhz), 0.0L, Ext(ScaleTopMhz));
  return ScaleColumn0Mhz + ColumnsPerMhz * static_cast<int>(onScale);
}

void WriteScaleLine(ChartWriter& out, std::string_view scale) {
  out.Tab(ScaleColumn0Mhz);
  out.Text(scale);
  out.NewLine();
}

void WriteScaleLabels(ChartWriter& out) {
  for (int mhz = LabelStepMhz; mhz <= static_cast<int>(ScaleTopMhz); mhz += LabelStepMhz) {
    out.Tab(ColumnsPerMhz * mhz + ScaleColumn0Mhz - 1);
    out.Number(static_cast<float>(mhz));
  }
}

}  // namespace wavco
