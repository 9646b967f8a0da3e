#include "stations/StationList.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/FatalError.h"
#include "platform/SharedWork.h"
#include "stations/StationParsers.h"

namespace wavco {

namespace {

// The bytes the form is told from.
constexpr std::size_t HeadBytes = 4096;

// The source up to LargestStationListBytes; a further byte fails the read by name.
class BoundedSource : public ByteSource {
 public:
  BoundedSource(ByteSource& source, const std::string& name) : source_(source), name_(name) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    const std::size_t got = source_.Read(buffer, capacity);
    total_ += got;
    if (total_ > LargestStationListBytes) {
      throw FatalError("Cannot read file " + name_ + ": larger than " +
                       std::to_string(LargestStationListBytes) +
                       " bytes, too large for a list "
                       "of stations");
    }
    return got;
  }
  std::size_t SizeHint() const override { return source_.SizeHint(); }

 private:
  ByteSource& source_;
  const std::string& name_;
  std::size_t total_ = 0;
};

// The first bytes of a source, read ahead to tell the form, then handed out again before the
// rest.
class HeadSource : public ByteSource {
 public:
  explicit HeadSource(ByteSource& source) : source_(source) {
    head_.resize(HeadBytes);
    std::size_t filled = 0;
    while (filled < HeadBytes) {
      const std::size_t got = source_.Read(head_.data() + filled, HeadBytes - filled);
      if (got == 0) break;
      filled += got;
    }
    head_.resize(filled);
  }

  std::string_view Head() const { return head_; }

  std::size_t Read(char* buffer, std::size_t capacity) override {
    if (given_ < head_.size()) {
      const std::size_t count = std::min(capacity, head_.size() - given_);
      std::memcpy(buffer, head_.data() + given_, count);
      given_ += count;
      return count;
    }
    return source_.Read(buffer, capacity);
  }
  std::size_t SizeHint() const override { return head_.size() - given_ + source_.SizeHint(); }

 private:
  ByteSource& source_;
  std::string head_;
  std::size_t given_ = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsCsvColumnName(std::string_view name) {
  static constexpr const char* Names[] = {"call", "callsign",   "name",     "label",
                                          "grid", "gridsquare", "locator",  "lat",
                                          "lon",  "latitude",   "longitude"};
  const std::string lower = LowerCase(TrimBlanks(name));
  std::string_view unquoted = lower;
  if (unquoted.size() >= 2 && unquoted.front() == '"' && unquoted.back() == '"') {
    unquoted = TrimBlanks(unquoted.substr(1, unquoted.size() - 2));
  }
  return std::any_of(std::begin(Names), std::end(Names),
                     [&](const char* known) { return unquoted == known; });
}

// The length of the UTF-8 sequence starting at `at` and its code point in `value`, or 0 when
// the bytes there are not one.
std::size_t DecodeUtf8(std::string_view bytes, std::size_t at, char32_t& value) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    value = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    minimum = 0x80;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    minimum = 0x800;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    minimum = 0x10000;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return length;
}

bool IsControl(char32_t value) {
  return value < 0x20 || value == 0x7F || (value >= 0x80 && value < 0xA0);
}

// Every byte of a source (within its bound), in one allocation when the source knows its size.
std::string ReadWhole(ByteSource& source) {
  std::string bytes;
  const std::size_t expected = std::min(source.SizeHint(), LargestStationListBytes) + 1;
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      bytes.resize(std::max(expected, std::min(bytes.size() * 2, LargestStationListBytes + 1)));
    }
    const std::size_t got = source.Read(bytes.data() + filled, bytes.size() - filled);
    if (got == 0) break;
    filled += got;
  }
  bytes.resize(filled);
  return bytes;
}

// Where the piece that begins nearest after `from` begins: just past the next "<EOR>" in any
// case, or the end.
std::size_t PieceStart(std::string_view bytes, std::size_t from) {
  for (std::size_t at = bytes.find('<', from); at != std::string_view::npos;
       at = bytes.find('<', at + 1)) {
    if (bytes.size() - at >= 5 && LowerCase(bytes.substr(at + 1, 4)) == "eor>") return at + 5;
  }
  return bytes.size();
}

// Bytes a piece of a log holds at the least (a shorter log is read in one), and the pieces
// a thread: small pieces keep the threads evenly busy to the end.
constexpr std::size_t LeastPieceBytes = std::size_t{16} << 10;
constexpr std::size_t PiecesPerThread = 16;

