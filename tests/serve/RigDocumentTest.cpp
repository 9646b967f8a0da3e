// The rig as the server shows it: the /api/rig document in each state, and freq=rig made the
// rig's frequency or refused with the reply that says why.

#include "serve/RigDocument.h"

#include <gtest/gtest.h>

#include "questions/JsonOutput.h"

namespace wavco {
namespace {

using namespace std::chrono;

const system_clock::time_point Since = sys_days{2026y / 12 / 25} + 14h + 30min;
const system_clock::time_point ReadAt = sys_days{2026y / 12 / 25} + 14h + 32min + 5s;

RigView Rig(RigLink link, std::optional<std::int64_t> hz, std::string reason = "") {
  RigView rig{{"127.0.0.1", 4532}, {}};
  rig.state.link = link;
  rig.state.reason = std::move(reason);
  rig.state.linkSince = Since;
  rig.state.frequencyHz = hz;
  rig.state.frequencyAt = ReadAt;
  return rig;
}

TEST(RigDocument, GivesTheStateTheFrequencyAndItsBand) {
  EXPECT_EQ(RigDocumentText(Rig(RigLink::Connected, 14074000)),
            R"({
  "schema_version": 1,
  "command": "rig",
  "rig": "127.0.0.1:4532",
  "state": "connected",
  "reason": null,
  "since": "2026-12-25T14:30:00Z",
  "frequency_hz": 14074000,
  "read_at": "2026-12-25T14:32:05Z",
  "in_model": true,
  "frequency_mhz": 14.074,
  "band_m": 20
}
)");
  const struct {
    RigView rig;
    const char* fields;
  } cases[] = {
      {Rig(RigLink::Connecting, std::nullopt),
       R"({"rig":"127.0.0.1:4532","state":"connecting","reason":null,)"
       R"("since":"2026-12-25T14:30:00Z","frequency_hz":null,"read_at":null,"in_model":null,)"
       R"("frequency_mhz":null,"band_m":null})"},
      // 7.125 MHz: a float that holds its kHz exactly, whichever way the kHz are cut.
      {Rig(RigLink::Lost, 7125000, "no answer from rigctld within 2 s"),
       R"({"rig":"127.0.0.1:4532","state":"lost","reason":"no answer from rigctld within 2 s",)"
       R"("since":"2026-12-25T14:30:00Z","frequency_hz":7125000,)"
       R"("read_at":"2026-12-25T14:32:05Z","in_model":true,"frequency_mhz":7.125,"band_m":40})"},
      // A VHF rig, and a frequency of the model between the bands.
      {Rig(RigLink::Connected, 145000000),
       R"({"rig":"127.0.0.1:4532","state":"connected","reason":null,)"
       R"("since":"2026-12-25T14:30:00Z","frequency_hz":145000000,)"
       R"("read_at":"2026-12-25T14:32:05Z","in_model":false,"frequency_mhz":null,"band_m":null})"},
      {Rig(RigLink::Connected, 10000000),
       R"({"rig":"127.0.0.1:4532","state":"connected","reason":null,)"
       R"("since":"2026-12-25T14:30:00Z","frequency_hz":10000000,)"
       R"("read_at":"2026-12-25T14:32:05Z","in_model":true,"frequency_mhz":10,"band_m":null})"},
  };
  for (const auto& c : cases) EXPECT_EQ(CompactJsonText(RigJson(c.rig)), c.fields);
}

TEST(RigDocument, MakesFreqRigTheRigsFrequencyAndLeavesTheRest) {
  const RigView rig = Rig(RigLink::Connected, 21074999);
  QueryParameters parameters = {{"to", "LONDON"}, {"freq", "rig"}, {"time", "14:00"}};
  EXPECT_FALSE(ResolveRigFrequency(parameters, &rig));
  const QueryParameters expected = {{"to", "LONDON"}, {"freq", "21.074"}, {"time", "14:00"}};
  EXPECT_EQ(parameters, expected);

  QueryParameters without = {{"freq", "14.1"}};
  EXPECT_FALSE(ResolveRigFrequency(without, nullptr)) << "no freq=rig, no rig needed";
  EXPECT_EQ(without, (QueryParameters{{"freq", "14.1"}}));
}

TEST(RigDocument, RefusesFreqRigSayingWhy) {
  const RigView connecting = Rig(RigLink::Connecting, std::nullopt);
  const RigView lost = Rig(RigLink::Lost, 14074000, "rigctld closed the connection");
  const RigView vhf = Rig(RigLink::Connected, 145000000);
  const struct {
    const RigView* rig;
    int status;
    const char* error;
  } cases[] = {
      {nullptr, 400, "freq=rig: this server follows no rig (wavco serve --rig HOST[:PORT])"},
      {&connecting, 503, "freq=rig: the rig at 127.0.0.1:4532 has given no frequency yet"},
      {&lost, 503,
       "freq=rig: the rig at 127.0.0.1:4532 is lost (rigctld closed the connection); its last "
       "frequency was 14.074 MHz at 14:32:05 UTC"},
      {&vhf, 409,
       "freq=rig: the rig at 127.0.0.1:4532 is on 145.000 MHz, outside the 2 to 50 MHz of the "
       "predictions"},
  };
  for (const auto& c : cases) {
    QueryParameters parameters = {{"freq", "rig"}};
    const std::optional<Reply> reply = ResolveRigFrequency(parameters, c.rig);
    ASSERT_TRUE(reply) << c.error;
    EXPECT_EQ(reply->status, c.status);
    const Json document = Json::parse(*reply->body);
    EXPECT_EQ(document["error"], c.error);
    EXPECT_EQ(document["parameter"], "freq");
    EXPECT_EQ("freq=rig: " + document["reason"].get<std::string>(), c.error);
    EXPECT_EQ(reply->retryAfterSeconds, c.status == 503 ? 2 : 0);
    EXPECT_EQ(parameters, (QueryParameters{{"freq", "rig"}})) << "nothing changed";
  }
}

}  // namespace
}  // namespace wavco
