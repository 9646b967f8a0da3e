#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <thread>

#include "pictures/MapPicture.h"
#include "platform/FileCalls.h"
#include "platform/FileStore.h"
#include "support/DecodedPng.h"
#include "support/WavcoRun.h"
#include "support/WorkingDirectory.h"

namespace wavco {
namespace {

using test::CsvRecords;
using test::FirstLine;
using test::RunWithShippedData;

// Every cell of the map's CSV is the path that `wavco openings` computes to the cell's centre,
// written as the CSV gives it: the same LUF, MUF and verdict, digit for digit (the shortest
// digits of a float name it exactly). Cells at the poles' rows, on both edges, on the equator,
// at home's and the antipode's, for two settings.
TEST(MapCommand, CellsAreTheOpeningsOfTheSamePaths) {
  struct Case {
    std::vector<std::string> settings;
    const char* grid;
  };
  const Case cases[] = {
      {{"--date", "2026-12-22", "--time", "12:00"}, "1"},
      {{"--from", "-33.9,151.2", "--date", "2027-06-01", "--time", "03:30", "--freq", "7.1",
        "--ssn", "150"},
       "5"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> map = {"map", "--format", "csv", "--grid", c.grid};
    map.insert(map.end(), c.settings.begin(), c.settings.end());
    const auto run = RunWithShippedData(map);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto cells = CsvRecords(run.out);
    ASSERT_EQ(cells[0], (std::vector<std::string>{"latitude_deg", "longitude_deg", "luf_mhz",
                                                  "muf_mhz", "open"}));
    const std::size_t count = cells.size() - 1;
    const std::size_t columns = c.grid == std::string("1") ? 360 : 72;
    ASSERT_EQ(count, columns * columns / 2);
    std::vector<std::size_t> samples = {
        1, columns, count / 2, count / 2 + 1, count - columns + 1, count};
    for (std::size_t step = 1; step < count; step += count / 7) samples.push_back(step);
    for (const std::size_t i : samples) {
      const auto& cell = cells[i];
      std::vector<std::string> openings = {"openings", cell[0] + "," + cell[1], "--format", "csv"};
      openings.insert(openings.end(), c.settings.begin(), c.settings.end());
      const auto path = RunWithShippedData(openings);
      ASSERT_EQ(path.status, 0) << path.err;
      const auto rows = CsvRecords(path.out);
      ASSERT_EQ(rows.size(), 2u);
      std::map<std::string, std::string> field;
      for (std::size_t k = 0; k < rows[0].size(); ++k) field[rows[0][k]] = rows[1][k];
      EXPECT_EQ(field["latitude_deg"], cell[0]);
      EXPECT_EQ(field["longitude_deg"], cell[1]);
      EXPECT_EQ(field["luf_mhz"], cell[2]) << cell[0] << "," << cell[1];
      EXPECT_EQ(field["muf_mhz"], cell[3]) << cell[0] << "," << cell[1];
      EXPECT_EQ(field["open"], cell[4]) << cell[0] << "," << cell[1];
    }
  }
}

// (An SVG's element names count the surfaces a process has made, so two SVGs of one process
// differ there; the end-to-end test compares them across processes.)
TEST(MapCommand, SameBytesWhateverTheNumberOfJobs) {
  for (const char* format : {"png", "csv", "json"}) {
    const std::vector<std::string> map = {"map",    "-o", "-",      "--format", format,
                                          "--grid", "2",  "--time", "18:45"};
    std::vector<std::string> one = map;
    one.insert(one.end(), {"--jobs", "1"});
    std::vector<std::string> eight = map;
    eight.insert(eight.end(), {"--jobs", "8"});
    const auto single = RunWithShippedData(one);
    const auto parallel = RunWithShippedData(eight);
    ASSERT_EQ(single.status, 0) << single.err;
    ASSERT_EQ(parallel.status, 0) << parallel.err;
    EXPECT_GT(single.out.size(), 1000u) << format;
    EXPECT_TRUE(single.out == parallel.out) << format;
  }
}

// The numbers of every cell are the grid's whatever the picture's projection, theme or path.
TEST(MapCommand, NumbersAreTheSameInEitherProjection) {
  for (const char* format : {"csv", "json"}) {
    const std::vector<std::string> map = {"map", "--format", format, "--grid",
                                          "5",   "--time",   "18:45"};
    std::vector<std::string> azimuthal = map;
    azimuthal.insert(azimuthal.end(),
                     {"--projection", "azimuthal", "--theme", "dark", "--to", "LONDON"});
    const auto plain = RunWithShippedData(map);
    const auto centred = RunWithShippedData(azimuthal);
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(centred.status, 0) << centred.err;
    EXPECT_GT(plain.out.size(), 1000u) << format;
    EXPECT_TRUE(plain.out == centred.out) << format;
  }
}

// The home marker where home is, from the configuration or --from, at the size asked.
TEST(MapCommand, PictureHasTheSizeAskedAndHomeMarked) {
  struct Case {
    std::vector<std::string> arguments;
    GeoPoint home;
    PictureSize size;
  };
  const Case cases[] = {
      {{}, {29.375, -98.5}, {1200, 720}},  // the shipped configuration's San Antonio
      {{"--from", "64.1,-21.9", "--size", "900x500"}, {64.1, -21.9}, {900, 500}},
      {{"--from", "QF56", "--size", "2000x700", "--grid", "3"}, {-33.5, 151}, {2000, 700}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"map", "-o", "-"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const auto run = RunWithShippedData(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const test::DecodedPng image(run.out);
    ASSERT_TRUE(image.Valid());
    EXPECT_EQ(image.Width(), c.size.width);
    EXPECT_EQ(image.Height(), c.size.height);
    MapPicture map;
    map.size = c.size;
    const MapView view = MapViewOf(map);
    EXPECT_EQ(image.At(view.X(c.home.longitudeDeg), view.Y(c.home.latitudeDeg)), HomeMarkerColour);
  }
}

TEST(MapCommand, FileIsWrittenWholeAndAlone) {
  const WorkingDirectory directory;
  directory.Write("map.svg", "old");
  for (const char* name : {"map.png", "map.svg", "grid.json"}) {
    std::vector<std::string> arguments = {"map", "-o", name, "--grid", "10"};
    if (std::string(name) == "grid.json") arguments.insert(arguments.end(), {"--format", "json"});
    const auto run = RunWithShippedData(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"grid.json", "map.png", "map.svg"}));
  EXPECT_EQ(directory.Read("map.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(directory.Read("map.svg").substr(0, 5), "<?xml");
  EXPECT_EQ(directory.Read("grid.json").substr(0, 1), "{");
}

// A pipe named by -o is written into, not replaced by a file (which for /dev/null would put a
// file in place of the device). The reader waits at most ten seconds for the bytes.
TEST(MapCommand, PipeIsWrittenIntoNotReplaced) {
  const WorkingDirectory directory;
  const std::string fifo = (directory.Path() / "pipe.png").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] {
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return;
    pollfd waiting{fd, POLLIN, 0};
    char buffer[65536];
    while (::poll(&waiting, 1, 10000) > 0) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got > 0) {
        received.append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EAGAIN) {
        break;
      }
    }
    ::close(fd);
  });
  const auto run = RunWithShippedData({"map", "-o", fifo, "--grid", "10"});
  reader.join();
  EXPECT_EQ(run.status, 0) << run.err;
  struct stat info {};
  ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  const test::DecodedPng image(received);
  EXPECT_TRUE(image.Valid());
}

// Mistakes in the arguments are usage errors (2) and a file that cannot be written is exit 1
// with the system's reason; neither writes anything to standard output.
TEST(MapCommand, BadArgumentsAndUnwritableFiles) {
  const WorkingDirectory directory;
  directory.Write("file", "");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* firstLine;
  };
  const Case cases[] = {
      {{"map"}, 2, "wavco: map needs -o FILE.png or FILE.svg (or --format csv or json)"},
      {{"map", "-o", "map.jpg"},
       2,
       "wavco: -o: \"map.jpg\" names no .png or .svg file (or give --format png or svg)"},
      {{"map", "-o", "map.png", "--format", "svg"},
       2,
       "wavco: --format svg does not match the png file map.png"},
      {{"map", "-o", "map.png", "--format", "text2"},
       2,
       "wavco: --format: \"text2\" is not png or svg for a picture"},
      {{"map", "-o", "map.png", "--grid", "0.7"},
       2,
       "wavco: --grid: 0.7 does not divide 180 degrees into whole rows of 0.1 to 30 degrees "
       "(0.5, 1, 2, 5 ...)"},
      {{"map", "-o", "map.png", "--grid", "60"},
       2,
       "wavco: --grid: 60 does not divide 180 degrees into whole rows of 0.1 to 30 degrees "
       "(0.5, 1, 2, 5 ...)"},
      {{"map", "-o", "map.png", "--size", "99x100"},
       2,
       "wavco: --size: \"99x100\" is not WIDTHxHEIGHT in pixels, each 100 to 8000"},
      {{"map", "-o", "map.png", "--from", "91,0"},
       2,
       "wavco: bad place \"91,0\": the latitude 91 is outside -90 to 90"},
      {{"map", "-o", "no-such-folder/map.png", "--grid", "10"},
       1,
       "wavco: Cannot write file no-such-folder/map.png: No such file or directory"},
      {{"map", "-o", "file/map.png", "--grid", "10"},
       1,
       "wavco: Cannot write file file/map.png: Not a directory"},
      {{"map", "--format", "csv", "-o", "no-such-folder/grid.csv", "--grid", "10"},
       1,
       "wavco: Cannot write file no-such-folder/grid.csv: No such file or directory"},
  };
  for (const Case& c : cases) {
    const auto run = RunWithShippedData(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.firstLine;
    EXPECT_EQ(FirstLine(run.err), c.firstLine);
    EXPECT_EQ(run.out, "") << c.firstLine;
  }
  EXPECT_FALSE(std::filesystem::exists(directory.Path() / "map.png"));
}

// -o is refused where it would replace a file the command reads, by whatever name, or a file
// marked read-only; through a link it replaces the file the link leads to and keeps the link.
// Nothing else in the folder changes.
TEST(MapCommand, OutputsOntoInputsReadOnlyFilesAndLinks) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string firstLine;
  };
  const Case cases[] = {
      {{"map", "--format", "csv", "-o", "WAVCOPRE.CFG"},
       2,
       "wavco: -o: WAVCOPRE.CFG would replace ./WAVCOPRE.CFG, which the command reads; give "
       "another file"},
      {{"map", "-o", "to-table.png"},
       2,
       "wavco: -o: to-table.png would replace ./SUNSPOT.DAT, which the command reads; give "
       "another file"},
      {{"plot", "LONDON", "--format", "png", "-o", "../" + std::string("here/CTYFL200.DAT")},
       2,
       "wavco: -o: ../here/CTYFL200.DAT would replace ./CTYFL200.DAT, which the command reads; "
       "give another file"},
      {{"map", "-o", "kept.png"},
       1,
       "wavco: Cannot write file kept.png: read-only (no write "
       "permission)"},
      {{"map", "-o", "linked.png"}, 0, ""},
  };
  for (const Case& c : cases) {
    const WorkingDirectory directory;
    directory.CopyShippedData();
    const std::filesystem::path here = directory.Path().parent_path() / "here";
    std::filesystem::create_directory_symlink(directory.Path(), here);
    std::filesystem::create_symlink("SUNSPOT.DAT", directory.Path() / "to-table.png");
    directory.Write("kept.png", "old");
    std::filesystem::permissions(directory.Path() / "kept.png",
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    std::filesystem::create_directory(directory.Path() / "pictures");
    directory.Write("pictures/real.png", "old");
    std::filesystem::create_symlink("pictures/real.png", directory.Path() / "linked.png");
    const auto names = [&] {
      std::vector<std::string> found;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(directory.Path())) {
        found.push_back(entry.path().lexically_relative(directory.Path()).string() +
                        (entry.is_symlink() ? " link" : ""));
      }
      std::sort(found.begin(), found.end());
      return found;
    };
    const std::vector<std::string> before = names();

    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--data", ".", "--grid", "10", "--date", "2026-12-22"});
    if (arguments[0] == "plot") arguments.erase(arguments.end() - 4, arguments.end() - 2);
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunWavco(arguments, {out, err, {{2026, 12, 22}, {12, 0}}});
    std::filesystem::remove(here);
    EXPECT_EQ(status, c.status) << c.firstLine << err.str();
    EXPECT_EQ(FirstLine(err.str()), c.firstLine);
    EXPECT_EQ(names(), before) << c.firstLine;
    for (const char* name : {"WAVCOPRE.CFG", "SUNSPOT.DAT", "CTYFL200.DAT"}) {
      EXPECT_EQ(directory.Read(name),
                ReadFileBytes(std::string(WAVCO_SHIPPED_DATA_DIR) + "/" + name))
          << c.firstLine;
    }
    EXPECT_EQ(directory.Read("kept.png"), "old");
    EXPECT_EQ(directory.Read("pictures/real.png").substr(0, 4), c.status == 0 ? "\x89PNG" : "old");
  }
}

