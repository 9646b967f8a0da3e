// wavco: the command-line companion of wavcopre, and its server.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "platform/LargeBlocks.h"
#include "wavco/ServeModuleLoader.h"

int main(int argc, char** argv) {
  using namespace wavco;
  // The shared work frees many large blocks: kept in the heap, freeing them stops no core.
  KeepLargeBlocksInHeap();
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  int status = 1;
  try {
    status =
        RunWavco(arguments, {std::cout, std::cerr, UtcNow()},
                 {[](CommandRegistry& registry) { AddServeCommand(registry, RunServeModule); }});
  } catch (const std::exception& error) {
    // What the commands do not report themselves (no memory left) is a failure with its reason.
    std::cerr << "wavco: " << error.what() << '\n';
    return 1;
  }
  std::cout.flush();
  // Output that could not be written (a full disk, a closed pipe) is a failure, not a success.
  if (!std::cout) {
    std::cerr << "wavco: the output could not be written\n";
    return 1;
  }
  return status;
}
