/*
 * Checks that a terminal gets its mode and a reset text back when a program ends by a signal, by
 * abort or by exit, and that a disarmed or destroyed guard no longer steps in. Each ending happens
 * in a forked child, because it ends the whole process. The parent then looks at the wait status,
 * the pipe and the terminal's mode, which parent and child share through the same pseudo-terminal.
 * A last test checks the removal of terminfo padding and needs no terminal.
 */
#include "platform/SignalRestore.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>

namespace wavco {
namespace {

// A pseudo-terminal in "program mode" (no echo, no line editing) whose original mode a
// child process saves, and a pipe that stands in for the terminal's output.
class SignalRestoreTest : public testing::Test {
 protected:
  void SetUp() override {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    // The slave side can be opened only after grantpt and unlockpt. O_NOCTTY keeps it from
    // becoming the test's controlling terminal.
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
    ASSERT_EQ(::pipe(output_), 0);
  }

  void TearDown() override {
    // Setting each descriptor to -1 makes a second call harmless, which matters because one test
    // calls TearDown itself before the framework does.
    for (int* fd : {&master_, &slave_, &output_[0], &output_[1]}) {
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
    }
  }

  // Runs body in a child that has saved the terminal's mode and then left it in program
  // mode; returns the child's wait status.
  int RunChild(const std::function<void(SignalRestore&)>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
      // SIGQUIT and SIGABRT would otherwise be able to leave core files behind.
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      SignalRestore restore(slave_);
      termios mode{};
      ::tcgetattr(slave_, &mode);
      mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
      ::tcsetattr(slave_, TCSANOW, &mode);
      // A body that returns ends the child with 99, a status no test expects. Without the _exit
      // the child would run on through the parent's test code.
      body(restore);
      ::_exit(99);
    }
    // Nobody reads the pipe during this wait, so the child's output must fit in the pipe's buffer.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(output_[1]);
    output_[1] = -1;
    return status;
  }

  // Reads until the end of the pipe, which comes only when every write end is closed. RunChild
  // must therefore have run first: it closes the parent's end, and the child's goes with the
  // child.
  std::string Written() {
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::read(output_[0], buffer, sizeof buffer)) > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }

  bool EchoAndLineEditing() {
    termios mode{};
    ::tcgetattr(slave_, &mode);
    return (mode.c_lflag & ECHO) != 0 && (mode.c_lflag & ICANON) != 0;
  }

  int master_ = -1;
  int slave_ = -1;
  int output_[2] = {-1, -1};
};

TEST_F(SignalRestoreTest, EachSignalRestoresTheTerminalAndEndsTheProgramWithIt) {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT}) {
    SCOPED_TRACE(strsignal(signalNumber));
    // Each signal needs a new terminal and pipe, as RunChild has closed the write end and the mode
    // must start with echo on.
    TearDown();
    SetUp();
    const int status = RunChild([&](SignalRestore& restore) {
      restore.Arm(output_[1], "RESET");
      if (signalNumber == SIGABRT) std::abort();
      ::raise(signalNumber);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), signalNumber);
    EXPECT_EQ(Written(), "RESET");
    EXPECT_TRUE(EchoAndLineEditing());
  }
}

TEST_F(SignalRestoreTest, ExitWithoutUnwindingRestoresTheTerminal) {
  const int status = RunChild([&](SignalRestore& restore) {
    restore.Arm(output_[1], "RESET");
    // std::exit does not destroy local objects, so the destructor of restore cannot be what resets
    // the terminal here.
    std::exit(3);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(Written(), "RESET");
  EXPECT_TRUE(EchoAndLineEditing());
}

TEST_F(SignalRestoreTest, DisarmedItLeavesTheTerminalAlone) {
  const int status = RunChild([&](SignalRestore& restore) {
    restore.Arm(output_[1], "RESET");
    restore.Disarm();
    ::raise(SIGTERM);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(Written(), "");
  EXPECT_FALSE(EchoAndLineEditing());
}

TEST_F(SignalRestoreTest, TheEarlierHandlersComeBackAfterwards) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGTERM, SIG_IGN);
    {
      // The guard is gone before the signal is raised. Had its handler stayed in place of SIG_IGN,
      // the child would not reach the exit with 7.
      SignalRestore restore(slave_);
      restore.Arm(output_[1], "RESET");
    }
    ::raise(SIGTERM);  // ignored again, so the child goes on to exit normally
    ::_exit(7);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST(StripTerminfoPaddingTest, RemovesPaddingAndKeepsTheRest) {
  struct Case {
    std::string capability;
    std::string plain;
  };
  // Only a complete "$<...>" is cut out; a lone "$5" and an unclosed "$<" stay as they are.
  const Case cases[] = {
      {"\x1B[m\x0F$<2>", "\x1B[m\x0F"},
      {"$<5*/>\x1B[?1049l", "\x1B[?1049l"},
      {"\x1B[?12l$<1>\x1B[?25h$<1>", "\x1B[?12l\x1B[?25h"},
      {"cost $5", "cost $5"},
      {"\x1B$<unclosed", "\x1B$<unclosed"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StripTerminfoPadding(c.capability), c.plain);
}

}  // namespace
}  // namespace wavco