// A stream that takes `room` bytes and then fails, as a full disk or a closed pipe does.
class FullStream : public std::streambuf {
 public:
  explicit FullStream(std::size_t room) : room_(room) {}

 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override {
    const auto taken = std::min<std::streamsize>(count, static_cast<std::streamsize>(room_));
    room_ -= static_cast<std::size_t>(taken);
    return taken;
  }
  int_type overflow(int_type c) override {
    if (room_ == 0) return traits_type::eof();
    --room_;
    return traits_type::not_eof(c);
  }

 private:
  std::size_t room_;
};

// The grid's numbers are written as they are made, and a write that fails anywhere in them
// (a full disk) is exit 1 with the old file kept whole and nothing beside it, or, to
// standard output, exit 1 with the report.
TEST(MapCommand, AFailedWriteOfTheNumbersIsExit1AndKeepsTheOldFile) {
  static std::size_t room = 0;
  const WorkingDirectory directory;
  for (const char* format : {"csv", "json"}) {
    for (const std::size_t bytes : {0u, 5000u, 300000u}) {
      const std::string where = std::string(format) + " after " + std::to_string(bytes);
      directory.Write("grid.out", "old");
      room = bytes;
      FileCalls full = SystemFileCalls();
      full.writeBytes = [](int fd, const void* data, std::size_t count) -> ssize_t {
        if (room == 0) {
          errno = ENOSPC;
          return -1;
        }
        const std::size_t taken = std::min(count, room);
        room -= taken;
        return ::write(fd, data, taken);
      };
      test::WavcoRun run;
      {
        const ScopedFileCalls failing(full);
        run = RunWithShippedData({"map", "--format", format, "-o", "grid.out", "--grid", "1"});
      }
      EXPECT_EQ(run.status, 1) << where;
      EXPECT_EQ(run.err, "wavco: Cannot write file grid.out: No space left on device\n") << where;
      EXPECT_EQ(directory.Read("grid.out"), "old") << where;
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()),
                              std::filesystem::directory_iterator()),
                1)
          << where;

      FullStream stream(bytes);
      std::ostream out(&stream);
      std::ostringstream err;
      const int status =
          RunWavco({"map", "--format", format, "--grid", "1", "--data", WAVCO_SHIPPED_DATA_DIR},
                   {out, err, {{2026, 12, 22}, {12, 0}}});
      EXPECT_EQ(status, 1) << where;
      EXPECT_EQ(err.str(), "wavco: the output could not be written\n") << where;
    }
  }
}

}  // namespace
}  // namespace wavco
