/*
 * Loads and unloads design packages with dlopen, and keeps a library open while something still
 * refers to it. Load opens the file, checks its entry points and version, runs the units' Register
 * operations under the package's module and only then adds the package to the process-wide list.
 * Unload goes the other way: it looks for users, withdraws the registrations through the registry
 * and closes the library last.
 */
#include "rtl/design/package.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "rtl/design/messages.h"
#include "rtl/design/registry.h"
#include "rtl/ui/application.h"
#include "rtl/ui/screen.h"

namespace rtl {

EPackageError::~EPackageError() = default;

namespace {

// Holds plain pointers and owns none of them: Load adds a package, and Unload or the destructor
// takes it out.
std::vector<TDesignPackage*>& Loaded() {
  static std::vector<TDesignPackage*> packages;
  return packages;
}

String DlError() {
  const char* error = dlerror();
  return error != nullptr ? String(error) : String();
}

// A component of Root's tree whose class lives in Module, or nil.
const TComponent* FindComponentOfModule(const TComponent& Root, TModuleHandle Module) {
  if (ModuleOf(Root.ClassType()) == Module) return &Root;
  for (Integer i = 0; i < Root.GetComponentCount(); ++i) {
    if (const TComponent* found = FindComponentOfModule(*Root.GetComponent(i), Module)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace

TDesignPackage::TDesignPackage(String FileName, void* Handle)
    : FFileName(std::move(FileName)), FHandle(Handle) {}

std::unique_ptr<TDesignPackage> TDesignPackage::Load(const String& FileName) {
  // The duplicate check compares this form of the path: with /app as the current directory,
  // "lib/a.so" and "lib/../lib/a.so" both become "/app/lib/a.so".
  const String path = std::filesystem::absolute(FileName).lexically_normal().string();
  for (const TDesignPackage* loaded : Loaded()) {
    if (loaded->FFileName == path) throw EPackageError(SPackageLoadedTwice, {path});
  }
  // RTLD_NOW makes an unresolved symbol fail here instead of at some later call, and RTLD_LOCAL
  // keeps the equally named entry points of several packages apart.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) throw EPackageError(SPackageOpenFailed, {path, DlError()});
  std::unique_ptr<TDesignPackage> package(new TDesignPackage(path, handle));
  // Until it is registered, an error closes the library again; nothing of it is registered.
  auto refuse = [&package](const EPackageError& Error) {
    UnRegisterModule(package->FModule);
    dlclose(package->FHandle);
    package->FHandle = nullptr;
    // With the handle cleared, the destructor that runs as this leaves Load returns at once and
    // does not close the library a second time.
    throw Error;
  };
  auto* version = reinterpret_cast<int (*)()>(dlsym(handle, DesignInterfaceVersionEntry));
  auto* entry =
      reinterpret_cast<const TDesignPackageInfo* (*)()>(dlsym(handle, DesignPackageEntry));
  if (version == nullptr || entry == nullptr) {
    refuse(EPackageError(
        SPackageNoEntryPoint,
        {path, version == nullptr ? DesignInterfaceVersionEntry : DesignPackageEntry}));
  }
  if (version() != DesignInterfaceVersion) {
    refuse(EPackageError(SPackageVersion, {path, version(), DesignInterfaceVersion}));
  }
  package->FModule = ModuleOf(reinterpret_cast<const void*>(entry));
  const TDesignPackageInfo& info = *entry();
  package->FName = info.Name;
  package->FDescription = info.Description;
  {
    // Entries made inside the scope carry the package's module, which is how refuse finds them:
    // when the second of three units raises, the entries of the first are withdrawn too.
    TRegistrationScope scope(package->FModule);
    for (Integer i = 0; i < info.UnitCount; ++i) {
      const TDesignPackageUnit& unit = info.Units[i];
      package->FUnitNames.emplace_back(unit.Name);
      try {
        unit.Register();
      } catch (const std::exception& e) {
        refuse(EPackageError(SPackageRegisterFailed, {path, unit.Name, e.what()}));
      }
    }
  }
  Loaded().push_back(package.get());
  return package;
}

TDesignPackage::~TDesignPackage() {
  if (FHandle == nullptr) return;
  try {
    Unload();
  } catch (const EPackageError&) {
    // Still in use: the library stays loaded for good, so nothing pointing into it dangles.
    std::erase(Loaded(), this);
  }
}

void TDesignPackage::CheckNotInUse() const {
  for (const TComponent* root : Screen()->GetRoots()) {
    if (const TComponent* used = FindComponentOfModule(*root, FModule)) {
      throw EPackageError(SPackageInUse, {FFileName, used->GetName(), used->ClassName()});
    }
  }
  if (TClass referenced = FindClassRegisteredFrom(FModule)) {
    throw EPackageError(SPackageStillReferenced, {FFileName, referenced->ClassName()});
  }
}

void TDesignPackage::Unload() {
  if (FHandle == nullptr) return;
  // Forms that released themselves may still hold the package's handlers: they go first.
  Application()->ProcessMessages();
  // Checking before anything is changed means that a refusal leaves the registrations, the list
  // and the library as they were.
  CheckNotInUse();
  // The registry holds class pointers and editor functions that lie in the library, so they have
  // to go before dlclose.
  UnRegisterModule(FModule);
  std::erase(Loaded(), this);
  dlclose(FHandle);
  FHandle = nullptr;
}

std::vector<TDesignPackage*> TDesignPackage::GetLoadedPackages() { return Loaded(); }

}  // namespace rtl
