/*
 * Runs a real RigPoller over loopback sockets and checks the states it publishes: link, reason,
 * last frequency and their times. The usual path is to start the poller, wait for a state, change
 * what the FakeRig answers and wait for the state that follows. Where a test has both, the rig is
 * declared before the poller, so the poller is destroyed first and does not outlive its server.
 */
#include "rig/RigPoller.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "FakeRig.h"
#include "RigStateWait.h"

namespace wavco {
namespace {

using namespace std::chrono_literals;

// Short times, so that each case takes a fraction of a second.
constexpr RigPollerTimes FastTimes{100ms, 300ms, 300ms, 100ms, 400ms};

RigAddress Loopback(int port) { return {"127.0.0.1", port}; }

// The delay is 1000 ms doubled for each further failure: the fifth gives 1000 x 16 = 16000, where
// it stays. The case of 90 failures guards against overflow, as 89 doublings would not fit in 64
// bits.
TEST(RigRetryDelay, DoublesFromTheFirstRetryUpToTheLongest) {
  const RigPollerTimes times{1000ms, 2000ms, 2000ms, 1000ms, 16000ms};
  const std::pair<int, long long> cases[] = {{1, 1000},  {2, 2000},  {3, 4000},  {4, 8000},
                                             {5, 16000}, {6, 16000}, {90, 16000}};
  for (const auto& [failures, ms] : cases) {
    EXPECT_EQ(RigRetryDelay(failures, times).count(), ms) << failures << " failures";
  }
}

TEST(RigPoller, FollowsTheFrequencyAndTellsTheListenerOfEachChange) {
  FakeRig rig;
  // The listener fills changes while the test's own thread waits, so both take this mutex.
  std::mutex mutex;
  std::vector<std::pair<RigState, RigState>> changes;
  RigPoller poller(Loopback(rig.Port()), FastTimes,
                   [&](const RigState& before, const RigState& now) {
                     std::lock_guard lock(mutex);
                     changes.emplace_back(before, now);
                   });
  EXPECT_EQ(poller.Current().link, RigLink::Connecting);
  poller.Start();
  const RigState first = WaitForState(poller, [](auto& s) { return ConnectedAt(s, 14074000); });
  rig.Answer({"7074000.000000\n"});
  const RigState second = WaitForState(poller, [](auto& s) { return ConnectedAt(s, 7074000); });
  EXPECT_GT(second.changes, first.changes);
  EXPECT_GT(second.frequencyAt, first.frequencyAt);
  EXPECT_EQ(second.linkSince, first.linkSince) << "the link did not change";
  // Stopping first makes the count final. Exactly two changes also means that polls which read the
  // same frequency again are not reported.
  poller.Stop();

  std::lock_guard lock(mutex);
  ASSERT_EQ(changes.size(), 2u) << "one change for the connection, one for the retune";
  EXPECT_EQ(changes[0].first.link, RigLink::Connecting);
  EXPECT_EQ(changes[0].second.frequencyHz, 14074000);
  EXPECT_EQ(changes[1].first.frequencyHz, 14074000);
  EXPECT_EQ(changes[1].second.frequencyHz, 7074000);
  EXPECT_EQ(rig.Connections(), 1) << "one connection for all the questions";
}

TEST(RigPoller, SaysWhyTheRigIsLostKeepsItsLastFrequencyAndComesBack) {
  // The trickled answer has 9 bytes 50 ms apart, so its line end comes after 400 ms: the 300 ms
  // must cover the whole line and not start again with each byte. RPRT -5 is a complete answer, so
  // the connection is kept; after the others the poller has to start a new one.
  const struct {
    FakeRigAnswer answer;
    std::string reason;
    bool keepsConnection;
  } cases[] = {
      {{"hello\n"}, "rigctld answered \"hello\" to get_freq, not a frequency", false},
      {{std::string(300, '7')}, "rigctld sent 256 bytes without a line end", false},
      {{"14074000\n", 2s}, "no answer from rigctld within 300 ms", false},
      {{"14074000\n", 0ms, false, 50ms}, "no answer from rigctld within 300 ms", false},
      {{"", 0ms, true}, "rigctld closed the connection", false},
      {{"14074000\n14074000\n"}, "rigctld sent an answer to no question", false},
      {{"RPRT -5\n"},
       "rigctld cannot read the rig's frequency: Communication timed out (Hamlib error -5)",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    FakeRig rig;
    RigPoller poller(Loopback(rig.Port()), FastTimes);
    poller.Start();
    // A good reading has to come first, or there would be no last frequency for the lost state to
    // keep.
    const RigState good = WaitForState(poller, [](auto& s) { return ConnectedAt(s, 14074000); });
    rig.Answer(c.answer);
    const RigState lost = WaitForState(poller, [](auto& s) { return s.link == RigLink::Lost; });
    EXPECT_EQ(lost.reason, c.reason);
    EXPECT_EQ(lost.frequencyHz, 14074000) << "the last frequency is kept";
    EXPECT_LE(lost.frequencyAt, lost.linkSince);
    const int connectionsWhenLost = rig.Connections();
    rig.Answer({"21074000\n"});
    WaitForState(poller, [](auto& s) { return ConnectedAt(s, 21074000); });
    if (c.keepsConnection) {
      EXPECT_EQ(rig.Connections(), 1);
    } else {
      EXPECT_GT(rig.Connections(), connectionsWhenLost) << "a new connection";
    }
  }
}

TEST(RigPoller, BacksOffWhileRigctldRefusesAndFindsItWhenItIsBack) {
  // Every connection closed at once: the tries at 0, 0.1, 0.3, 0.7, 1.1, 1.5 s and on every
  // 0.4 s; a try every interval would make 15 in the same time.
  FakeRig rig;
  rig.Answer({"", 0ms, true});
  RigPoller poller(Loopback(rig.Port()), FastTimes);
  poller.Start();
  std::this_thread::sleep_for(1500ms);
  const int tries = rig.Connections();
  // About six tries are due by 1.5 s; the bounds leave room for a slow machine and still exclude
  // the 15 of a poller that does not back off.
  EXPECT_GE(tries, 3);
  EXPECT_LE(tries, 8);
  EXPECT_EQ(poller.Current().link, RigLink::Lost);
  rig.Answer({"3573000\n"});
  // The longest pause is 400 ms, so the next try falls well within this 1 s.
  WaitForState(
      poller, [](auto& s) { return ConnectedAt(s, 3573000); }, 1s);
}

TEST(RigPoller, SaysWhenNothingListensOrTheNameIsUnknown) {
  int closedPort;
  {
    // The rig is made just to learn a port that was free a moment ago; once it is destroyed
    // nothing listens there and the connection is refused.
    FakeRig gone;
    closedPort = gone.Port();
  }
  RigPoller refused(Loopback(closedPort), FastTimes);
  refused.Start();
  EXPECT_EQ(WaitForState(refused, [](auto& s) { return s.link == RigLink::Lost; }).reason,
            "cannot connect to rigctld: Connection refused");
  // No reading ever succeeded, so the frequency is empty and not zero.
  EXPECT_FALSE(refused.Current().frequencyHz);

  // Without a name server, or with one that does not answer, the look-up is bounded.
  RigPoller unknown({"no-such-host.invalid", 4532}, FastTimes);
  unknown.Start();
  const std::string reason =
      WaitForState(unknown, [](auto& s) { return s.link == RigLink::Lost; }).reason;
  // The .invalid domain is reserved and never resolves. The look-up may fail or run out of time,
  // depending on the machine, and the system words the failure, so only its beginning is compared.
  EXPECT_TRUE(reason.starts_with("cannot find the host no-such-host.invalid: ") ||
              reason == "no address for no-such-host.invalid within 300 ms")
      << reason;
}

TEST(RigPoller, StopsAtOnceWhileARigKeepsItWaiting) {
  FakeRig rig;
  // The answer comes after 10 s and the poller would wait 20 s, so within the 500 ms allowed only
  // Stop can end the wait. Stop is called once a question has arrived, when the poller is waiting
  // for its answer.
  rig.Answer({"14074000\n", 10s});
  RigPollerTimes patient = FastTimes;
  patient.answerTimeout = 20s;
  RigPoller poller(Loopback(rig.Port()), patient);
  poller.Start();
  while (rig.Questions() == 0) std::this_thread::sleep_for(5ms);
  const auto before = std::chrono::steady_clock::now();
  poller.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
  EXPECT_EQ(poller.Current().link, RigLink::Connecting) << "stopping is not losing the rig";
}

TEST(RigPoller, ReadsTheNameLocalhost) {
  FakeRig rig;  // IPv4 only: a ::1 first in the list is refused, 127.0.0.1 is taken
  RigPoller poller({"localhost", rig.Port()}, FastTimes);
  poller.Start();
  WaitForState(poller, [](auto& s) { return ConnectedAt(s, 14074000); });
}

}  // namespace
}  // namespace wavco
