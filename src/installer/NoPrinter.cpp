#include "installer/NoPrinter.h"

#include "platform/FatalError.h"

namespace wavco {

void NoPrinter::Send(std::string_view) {
  throw FatalError("Printer not ready: the installer has no printer");
}

}  // namespace wavco
