// The storage of a process-wide registry: empty until first used, made then, and freed when the
// library is unloaded. It is constant-initialised, so a static initialiser of any library may
// register before, after or while wexcore's own initialisers run; once freed it stays gone, so a
// registration object destroyed later at unload finds nothing to remove.
#pragma once

#include <memory>

namespace wex {

template <class TRegistry>
class TRegistryHolder {
 public:
  constexpr TRegistryHolder() = default;
  TRegistryHolder(const TRegistryHolder&) = delete;
  TRegistryHolder& operator=(const TRegistryHolder&) = delete;
  ~TRegistryHolder() {
    FRegistry.reset();
    FFreed = true;
  }

  // The registry, made on the first call; nil once it has been freed.
  TRegistry* Get() {
    if (FRegistry == nullptr && !FFreed) FRegistry = std::make_unique<TRegistry>();
    return FRegistry.get();
  }

 private:
  std::unique_ptr<TRegistry> FRegistry;
  bool FFreed = false;
};

}  // namespace wex
