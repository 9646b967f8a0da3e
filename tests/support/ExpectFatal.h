#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/FatalError.h"

namespace wavco {

// The report of the FatalError the call throws; nothing when it returns. Any other exception
// passes through.
template <typename Call>
std::optional<std::string> FatalReportOf(Call&& call) {
  try {
    std::forward<Call>(call)();
  } catch (const FatalError& error) {
    return error.what();
  }
  return std::nullopt;
}

}  // namespace wavco

// Expects the statement to stop with a FatalError whose report is exactly the one given: the
// report is all the user sees of a fatal end, so a part of it is not enough.
#define EXPECT_FATAL(statement, report)                                        \
  do {                                                                         \
    const std::optional<std::string> wavcoFatalReport =                        \
        ::wavco::FatalReportOf([&] { statement; });                            \
    if (wavcoFatalReport) {                                                    \
      EXPECT_EQ(*wavcoFatalReport, std::string(report)) << "from " #statement; \
    } else {                                                                   \
      ADD_FAILURE() << "no FatalError from " #statement;                       \
    }                                                                          \
  } while (false)
