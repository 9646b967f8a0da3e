// wavco serve: the predictions over HTTP, with the dashboard, until SIGTERM or SIGINT; SIGHUP
// reads the files again.

#include <signal.h>
#include <sys/resource.h>

#include <ctime>
#include <iostream>
#include <sstream>
#include <thread>

#include "pictures/Picture.h"
#include "questions/DataFolder.h"
#include "questions/Questions.h"
#include "questions/UsageError.h"
#include "serve/HttpServer.h"
#include "serve/ListenAddress.h"
#include "serve/ServeHooks.h"
#include "serve/ServedRig.h"

namespace wavco {

namespace {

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
  Host(LiveFiles& files, const ServedRig* rig, std::function<void(const std::string&)> log)
      : files_(files), rig_(rig), log_(std::move(log)) {}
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
  std::string ChartDocument(const UtcMoment& moment, const std::string& to,
                            const std::string& freq) override {
    ChartQuestion question;
    question.common.data = files_.Directory();
    question.common.format = "json";
    question.common.date = DateText(moment.date);
    question.common.time = TimeText(moment.time);
    question.common.freq = freq;
    if (!to.empty()) question.places = {to};
    std::ostream discard(nullptr);
    std::ostringstream out;
    AnswerChart(question, files_.Context(discard), out);
    return std::move(out).str();
  }
  std::shared_ptr<const LoadedFiles> Files() override { return files_.Current(); }
  std::optional<RigView> Rig() override {
    return rig_ ? std::optional<RigView>(rig_->View()) : std::nullopt;
  }
  void Log(const std::string& line) override { log_(line); }

 private:
  LiveFiles& files_;
  const ServedRig* rig_;
  std::function<void(const std::string&)> log_;
};

}  // namespace

int RunServe(const ServeSettings& settings, std::vector<std::unique_ptr<BesideServer>> parts,
             std::ostream& out, std::ostream& err) {
  const bool listening = settings.listen != "none";
  ListeningSocket socket;
  if (listening) socket = OpenListeningSocket(settings.listen);
  ServeLog log(settings.log);

  // SIGTERM, SIGINT and SIGHUP are taken by this thread alone: every thread started from here
  // on inherits them blocked.
  sigset_t taken;
  sigemptyset(&taken);
  sigaddset(&taken, SIGTERM);
  sigaddset(&taken, SIGINT);
  sigaddset(&taken, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &taken, nullptr);
  RaiseOpenFileLimit();

  LiveFiles files(FindDataFolder(settings.data),
                  [&log](const std::string& line) { log.Line(line); });
  std::unique_ptr<ServedRig> rig;
  if (settings.rig) {
    rig = std::make_unique<ServedRig>(*settings.rig,
                                      [&log](const std::string& line) { log.Line(line); });
    rig->Start();
  }
  const std::unique_ptr<ServeHost> host =
      MakeServeHost(files, rig.get(), [&log](const std::string& line) { log.Line(line); });
  std::unique_ptr<HttpServer> server;
  if (listening) {
    server = std::make_unique<HttpServer>(files, log, settings.threads);
    server->FollowRig(rig.get());
    server->Start(socket.fd);
    if (!socket.loopback) {
      err << "wavco serve: listening on " << socket.shown
          << ": other computers can reach this server\n"
          << std::flush;
    }
  }
  for (const auto& part : parts) part->Start(*host);
  if (const std::optional<std::string> problem = PicturesUnavailable()) {
    err << "wavco serve: " << *problem
        << "; the pictures are refused until it is installed and the server started again\n"
        << std::flush;
  }
  if (listening) {
    out << "wavco serve: the dashboard is at " << socket.url << '\n' << std::flush;
  } else {
    out << "wavco serve: no HTTP listener; running until SIGTERM or SIGINT\n" << std::flush;
  }

  // SIGHUP, as for every daemon: the files are read again now, and the server goes on.
  int signal = 0;
  while (signal <= 0 || signal == SIGHUP) {
    if (signal == SIGHUP) {
      log.Line(files.ReadAgain() ? "wavco serve: the files read again on SIGHUP"
                                 : "wavco serve: SIGHUP: the files are changing; they are read "
                                   "once they hold still");
    }
    siginfo_t info{};
    const timespec wait{1, 0};
    signal = sigtimedwait(&taken, &info, &wait);
  }
  log.Line("wavco serve: stopping on " + std::string(signal == SIGINT ? "SIGINT" : "SIGTERM"));
  for (const auto& part : parts) part->Stop();
  if (server) server->Stop(std::chrono::milliseconds(700));
  if (rig) rig->Stop();
  return 0;
}

std::unique_ptr<ServeHost> MakeServeHost(LiveFiles& files, const ServedRig* rig,
                                         std::function<void(const std::string&)> log) {
  return std::make_unique<Host>(files, rig, std::move(log));
}

}  // namespace wavco
