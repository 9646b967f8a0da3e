#pragma once

#include <string_view>

#include "platform/PrinterDevice.h"

namespace wavco {

// The installer prints nothing; its console gets this printer, which stops the program if
// anything is ever sent to it.
class NoPrinter : public PrinterDevice {
 public:
  void Send(std::string_view bytes) override;
  void EndJob() override {}
};

}  // namespace wavco
