// wavco serve: the predictions over HTTP, with the dashboard, until SIGTERM or SIGINT.

#include <signal.h>
#include <sys/resource.h>

#include <ctime>
#include <iostream>
#include <sstream>
#include <thread>

#include "cli/Commands.h"
#include "cli/DataFolder.h"
#include "cli/Questions.h"
#include "cli/UsageError.h"
#include "pictures/Picture.h"
#include "serve/HttpServer.h"
#include "serve/ListenAddress.h"
#include "serve/ServeHooks.h"

namespace wavco {

namespace {

struct ServeOptions {
  std::string listen = "127.0.0.1:8073";
  std::string data;
  std::string threads;  // "" for one a core
  std::string log = "-";
};

int ThreadCount(const std::string& text) {
  if (text.empty()) return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(text) < 1 || std::stoi(text) > 256) {
    throw UsageError("--threads: \"" + text + "\" is not a number of threads 1 to 256");
  }
  return std::stoi(text);
}

// The file descriptors the connections need: as many as the system lets the process have.
void RaiseOpenFileLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

class Host : public ServeHost {
 public:
  Host(LiveFiles& files, std::function<void(const std::string&)> log)
      : files_(files), log_(std::move(log)) {}
  std::string BandsDocument(const UtcMoment& moment, const std::string& to) override {
    BandsQuestion question;
    if (!to.empty()) question.places = {to};
    question.common.data = files_.Directory();
    question.common.format = "json";
    question.common.date = DateText(moment.date);
    question.common.time = TimeText(moment.time);
    std::ostream discard(nullptr);
    std::ostringstream out;
    AnswerBands(question, files_.Context(discard), out);
    return std::move(out).str();
  }
  std::shared_ptr<const LoadedFiles> Files() override { return files_.Current(); }
  void Log(const std::string& line) override { log_(line); }

 private:
  LiveFiles& files_;
  std::function<void(const std::string&)> log_;
};

int RunServe(const ServeOptions& options, const std::vector<ServeExtension>& extensions,
             const CommandStreams& streams) {
  const int threads = ThreadCount(options.threads);
  std::vector<std::unique_ptr<BesideServer>> companions;
  for (const ServeExtension& extension : extensions) {
    if (!extension.create) continue;
    if (std::unique_ptr<BesideServer> companion = extension.create()) {
      companions.push_back(std::move(companion));
    }
  }
  const bool listening = options.listen != "none";
  ListeningSocket socket;
  if (listening) socket = OpenListeningSocket(options.listen);
  ServeLog log(options.log);

  // SIGTERM and SIGINT are taken by this thread alone: every thread started from here on
  // inherits them blocked.
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGTERM);
  sigaddset(&stopping, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  RaiseOpenFileLimit();

  LiveFiles files(FindDataFolder(options.data),
                  [&log](const std::string& line) { log.Line(line); });
  const std::unique_ptr<ServeHost> host =
      MakeServeHost(files, [&log](const std::string& line) { log.Line(line); });
  std::unique_ptr<HttpServer> server;
  if (listening) {
    server = std::make_unique<HttpServer>(files, log, threads);
    server->Start(socket.fd);
    if (!socket.loopback) {
      streams.err << "wavco serve: listening on " << socket.shown
                  << ": other computers can reach this server\n"
                  << std::flush;
    }
  }
  for (const auto& companion : companions) companion->Start(*host);
  if (const std::optional<std::string> problem = PicturesUnavailable()) {
    streams.err << "wavco serve: " << *problem
                << "; the pictures are refused until it is installed and the server started again\n"
                << std::flush;
  }
  if (listening) {
    streams.out << "wavco serve: the dashboard is at " << socket.url << '\n' << std::flush;
  } else {
    streams.out << "wavco serve: no HTTP listener; running until SIGTERM or SIGINT\n" << std::flush;
  }

  int signal = 0;
  while (signal <= 0) {
    siginfo_t info{};
    const timespec wait{1, 0};
    signal = sigtimedwait(&stopping, &info, &wait);
  }
  log.Line("wavco serve: stopping on " + std::string(signal == SIGINT ? "SIGINT" : "SIGTERM"));
  for (const auto& companion : companions) companion->Stop();
  if (server) server->Stop(std::chrono::milliseconds(700));
  return 0;
}

}  // namespace

std::unique_ptr<ServeHost> MakeServeHost(LiveFiles& files,
                                         std::function<void(const std::string&)> log) {
  return std::make_unique<Host>(files, std::move(log));
}

void AddServeCommand(CommandRegistry& registry, std::vector<ServeExtension> extensions) {
  auto options = std::make_shared<ServeOptions>();
  auto parts = std::make_shared<std::vector<ServeExtension>>(std::move(extensions));
  CLI::App* command = registry.AddCommand("serve", "The predictions over HTTP, with a dashboard");
  command
      ->add_option("--listen", options->listen, "ADDRESS:PORT, or none (default: 127.0.0.1:8073)")
      ->type_name("ADDR");
  command->add_option("--data", options->data, DataOptionHelp)->type_name("DIR");
  command->add_option("--threads", options->threads, "HTTP threads (default: one a core)")
      ->type_name("N");
  command->add_option("--log", options->log, "The request log, a file or - (default: -)")
      ->type_name("FILE");
  for (const ServeExtension& part : *parts) {
    if (part.addOptions) part.addOptions(*command);
  }
  registry.SetRun(command, [options, parts, &registry] {
    return RunServe(*options, *parts, registry.Streams());
  });
}

}  // namespace wavco
