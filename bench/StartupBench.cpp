// Whole-process start-up of wavcopre: the time from fork to the first main menu on an 80x25
// pseudo-terminal, and the peak memory of the process, over repeated runs in a directory holding
// the shipped data files.
//
// Usage: startup_bench PATH-TO-wavcopre PATH-TO-data [RUNS]

#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Run {
  double menuMs = 0;   // fork to the menu's last line on the terminal
  double totalMs = 0;  // fork to the end of the process after Q
  long peakKb = 0;     // maximum resident set size
};

// Reads the terminal until the text has appeared (or the terminal closes).
bool ReadUntil(int master, const std::string& text, std::string& seen) {
  char buffer[4096];
  while (seen.find(text) == std::string::npos) {
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

Run RunOnce(const std::string& program, const std::filesystem::path& directory) {
  using Clock = std::chrono::steady_clock;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const auto start = Clock::now();
  const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
  if (child == 0) {
    if (::chdir(directory.c_str()) != 0) _exit(126);
    ::setenv("TERM", "xterm-256color", 1);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string seen;
  Run run;
  if (!ReadUntil(master, "SELECTION: <C/D/F/H/M/O/P/Q/R/S/T/V>", seen)) {
    std::fprintf(stderr, "the menu did not appear; the terminal showed:\n%s\n", seen.c_str());
    std::exit(1);
  }
  run.menuMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (::write(master, "Q", 1) != 1) std::exit(1);
  char buffer[4096];
  while (::read(master, buffer, sizeof buffer) > 0) {
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  run.totalMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.peakKb = usage.ru_maxrss;
  ::close(master);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "wavcopre ended with status %d\n", status);
    std::exit(1);
  }
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PATH-TO-wavcopre PATH-TO-data [RUNS]\n", argv[0]);
    return 2;
  }
  const std::string program = std::filesystem::absolute(argv[1]).string();
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 50;

  std::string pattern = (std::filesystem::temp_directory_path() / "wavco-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  const std::filesystem::path directory = pattern;
  for (const auto& entry : std::filesystem::directory_iterator(argv[2])) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".DAT" || name == "WAVCOPRE.CFG") {
      std::filesystem::copy_file(entry.path(), directory / name);
    }
  }

  for (int i = 0; i < 3; ++i) RunOnce(program, directory);  // warm the caches
  std::vector<double> menuMs, totalMs;
  long peakKb = 0;
  for (int i = 0; i < runs; ++i) {
    const Run run = RunOnce(program, directory);
    menuMs.push_back(run.menuMs);
    totalMs.push_back(run.totalMs);
    peakKb = std::max(peakKb, run.peakKb);
  }
  std::filesystem::remove_all(directory);

  std::printf("runs: %d\n", runs);
  std::printf("start-up to first menu: median %.2f ms (min %.2f, max %.2f)\n", Median(menuMs),
              *std::min_element(menuMs.begin(), menuMs.end()),
              *std::max_element(menuMs.begin(), menuMs.end()));
  std::printf("whole run to quit:      median %.2f ms\n", Median(totalMs));
  std::printf("peak resident memory:   %.1f MB\n", static_cast<double>(peakKb) / 1024.0);
  return 0;
}
