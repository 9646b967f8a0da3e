#include "pictures/PlotLabels.h"

#include <gtest/gtest.h>

#include <ostream>

namespace wavco {

std::ostream& operator<<(std::ostream& out, const LabelBox& box);
std::ostream& operator<<(std::ostream& out, const LabelBox& box) {
  return out << "(" << box.left << "," << box.top << ")-(" << box.right << "," << box.bottom << ")";
}

namespace {

bool Overlap(const LabelBox& a, const LabelBox& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool StrictlyInside(const LabelBox& box, const LabelBox& frame) {
  return box.left > frame.left && box.right < frame.right && box.top > frame.top &&
         box.bottom < frame.bottom;
}

PlotPicture Plot(PictureSize size, float frequencyMhz, int nowHour, int minute, float highestMuf) {
  PlotPicture plot;
  plot.size = size;
  plot.frequencyMhz = frequencyMhz;
  plot.nowHour = nowHour;
  plot.minuteUtc = minute;
  for (int hour = 0; hour < 24; ++hour) {
    plot.lufMhz[hour] = static_cast<float>(2 + hour % 5);
    plot.mufMhz[hour] = highestMuf - static_cast<float>(hour % 7);
  }
  const struct {
    const char* label;
    double low, high;
  } bands[] = {{"160 m", 1.8, 2},        {"80 m", 3.5, 4},      {"60 m", 5.3305, 5.4065},
               {"40 m", 7, 7.3},         {"30 m", 10.1, 10.15}, {"20 m", 14, 14.35},
               {"17 m", 18.068, 18.168}, {"15 m", 21, 21.45},   {"12 m", 24.89, 24.99},
               {"10 m", 28, 29.7}};
  for (const auto& band : bands) plot.bands.push_back({band.label, band.low, band.high});
  return plot;
}

// Whatever the size, the frequency, the hour and the axis, no label covers another or the
// frame: the frequency's and the hour's inside it, the bands' in the margin at its right,
// within the picture. A picture with room has every label; a small one leaves out those that
// do not fit, never its text's size.
TEST(PlotLabels, NoneOverlapsAnotherOrTheFrame) {
  const PictureSize sizes[] = {{1000, 600}, {200, 200}, {300, 200}, {3000, 1800},
                               {8000, 200}, {200, 800}, {380, 150}, {800, 300}};
  const float frequencies[] = {2, 7.1f, 14.1f, 28.9f, 29.5f, 50};
  const struct { int hour, minute; } moments[] = {{0, 0}, {0, 59}, {12, 30}, {22, 10}, {23, 59}};
  for (const PictureSize size : sizes) {
    for (const float frequency : frequencies) {
      for (const auto moment : moments) {
        for (const float muf : {18.0f, 50.0f}) {
          SCOPED_TRACE(testing::Message()
                       << size.width << "x" << size.height << " " << frequency << " MHz "
                       << moment.hour << ":" << moment.minute << " MUF " << muf);
          const PlotPicture plot = Plot(size, frequency, moment.hour, moment.minute, muf);
          const PlotLabels labels = LayOutPlotLabels(plot);
          const PlotLayout at = PlotLayoutOf(plot);
          // The frequency's line itself stands inside the frame.
          EXPECT_GT(at.Y(frequency), labels.frame.top);
          EXPECT_LT(at.Y(frequency), labels.frame.bottom);
          const bool roomy = size.height >= 600 && size.width >= 1000;
          if (roomy) {
            EXPECT_TRUE(labels.frequencyShown && labels.nowShown);
            ASSERT_EQ(labels.bands.size(), 10u);
          }
          if (labels.frequencyShown) {
            EXPECT_TRUE(StrictlyInside(labels.frequency.box, labels.frame))
                << labels.frequency.box << " in " << labels.frame;
            EXPECT_GE(labels.frequency.sizePx, MinimumTextPx);
          }
          if (labels.nowShown) {
            EXPECT_TRUE(StrictlyInside(labels.now.box, labels.frame))
                << labels.now.box << " in " << labels.frame;
            EXPECT_GE(labels.now.sizePx, MinimumTextPx);
          }
          if (labels.frequencyShown && labels.nowShown) {
            EXPECT_FALSE(Overlap(labels.frequency.box, labels.now.box))
                << labels.frequency.box << " and " << labels.now.box;
          }
          for (std::size_t i = 0; i < labels.bands.size(); ++i) {
            EXPECT_GE(labels.bands[i].sizePx, MinimumTextPx);
            const LabelBox& box = labels.bands[i].box;
            EXPECT_GT(box.left, labels.frame.right) << labels.bands[i].text << " " << box;
            EXPECT_GE(box.top, 0) << labels.bands[i].text;
            EXPECT_LE(box.bottom, size.height) << labels.bands[i].text;
            EXPECT_LE(box.right, size.width) << labels.bands[i].text;
            for (std::size_t j = 0; j < i; ++j) {
              EXPECT_FALSE(Overlap(box, labels.bands[j].box))
                  << labels.bands[i].text << " and " << labels.bands[j].text;
            }
          }
        }
      }
    }
  }
}

TEST(PlotLabels, EachStandsByWhatItNames) {
  // Room everywhere: the frequency's label just above its line at the left, the hour's at the
  // top beside its line, each band's beside its band.
  const PlotPicture plot = Plot({1000, 600}, 14.1f, 12, 30, 18);
  const PlotLabels labels = LayOutPlotLabels(plot);
  const PlotLayout at = PlotLayoutOf(plot);
  EXPECT_LT(labels.frequency.box.bottom, at.Y(14.1));
  EXPECT_GT(labels.frequency.box.bottom, at.Y(14.1) - 10);
  EXPECT_LT(labels.frequency.box.left, at.left + 10);
  EXPECT_EQ(labels.frequency.text, "14.100 MHz");
  EXPECT_EQ(labels.now.text, "now 12:30");
  EXPECT_GT(labels.now.box.left, at.X(12.5));
  EXPECT_LT(labels.now.box.top, at.top + 10);
  EXPECT_EQ(labels.bands.front().text, "160 m");
  EXPECT_NEAR(labels.bands[5].baseline - 4, (at.Y(14) + at.Y(14.35)) / 2, 0.01);  // 20 m

  // The frequency near the top and the hour at the left: the hour's label keeps its place and
  // the frequency's goes below its line.
  const PlotPicture crowded = Plot({1000, 600}, 28, 0, 10, 18);
  const PlotLabels moved = LayOutPlotLabels(crowded);
  const PlotLayout top = PlotLayoutOf(crowded);
  EXPECT_LT(moved.now.box.top, top.top + 10);
  EXPECT_EQ(top.topMhz, 30);
  EXPECT_GT(moved.frequency.box.top, top.Y(28));

  // Near the right end the hour's label stands left of its line.
  const PlotLabels late = LayOutPlotLabels(Plot({1000, 600}, 14.1f, 23, 59, 18));
  EXPECT_LT(late.now.box.right, at.X(23 + 59 / 60.0));
}

}  // namespace
}  // namespace wavco
