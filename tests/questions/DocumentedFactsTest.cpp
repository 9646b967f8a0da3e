// The defaults, ranges, band edges and limits that the manual page and the README state,
// against the constants of the questions that they describe: a constant changed alone, or a
// document changed alone, fails with the fact named.

#include "support/DocumentedFacts.h"

#include <gtest/gtest.h>

#include "locations/DataFiles.h"
#include "pictures/MapGrid.h"
#include "pictures/Picture.h"
#include "questions/Bands.h"
#include "questions/JsonOutput.h"
#include "questions/Output.h"
#include "questions/Questions.h"

namespace wavco {
namespace {

using test::DocumentedFact;

// These overloads write a constant as the documents print it, for comparison as text with what a
// pattern captured. A double is rounded to a float first, so it gets a float's shortest digits:
// 0.1 becomes "0.1".
std::string Number(float value) { return ShortestText(value); }
std::string Number(double value) { return ShortestText(static_cast<float>(value)); }
std::string Number(int value) { return std::to_string(value); }

// Each band of the table becomes one fact, whose pattern captures the two edges from that band's
// row of the page. This direction finds a band that the page lacks or gives other edges.
TEST(DocumentedFacts, TheManualPagesBandEdgesAreTheBandsTable) {
  std::vector<DocumentedFact> facts;
  for (const AmateurBand& band : AmateurBands()) {
    const std::string metres = std::to_string(band.metres);
    facts.push_back({"man/wavco.1",
                     "the edges of " + metres + " m",
                     "\\n\\.It " + metres + " m Ta ([0-9.]+) to ([0-9.]+) MHz\\n",
                     {Number(band.lowMhz), Number(band.highMhz)}});
  }
  test::ExpectDocumentedFacts(facts);
  // No band beyond the table's.
  const std::string page = test::CheckoutFile("man/wavco.1");
  // Counting the rows covers the other direction, a row in the page for a band that the table
  // lacks. A match takes the line break before its row and stops ahead of the edges, so the break
  // before the next row is still there to be matched.
  const std::regex row("\\n\\.It [0-9]+ m Ta ");
  EXPECT_EQ(
      std::distance(std::sregex_iterator(page.begin(), page.end(), row), std::sregex_iterator()),
      static_cast<long>(AmateurBands().size()))
      << "man/wavco.1 lists another number of bands than the program has";
}

TEST(DocumentedFacts, DefaultsRangesAndLimitsAreTheConstants) {
  // The default frequency is held as text, so it is compared as written, without a conversion to a
  // number and back.
  const std::string freq(DefaultFrequencyText);
  const auto range = [](SettingRange r) {
    return std::vector<std::string>{Number(r.lowest), Number(r.highest)};
  };
  // This piece of pattern is shared by the manual page and the README and adds two captures, the
  // smallest and the largest cell. Facts that use it therefore list those two values last, after
  // the values captured earlier in the pattern. The \s+ lets the sentence break across lines.
  const std::string cells = "a divisor of 180 from ([0-9.]+) to\\s+([0-9]+)";
  // A fact holds the document, the name to report, a pattern, and the values expected for its
  // captures, in the order of the captures. Rewording a sentence in a document can thus need a
  // change of its pattern here, even where the number stays the same.
  test::ExpectDocumentedFacts({
      // The manual page's options.
      {"man/wavco.1", "the sunspot number's range",
       "Fl -ssn Ar N\\nThe sunspot number, ([0-9]+) to ([0-9]+);", range(SunspotNumberRange)},
      {"man/wavco.1", "the solar flux's range",
       "The 10\\.7 cm solar radio flux, ([0-9]+) to ([0-9]+),", range(SolarFluxRange)},
      {"man/wavco.1", "the frequency's range", "The operating frequency, ([0-9]+) to ([0-9]+) MHz,",
       range(FrequencyRangeMhz)},
      {"man/wavco.1",
       "the default frequency",
       "Fl -freq Ar MHZ\\n[\\s\\S]*?by default ([0-9.]+)\\.\\n\\.It",
       {freq}},
      {"man/wavco.1",
       "the years of a date",
       "from ([0-9]+) to ([0-9]+): the years",
       {Number(FirstYear), Number(LastYear)}},
      {"man/wavco.1",
       "the sides of a picture",
       "each side ([0-9]+) to ([0-9]+)\\.",
       {Number(MinimumPictureSide), Number(MaximumPictureSide)}},
      {"man/wavco.1",
       "the map's cell, its default and range",
       "([0-9.]+) by default: " + cells,
       {Number(DefaultCellDeg), Number(MinimumCellDeg), Number(MaximumCellDeg)}},
      {"man/wavco.1", "the threads' range",
       "threads that compute the grid or the paths, ([0-9]+) to ([0-9]+);", range(JobsRange)},
      {"man/wavco.1",
       "the programmed path files",
       "\\.Ql file1:\\nto\\n\\.Ql file([0-9]+)",
       {Number(static_cast<int>(ProgrammedFileCount))}},
      // The README's tables and text.
      {"README.md", "the classic frequency's range", "\\| frequency \\| MHz, ([0-9]+) to ([0-9]+),",
       range(FrequencyRangeMhz)},
      {"README.md",
       "the flux's and the sunspot number's ranges",
       "\\| ([0-9]+) to ([0-9]+), ([0-9]+) to ([0-9]+); each sets the other",
       {Number(SolarFluxRange.lowest), Number(SolarFluxRange.highest),
        Number(SunspotNumberRange.lowest), Number(SunspotNumberRange.highest)}},
      {"README.md",
       "the default frequency",
       "the frequency \\(`--freq MHZ`\\) to ([0-9.]+)\\.",
       {freq}},
      {"README.md",
       "the plot's default size",
       "chart of one path \\(default size ([0-9x]+)\\)",
       {PictureSizeText(DefaultPlotSize)}},
      {"README.md",
       "the band picture's default size",
       "band table as a picture \\(default size ([0-9x]+)\\)",
       {PictureSizeText(DefaultBandsSize)}},
      {"README.md",
       "the map's default size, cell and cells",
       "\\(default size\\s+([0-9x]+)\\): every cell of a grid \\(`--grid DEG`, default ([0-9.]+) "
       "degree, " +
           cells,
       {PictureSizeText(DefaultMapSize), Number(DefaultCellDeg), Number(MinimumCellDeg),
        Number(MaximumCellDeg)}},
      {"README.md",
       "the dashboard's default frequency",
       "\\| `freq` \\| the frequency in MHz, instead of `band`[^|]*\\| ([0-9.]+)[;|]",
       {freq}},
  });
}

// The JSON schema of the documents holds the same ranges and bands.
TEST(DocumentedFacts, TheSchemasRangesAndBandsAreTheConstants) {
  // The members are reached with at(), which throws when a key is absent, so a renamed definition
  // or property fails the test instead of being passed over.
  const Json schema = Json::parse(test::CheckoutFile("doc/wavco.schema.json"));
  const Json& defs = schema.at("$defs");
  // The limits are compared as doubles, exactly and without a tolerance.
  const auto expectRange = [](const Json& property, double lowest, double highest,
                              const std::string& fact) {
    EXPECT_EQ(property.at("minimum").get<double>(), lowest)
        << "doc/wavco.schema.json: the lowest " << fact;
    EXPECT_EQ(property.at("maximum").get<double>(), highest)
        << "doc/wavco.schema.json: the highest " << fact;
  };
  expectRange(defs.at("settings").at("properties").at("frequency_mhz"), FrequencyRangeMhz.lowest,
              FrequencyRangeMhz.highest, "frequency");
  const Json& map = defs.at("map").at("properties");
  // The cell's limits are rounded to float and widened again before the comparison. A limit that a
  // float cannot hold exactly, such as 0.1, must therefore stand in the schema with the widened
  // float's value, about 0.100000001.
  expectRange(map.at("grid_deg"), static_cast<float>(MinimumCellDeg),
              static_cast<float>(MaximumCellDeg), "map cell");
  // The limits change places here, as the largest cell gives the fewest rows: 2 degrees make 90
  // rows, 1 degree 180. The results are dereferenced unchecked, so both limits must be cells for
  // which GridRows has an answer.
  expectRange(map.at("rows"), *GridRows(MaximumCellDeg), *GridRows(MinimumCellDeg), "map rows");
  // A row spans 360 degrees of longitude against 180 of latitude, hence twice as many columns as
  // rows.
  expectRange(map.at("columns"), 2 * *GridRows(MaximumCellDeg), 2 * *GridRows(MinimumCellDeg),
              "map columns");
  std::vector<int> metres;
  for (const AmateurBand& band : AmateurBands()) metres.push_back(band.metres);
  // The lists are compared as vectors, so the schema must name the same bands in the table's
  // order.
  EXPECT_EQ(defs.at("band_m").at("enum").get<std::vector<int>>(), metres)
      << "doc/wavco.schema.json: the bands";
}

}  // namespace
}  // namespace wavco
