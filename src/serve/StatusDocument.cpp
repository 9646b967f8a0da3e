// The document of /api/status: what the server runs on and how it stands.

#include <sstream>

#include "pictures/Picture.h"
#include "platform/CommandLine.h"
#include "platform/FatalError.h"
#include "questions/JsonOutput.h"
#include "questions/Output.h"
#include "questions/Questions.h"
#include "serve/HttpServer.h"
#include "serve/ServedRig.h"

namespace wavco {

std::string HttpServer::StatusDocument() {
  Json document = {{"schema_version", 1},
                   {"command", "status"},
                   {"version", std::string(ProgramVersion())}};
  // One reading for the station and the table: a reading that comes between cannot mix in.
  const FilesInUse reading = files_.InUse();
  try {
    if (!reading.files) throw FatalError(reading.report);
    const std::shared_ptr<const LoadedFiles>& files = reading.files;
    const Json home = PlaceJson(files->home);
    document["station"] = {{"call", DisplayName(files->configuration.callSign)},
                           {"name", home["name"]},
                           {"table", home["table"]},
                           {"latitude_deg", home["latitude_deg"]},
                           {"longitude_deg", home["longitude_deg"]},
                           {"locator", home["locator"]}};
    document["destination"] = PlaceJson(files->destination);
    std::ostringstream sunspots;
    std::ostream discard(nullptr);
    SunspotsQuestion question;
    question.data = files_.Directory();
    question.format = "json";
    AnswerSunspots(question, LiveFiles::Context(reading, discard), sunspots);
    const Json coverage = Json::parse(sunspots.str());
    document["sunspots"] = {{"first_month", coverage["first_month"]},
                            {"last_month", coverage["last_month"]}};
  } catch (const FatalError&) {
    document["station"] = nullptr;
    document["destination"] = nullptr;
    document["sunspots"] = nullptr;
  }
  Json list = Json::array();
  for (const WatchedFile& file : files_.Status()) {
    Json entry = {{"name", file.name},
                  {"modified", file.modified.empty() ? Json(nullptr) : Json(file.modified)},
                  {"state", file.damaged ? "damaged" : "ok"}};
    if (file.damaged) entry["report"] = file.report;
    list.push_back(std::move(entry));
  }
  document["files"] = std::move(list);
  const std::optional<std::string> picturesProblem = PicturesUnavailable();
  document["pictures"] = {{"available", !picturesProblem},
                          {"problem", picturesProblem ? Json(*picturesProblem) : Json(nullptr)}};
  document["rig"] = rig_ ? RigJson(rig_->View()) : Json(nullptr);
  document["uptime_s"] =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_)
          .count();
  document["requests"] = requests_.load();
  std::ostringstream out;
  WriteJson(out, document);
  return std::move(out).str();
}

}  // namespace wavco