// The records of an ADIF log parsed in pieces on `jobs` threads, each piece beginning after an
// <EOR>, a run a piece, each handed to `taker` by the thread that parsed it; false when a piece
// began inside a field (an <EOR> in its data) or the pieces' records together pass the bound,
// and the log must be parsed whole.
bool ParseAdifInPieces(std::string_view bytes, const std::string& name, int jobs,
                       StationRunTaker& taker) {
  std::vector<std::size_t> starts = {0};
  const std::size_t wanted =
      std::min(static_cast<std::size_t>(jobs) * PiecesPerThread, bytes.size() / LeastPieceBytes);
  for (std::size_t piece = 1; piece < wanted; ++piece) {
    const std::size_t start =
        PieceStart(bytes, std::max(starts.back(), piece * bytes.size() / wanted));
    if (start >= bytes.size()) break;
    if (start > starts.back()) starts.push_back(start);
  }
  if (starts.size() < 2) return false;
  starts.push_back(bytes.size());
  const std::size_t pieces = starts.size() - 1;
  const auto bytesOf = [&](std::size_t piece) {
    return bytes.substr(starts[piece], starts[piece + 1] - starts[piece]);
  };

  // The line each piece begins on, so that its records' lines are final as it is parsed.
  std::vector<std::size_t> firstLines(pieces + 1);
  ShareOutBlocks(pieces, jobs, [&](std::size_t piece) {
    const std::string_view text = bytesOf(piece);
    firstLines[piece + 1] = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  });
  firstLines[0] = 1;
  for (std::size_t piece = 1; piece < pieces; ++piece) firstLines[piece] += firstLines[piece - 1];

  taker.Begin(pieces);
  std::atomic<bool> fits{true};
  std::atomic<std::size_t> records{0};
  ShareOutBlocks(pieces, jobs, [&](std::size_t piece) {
    if (!fits) return;
    StationList part;
    MemorySource source(bytes.substr(starts[piece]));
    StationInput input(source, name, part, firstLines[piece]);
    bool whole = false;
    try {
      whole = piece + 1 == pieces ? (ParseAdif(input), true)
                                  : ParseAdifPiece(input, bytesOf(piece).size());
    } catch (const FatalError&) {
      // Too many records: the whole log tells whether it has them.
    }
    if (!whole || (records += part.records.size()) > MostStationRecords) {
      fits = false;
      return;
    }
    taker.Take(piece, part.records);
  });
  return fits;
}

}  // namespace

const char* StationListFormName(StationListForm form) {
  switch (form) {
    case StationListForm::Adif:
      return "ADIF";
    case StationListForm::Csv:
      return "CSV";
    case StationListForm::Plain:
      return "plain lines";
  }
  return "";
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t first = 0;
  std::size_t end = text.size();
  while (first < end && blank(text[first])) ++first;
  while (end > first && blank(text[end - 1])) --end;
  return text.substr(first, end - first);
}

StationListForm DetectStationListForm(std::string_view head) {
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
  const std::size_t first = std::find_if_not(head.begin(), head.end(), IsBlank) - head.begin();
  if (first < head.size() && head[first] == '<') return StationListForm::Adif;
  const std::string lower = LowerCase(head);
  for (const char* tag : {"<eoh>", "<eor>", "<call:"}) {
    if (lower.find(tag) != std::string::npos) return StationListForm::Adif;
  }
  // The first line that is neither blank nor a comment.
  std::size_t start = 0;
  while (start < head.size()) {
    std::size_t end = head.find('\n', start);
    if (end == std::string_view::npos) end = head.size();
    const std::string_view line = TrimBlanks(head.substr(start, end - start));
    start = end + 1;
    std::string_view content = line;
    if (content.ends_with('\r')) content.remove_suffix(1);
    content = TrimBlanks(content);
    if (content.empty() || content.front() == '#') continue;
    if (content.find(',') == std::string_view::npos) return StationListForm::Plain;
    std::size_t field = 0;
    while (field <= content.size()) {
      std::size_t comma = content.find(',', field);
      if (comma == std::string_view::npos) comma = content.size();
      if (IsCsvColumnName(content.substr(field, comma - field))) return StationListForm::Csv;
      field = comma + 1;
    }
    return StationListForm::Plain;
  }
  return StationListForm::Plain;
}

