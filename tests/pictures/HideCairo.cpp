// An audit library of the dynamic loader (rtld-audit(7)) that makes Cairo unloadable: loaded
// with LD_AUDIT, it refuses every search for libcairo.so.*, so a program started with it finds
// no Cairo as on a system without the package libcairo2, and the loader's report is the one
// such a system gives ("libcairo.so.2: cannot open shared object file: No such file or
// directory"). Everything else loads as always.

#include <link.h>

#include <cstdint>
#include <cstring>

extern "C" {

__attribute__((visibility("default"))) unsigned int la_version(unsigned int) { return LAV_CURRENT; }

__attribute__((visibility("default"))) char* la_objsearch(const char* name, uintptr_t*,
                                                          unsigned int flag) {
  const char* base = std::strrchr(name, '/');
  base = base == nullptr ? name : base + 1;
  // The name itself is searched for as always (LA_SER_ORIG); each place it could be found in is
  // refused, so the loader reports it as not found, as where the file is missing.
  if (flag != LA_SER_ORIG && std::strncmp(base, "libcairo.so", std::strlen("libcairo.so")) == 0) {
    return nullptr;
  }
  return const_cast<char*>(name);
}
}
