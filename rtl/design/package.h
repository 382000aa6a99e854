// Design packages: shared libraries that a designer host loads at run time and whose Register
// operations fill the design registry (registry.h). Host and package share this header: a
// package built against it declares the design interface version it speaks, and the host
// refuses a package of another version before it touches anything else of it.
//
// In the package, once, at namespace scope:
//
//   RTL_DESIGN_PACKAGE("wexdesign", "Wexbase design package",
//                      {"WexDataReg", &wex::datareg::Register},
//                      {"WexListReg", &wex::listreg::Register})
//
// In the host:
//
//   std::unique_ptr<TDesignPackage> package = TDesignPackage::Load("lib/wexdesign.so");
//   ...
//   package->Unload();                        // or an error naming what still uses it
//
// Loading opens the library (dlopen), checks the entry points and the version, and calls each
// unit's Register once, in the listed order, inside a registration scope of the package's
// module. A library that cannot be opened, has no entry points, speaks another version, or
// whose Register raises is refused with EPackageError; then nothing of it stays registered and
// it is closed again.
//
// Unloading destroys the forms that released themselves (Application()->ProcessMessages), as
// their handlers may be the package's code, withdraws the package's registrations and only
// then closes the library, and
// never closes it while something still points into it: a component of one of its classes
// on a form or data module of the screen, or a registration made by another module for one of
// its classes. Then Unload raises EPackageError and leaves the package loaded and registered.
// A package destroyed without Unload is unloaded then; when something still points into it, it
// stays loaded and registered for good instead, so that no pointer into it ever dangles.
#pragma once

#include <memory>
#include <vector>

#include "rtl/design/module_images.h"
#include "rtl/system/exceptions.h"

namespace rtl {

WEXRTL_DECLARE_EXCEPTION(EPackageError, Exception);

// The design interface version of this header.
inline constexpr Integer DesignInterfaceVersion = 1;

// The names of a package's two entry points.
inline constexpr char DesignInterfaceVersionEntry[] = "WexDesignInterfaceVersion";
inline constexpr char DesignPackageEntry[] = "WexDesignPackage";

// One unit of a package and its Register operation.
struct TDesignPackageUnit {
  const char* Name;
  void (*Register)();
};

// What a package's entry point answers.
struct TDesignPackageInfo {
  const char* Name;
  const char* Description;
  const TDesignPackageUnit* Units;
  Integer UnitCount;
};

class WEXRTL_API TDesignPackage {
 public:
  // Loads the package FileName (see above); the caller owns it.
  static std::unique_ptr<TDesignPackage> Load(const String& FileName);
  TDesignPackage(const TDesignPackage&) = delete;
  TDesignPackage& operator=(const TDesignPackage&) = delete;
  ~TDesignPackage();

  // Withdraws the registrations and closes the library (see above). Unloading twice does
  // nothing.
  void Unload();
  bool IsLoaded() const { return FHandle != nullptr; }

  // What the package told of itself when it was loaded (kept after it is unloaded).
  const String& GetFileName() const { return FFileName; }
  const String& GetName() const { return FName; }
  const String& GetDescription() const { return FDescription; }
  // The units in the order their Register operations ran.
  const std::vector<String>& GetUnitNames() const { return FUnitNames; }
  TModuleHandle GetModule() const { return FModule; }

  // The packages loaded now, in the order they were loaded.
  static std::vector<TDesignPackage*> GetLoadedPackages();

 private:
  TDesignPackage(String FileName, void* Handle);

  // Raises EPackageError when something still points into the module.
  void CheckNotInUse() const;

  String FFileName;
  void* FHandle;
  TModuleHandle FModule = nullptr;
  String FName;
  String FDescription;
  std::vector<String> FUnitNames;
};

}  // namespace rtl

// In a package's source, once, at namespace scope: defines the package's entry points. Name
// and Description are texts; then the units, each as {"UnitName", &Register} (none for a
// package that registers nothing yet).
#define RTL_DESIGN_PACKAGE(Name, Description, ...)                                          \
  extern "C" __attribute__((visibility("default"))) int WexDesignInterfaceVersion() {       \
    return ::rtl::DesignInterfaceVersion;                                                   \
  }                                                                                         \
  extern "C" __attribute__((visibility("default"))) const ::rtl::TDesignPackageInfo*        \
  WexDesignPackage() {                                                                      \
    static const std::vector<::rtl::TDesignPackageUnit> units{__VA_ARGS__};                 \
    static const ::rtl::TDesignPackageInfo info{Name, Description, units.data(),            \
                                                static_cast<::rtl::Integer>(units.size())}; \
    return &info;                                                                           \
  }
