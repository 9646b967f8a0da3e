/*
 * Makes the numbers of a map's grid as CSV or JSON, piece by piece, so that the whole text is
 * never held at once. The constructor puts the opening text in `text_`; Read then hands out that
 * text, the pieces that `texts_` makes through PieceText, and last the closing `tail_`.
 * WriteMapNumbers pulls from Read itself for standard output and otherwise passes the source on to
 * WriteOutputFile. The JSON is whole only if the pieces are taken in index order, because the last
 * index alone leaves out the comma.
 */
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

// Pieces a thread makes ahead of the reading: enough that none waits for the reader while it
// is held up (on a busy machine, for a whole time slice), few enough that the text made ahead
// stays small (a piece of JSON is about 10 kB).
constexpr std::size_t PiecesAheadPerJob = 16;

// The cells bypass the library, so values that are not finite must be turned into null here, as it
// would do.
std::string JsonNumberText(float value) {
  return std::isfinite(value) ? ShortestText(value) : std::string("null");
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here. The
// function given to `texts_` reads `grid_`, `json_` and `pieces_`, so these must be declared
// before it.
MapNumbersSource::MapNumbersSource(const Prediction& prediction, const Place& from, int rows,
                                   int jobs, GridProgress progress)
    : grid_(prediction.settings, from.location, rows),
      json_(prediction.format == OutputFormat::JsonDocument),
      pieces_(PieceCount(grid_.Rows(), grid_.Columns())),
      progress_(std::move(progress)),
      reported_(std::chrono::steady_clock::now()),
      texts_(pieces_, jobs, PiecesAheadPerJob * static_cast<std::size_t>(std::max(jobs, 1)),
             [this](std::size_t index) { return PieceText(index); }) {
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
  // The cells were added last, so the last "[]" is theirs even if a place name holds one. The text
  // is cut there: the head ends in "[" and a line end, and the tail starts with the closing
  // bracket.
  const std::size_t cells = text.rfind("[]");
  text_ = text.substr(0, cells) + "[\n";
  tail_ = "  ]" + text.substr(cells + 2);
}

std::size_t MapNumbersSource::Read(char* buffer, std::size_t capacity) {
  // This loops because a new text may be empty: CSV has no tail, so its end takes one more round
  // before 0 is returned.
  while (given_ == text_.size()) {
    given_ = 0;
    text_.clear();
    if (texts_.Next(text_, [this] { Report(true); })) {
      Report(false);
    } else if (!ended_) {
      ended_ = true;
      text_ = tail_;
    } else {
      return 0;
    }
  }
  // A text longer than the buffer is given in parts: 100000 characters into 65536 bytes go as
  // 65536 and then 34464. A capacity of 0 would return 0, which reads as the end.
  const std::size_t count = std::min(capacity, text_.size() - given_);
  std::memcpy(buffer, text_.data() + given_, count);
  given_ += count;
  return count;
}

// Reports are held to one in 100 ms, except those made through the callback handed to Next.
void MapNumbersSource::Report(bool waited) {
  if (!progress_) return;
  const auto now = std::chrono::steady_clock::now();
  if (!waited && now - reported_ < std::chrono::milliseconds(100)) return;
  reported_ = now;
  // Multiplying first keeps the fraction: 3 of 8 pieces with 90 rows gives 270 / 8 = 33 rows,
  // where 3 / 8 would give 0.
  progress_(static_cast<int>(texts_.Taken() * grid_.Rows() / std::max<std::size_t>(pieces_, 1)),
            grid_.Rows());
}

std::string MapNumbersSource::PieceText(std::size_t index) const {
  const GridPiece piece = PieceOf(grid_.Columns(), index);
  std::vector<MapCell> cells(static_cast<std::size_t>(piece.count));
  grid_.ComputeCells(piece.row, piece.firstColumn, piece.count, cells.data());
  if (!json_) {
    std::ostringstream rows;
    for (const MapCell& cell : cells) {
      WriteCsvRow(rows, {ShortestText(cell.latitudeDeg), ShortestText(cell.longitudeDeg),
                         ShortestText(cell.lufMhz), ShortestText(cell.mufMhz),
                         cell.open ? "true" : "false"});
    }
    // A stream can note a failure without throwing, so it is checked before a shortened piece is
    // passed on.
    if (!rows) throw FatalError("the grid's numbers could not be made (not enough memory)");
    return std::move(rows).str();
  }
  const bool lastPiece = index + 1 == pieces_;
  std::string text;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const MapCell& cell = cells[i];
    text += "    {\"latitude_deg\": " + JsonNumberText(cell.latitudeDeg) +
            ", \"longitude_deg\": " + JsonNumberText(cell.longitudeDeg) +
            ", \"luf_mhz\": " + JsonNumberText(cell.lufMhz) +
            ", \"muf_mhz\": " + JsonNumberText(cell.mufMhz) +
            ", \"open\": " + (cell.open ? "true" : "false") +
            (lastPiece && i + 1 == cells.size() ? "}\n" : "},\n");
  }
  return text;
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
  // Buffered text may fail to go out only when flushed, so the stream is tested once more
  // afterwards.
  out.flush();
  if (!out) throw FatalError("the output could not be written");
}

}  // namespace wavco
