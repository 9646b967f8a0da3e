#include "questions/MapNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "platform/FatalError.h"
#include "platform/OutputFile.h"
#include "questions/JsonOutput.h"
#include "questions/Output.h"
#include "questions/PictureOutput.h"

namespace wavco {

namespace {

// Rows of a band for each job: enough that the threads share the band's rows out evenly.
constexpr int BandRowsPerJob = 16;

std::string JsonNumberText(float value) {
  return std::isfinite(value) ? ShortestText(value) : std::string("null");
}

}  // namespace

MapNumbersSource::MapNumbersSource(const Prediction& prediction, const Place& from, int rows,
                                   int jobs, GridProgress progress)
    : grid_(prediction.settings, from.location, rows, jobs),
      json_(prediction.format == OutputFormat::JsonDocument),
      progress_(std::move(progress)),
      bandRows_(std::clamp(jobs * BandRowsPerJob, 1, std::max(rows, 1))) {
  if (!json_) {
    std::ostringstream header;
    WriteCsvRow(header, {"latitude_deg", "longitude_deg", "luf_mhz", "muf_mhz", "open"});
    text_ = std::move(header).str();
    return;
  }
  // The document is written by the JSON library up to its cells, which follow one a line as
  // they are made, with the same shortest digits as the library's (JsonNumber).
  Json document = {{"schema_version", 1}, {"command", "map"}};
  document["from"] = PlaceJson(from);
  document["settings"] = SettingsJson(prediction);
  document["grid_deg"] = 180.0 / rows;
  document["rows"] = rows;
  document["columns"] = grid_.Columns();
  document["cells"] = Json::array();
  std::ostringstream head;
  WriteJson(head, document);
  const std::string text = std::move(head).str();
  const std::size_t cells = text.rfind("[]");
  text_ = text.substr(0, cells) + "[\n";
  tail_ = "  ]" + text.substr(cells + 2);
}

std::size_t MapNumbersSource::Read(char* buffer, std::size_t capacity) {
  while (given_ == text_.size()) {
    if (!NextPiece()) return 0;
  }
  const std::size_t count = std::min(capacity, text_.size() - given_);
  std::memcpy(buffer, text_.data() + given_, count);
  given_ += count;
  return count;
}

bool MapNumbersSource::NextPiece() {
  text_.clear();
  given_ = 0;
  if (row_ == grid_.Rows()) {
    if (ended_) return false;
    ended_ = true;
    text_ = tail_;
    return true;
  }
  if (row_ == bandEnd_) {
    const int count = std::min(bandRows_, grid_.Rows() - row_);
    band_.resize(static_cast<std::size_t>(count) * grid_.Columns());
    grid_.Compute(row_, count, band_.data(), progress_);
    bandStart_ = row_;
    bandEnd_ = row_ + count;
  }
  AppendRow(&band_[static_cast<std::size_t>(row_ - bandStart_) * grid_.Columns()]);
  ++row_;
  return true;
}

void MapNumbersSource::AppendRow(const MapCell* cells) {
  const int columns = grid_.Columns();
  if (!json_) {
    std::ostringstream rows;
    for (int column = 0; column < columns; ++column) {
      const MapCell& cell = cells[column];
      WriteCsvRow(rows, {ShortestText(cell.latitudeDeg), ShortestText(cell.longitudeDeg),
                         ShortestText(cell.lufMhz), ShortestText(cell.mufMhz),
                         cell.open ? "true" : "false"});
    }
    if (!rows) throw FatalError("the grid's numbers could not be made (not enough memory)");
    text_ = std::move(rows).str();
    return;
  }
  const bool lastRow = row_ + 1 == grid_.Rows();
  for (int column = 0; column < columns; ++column) {
    const MapCell& cell = cells[column];
    text_ += "    {\"latitude_deg\": " + JsonNumberText(cell.latitudeDeg) +
             ", \"longitude_deg\": " + JsonNumberText(cell.longitudeDeg) +
             ", \"luf_mhz\": " + JsonNumberText(cell.lufMhz) +
             ", \"muf_mhz\": " + JsonNumberText(cell.mufMhz) +
             ", \"open\": " + (cell.open ? "true" : "false") +
             (lastRow && column + 1 == columns ? "}\n" : "},\n");
  }
}

void WriteMapNumbers(const std::string& output, MapNumbersSource& numbers, std::ostream& out) {
  if (output != StandardOutputName) {
    WriteOutputFile(output, "", &numbers);
    return;
  }
  std::vector<char> buffer(65536);
  while (const std::size_t got = numbers.Read(buffer.data(), buffer.size())) {
    out.write(buffer.data(), static_cast<std::streamsize>(got));
    if (!out) throw FatalError("the output could not be written");
  }
  out.flush();
  if (!out) throw FatalError("the output could not be written");
}

}  // namespace wavco
