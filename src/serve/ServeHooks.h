#pragma once

// How another part of wavco (the MQTT publisher) runs beside the server without a change to
// it: the caller of RunServe makes the parts from their own checked settings; the server starts
// each (BesideServer::Start) once the files are loaded, with a ServeHost that answers the bands
// document from the files as they change, and stops each (BesideServer::Stop) on SIGTERM or
// SIGINT, before RunServe returns 0.

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "questions/Prediction.h"
#include "serve/RigDocument.h"
#include "serve/ServeSettings.h"

namespace wavco {

// What the server offers a part that runs beside it. Safe to call from any thread.
class ServeHost {
 public:
  virtual ~ServeHost() = default;
  // The /api/bands document (JSON text, byte for byte that of `wavco bands --format json`) for
  // the path from home to `to` (a place as the command takes it; "" for the configuration's
  // default destination) at the moment (UTC), on the files as they now stand. UsageError for a
  // place the tables do not hold; FatalError with the report when the files are damaged and no
  // good copy was ever read.
  virtual std::string BandsDocument(const UtcMoment& moment, const std::string& to) = 0;
  // The files in use: the configuration (the station's call sign, home, destination) and the
  // tables. FatalError as above.
  virtual std::shared_ptr<const LoadedFiles> Files() = 0;
  // The /api/chart document (that of `wavco chart --format json`) from home to `to` (any
  // place wavco takes; "" for the default destination) at the moment and the frequency `freq`
  // (the text of --freq). FatalError as above; UsageError for a place or frequency that is
  // none.
  virtual std::string ChartDocument(const UtcMoment& moment, const std::string& to,
                                    const std::string& freq) = 0;
  // The rig the server follows (--rig) as it stands now, without waiting on it; none without
  // a rig.
  virtual std::optional<RigView> Rig() = 0;
  // One line to the server's log (standard error or --log FILE).
  virtual void Log(const std::string& line) = 0;
};

// A component that lives as long as the server.
class BesideServer {
 public:
  virtual ~BesideServer() = default;
  virtual void Start(ServeHost& host) = 0;
  virtual void Stop() = 0;
};

class LiveFiles;
class ServedRig;
// The host the server gives its parts, on the files as they change and the rig (or none);
// lines to `log`.
std::unique_ptr<ServeHost> MakeServeHost(LiveFiles& files, const ServedRig* rig,
                                         std::function<void(const std::string&)> log);

// wavco serve on its checked settings, with the parts that run beside it, until SIGTERM or
// SIGINT: 0 then; SIGHUP reads the files again and goes on. UsageError for an address that is not
// one, FatalError for one that cannot be bound or files that cannot be read at the start. The
// dashboard's address goes to `out`, a warning that other computers can reach it to `err`.
int RunServe(const ServeSettings& settings, std::vector<std::unique_ptr<BesideServer>> parts,
             std::ostream& out, std::ostream& err);

}  // namespace wavco