std::string CleanLabel(std::string_view bytes) {
  // Most labels are call signs: printable ASCII already.
  const std::string_view trimmed = TrimBlanks(bytes);
  if (trimmed.size() <= LongestLabel &&
      std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
    return std::string(trimmed);
  }
  // Each character made safe; then the blanks at the ends go and the length is cut.
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t value = 0;
    const std::size_t length = DecodeUtf8(bytes, i, value);
    if (length == 0) {
      characters.emplace_back("\xEF\xBF\xBD");
      ++i;
      continue;
    }
    characters.emplace_back(IsControl(value) ? std::string(" ")
                                             : std::string(bytes.substr(i, length)));
    i += length;
  }
  std::size_t first = 0;
  while (first < characters.size() && characters[first] == " ") ++first;
  std::size_t end = characters.size();
  while (end > first && characters[end - 1] == " ") --end;
  end = std::min(end, first + LongestLabel);
  while (end > first && characters[end - 1] == " ") --end;
  std::string label;
  for (std::size_t i = first; i < end; ++i) label += characters[i];
  return label;
}

bool StationInput::TakeLine(std::string& kept, std::size_t limit) {
  kept.clear();
  bool longer = false;
  // Up to the line end, or the limit and one byte more to tell a longer line.
  stream_.TakeUntil("\n", kept, limit + 1);
  if (kept.size() > limit) {
    longer = true;
    kept.resize(limit);
  }
  if (!stream_.AtEnd()) {
    stream_.Skip();
    ++line_;
  }
  if (!longer && !kept.empty() && kept.back() == '\r') kept.pop_back();
  return longer;
}

void StationInput::SkipUntil(char stop) {
  const char stops[] = {stop, '\n'};
  std::string none;
  for (;;) {
    stream_.TakeUntil(std::string_view(stops, 2), none, 0);
    if (stream_.AtEnd() || stream_.Peek() == stop) return;
    stream_.Skip();
    ++line_;
  }
}

void StationInput::Add(StationRecord record) {
  if (list_.records.size() >= MostStationRecords) {
    Fail("more than " + std::to_string(MostStationRecords) +
         " records, too many for a list "
         "of stations");
  }
  list_.records.push_back(std::move(record));
}

void StationInput::Refuse(std::size_t line, std::string label, std::string problem) {
  StationRecord record;
  record.line = line;
  record.label = std::move(label);
  record.problem = std::move(problem);
  Add(std::move(record));
}

void StationInput::Fail(const std::string& reason) const {
  throw FatalError("Cannot read file " + name_ + ": " + reason);
}

StationListForm ReadStationRuns(ByteSource& source, const std::string& name, int jobs,
                                StationRunTaker& taker) {
  BoundedSource bounded(source, name);
  HeadSource head(bounded);
  StationList list;
  list.form = DetectStationListForm(head.Head());
  if (list.form == StationListForm::Adif && jobs > 1) {
    const std::string bytes = ReadWhole(head);
    if (ParseAdifInPieces(bytes, name, jobs, taker)) return list.form;
    MemorySource whole(bytes);
    StationInput input(whole, name, list);
    ParseAdif(input);
  } else {
    StationInput input(head, name, list);
    switch (list.form) {
      case StationListForm::Adif:
        ParseAdif(input);
        break;
      case StationListForm::Csv:
        ParseCsv(input);
        break;
      case StationListForm::Plain:
        ParsePlainLines(input);
        break;
    }
  }
  taker.Begin(1);
  taker.Take(0, list.records);
  return list.form;
}

StationList ReadStationList(ByteSource& source, const std::string& name, int jobs) {
  // The runs kept as they come, then put together.
  class Keeper : public StationRunTaker {
   public:
    void Begin(std::size_t runs) override {
      runs_.clear();
      runs_.resize(runs);
    }
    void Take(std::size_t run, std::vector<StationRecord>& records) override {
      runs_[run] = std::move(records);
    }
    std::vector<StationRecord> Records() {
      if (runs_.size() == 1) return std::move(runs_.front());
      std::size_t count = 0;
      for (const std::vector<StationRecord>& run : runs_) count += run.size();
      std::vector<StationRecord> records;
      records.reserve(count);
      for (std::vector<StationRecord>& run : runs_) {
        records.insert(records.end(), std::make_move_iterator(run.begin()),
                       std::make_move_iterator(run.end()));
      }
      return records;
    }

   private:
    std::vector<std::vector<StationRecord>> runs_;
  };
  Keeper keeper;
  StationList list;
  list.form = ReadStationRuns(source, name, jobs, keeper);
  list.records = keeper.Records();
  return list;
}

}  // namespace wavco
