/*
 * Keeps the process-wide design registry: palette entries, component and property editors,
 * demand-load states and the classes registered along with the palette. Each entry is stamped with
 * the module that was current when it was made, which TRegistrationScope sets, so UnRegisterModule
 * can later withdraw everything a module added. Lookups walk the lists in order of registration
 * and rank the candidates by class distance, a newer entry winning a tie. When nothing registered
 * fits, they fall back to a default editor. FindClassRegisteredFrom answers whether other modules'
 * entries still refer to a module's classes.
 */
#include "rtl/design/registry.h"

#include <algorithm>

#include "rtl/system/text.h"
#include "rtl/typinfo/typinfo.h"

namespace rtl {

namespace {

// Module is the one that made the registration, which need not be the one the class lives in;
// FindClassRegisteredFrom depends on that difference.
struct TComponentEditorEntry {
  TClass ComponentClass;
  TComponentEditorClass Editor;
  TModuleHandle Module;
};

// A nil ComponentClass stands for every component class, and an empty PropertyName for every
// property of the type.
struct TPropertyEditorEntry {
  PTypeInfo PropertyType;
  TClass ComponentClass;
  String PropertyName;
  TPropertyEditorClass Editor;
  TModuleHandle Module;
};

struct TDemandLoadEntry {
  TModuleHandle Module;
  TDemandLoadState State;
};

struct TClassRegistrationEntry {
  TClass Class;
  TModuleHandle Module;
};

struct TRegistry {
  std::vector<TPaletteEntry> Palette;
  std::vector<TComponentEditorEntry> ComponentEditors;
  std::vector<TPropertyEditorEntry> PropertyEditors;
  std::vector<TDemandLoadEntry> DemandLoad;
  // The classes RegisterComponents registered for the form files itself.
  std::vector<TClassRegistrationEntry> ClassRegistrations;
  // Stays nil outside a registration scope, so entries made there belong to no module.
  TModuleHandle Current = nullptr;
};

TRegistry& Registry() {
  static TRegistry registry;
  return registry;
}

// How far Derived is from Base: 0 for the class itself, -1 when Derived does not descend from
// it. A nil Base is farther than every class.
Integer Distance(TClass Derived, TClass Base) {
  // With C derived from B and B from the root class A, the distance from C is 0 to C, 1 to B and 2
  // to A. A nil Base gives 3, the length of the chain, and an unrelated class gives -1.
  Integer distance = 0;
  for (TClass c = Derived; c != nullptr; c = c->ClassParent(), ++distance) {
    if (c == Base) return distance;
  }
  return Base == nullptr ? distance : -1;
}

// The class a class-kind type describes, or nil.
TClass ClassOfType(PTypeInfo Type) {
  const auto* info = Type != nullptr ? Type->As<TClassTypeInfo>() : nullptr;
  return info != nullptr ? info->ClassType() : nullptr;
}

}  // namespace

void RegisterComponents(const String& Page, std::initializer_list<TClass> Classes) {
  RegisterComponents(Page, std::vector<TClass>(Classes));
}

void RegisterComponents(const String& Page, const std::vector<TClass>& Classes) {
  TRegistry& registry = Registry();
  for (TClass c : Classes) {
    // The first registration of a class name wins, ignoring case; a later one changes neither its
    // page nor its module.
    if (c == nullptr || FindPaletteEntry(c->ClassName()) != nullptr) continue;
    registry.Palette.push_back({Page, c, registry.Current});
    // Only a class that was not yet known by name is registered and noted here, so
    // UnRegisterModule leaves alone a class that someone else had registered before.
    if (GetClass(c->ClassName()) == nullptr) {
      RegisterClass(c);
      registry.ClassRegistrations.push_back({c, registry.Current});
    }
  }
}

void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass) {
  if (ComponentClass == nullptr || EditorClass.Create == nullptr) return;
  Registry().ComponentEditors.push_back({ComponentClass, EditorClass, Registry().Current});
}

void RegisterPropertyEditor(PTypeInfo PropertyType, TClass ComponentClass,
                            const String& PropertyName, TPropertyEditorClass EditorClass) {
  // ComponentClass may be nil here, unlike in RegisterComponentEditor; only a missing type or
  // creator makes the call do nothing.
  if (PropertyType == nullptr || EditorClass.Create == nullptr) return;
  Registry().PropertyEditors.push_back(
      {PropertyType, ComponentClass, PropertyName, EditorClass, Registry().Current});
}

void ForceDemandLoadState(TDemandLoadState State) {
  TRegistry& registry = Registry();
  // Dropping the earlier entry keeps at most one state for each module, so the last call counts.
  std::erase_if(registry.DemandLoad,
                [&](const TDemandLoadEntry& e) { return e.Module == registry.Current; });
  registry.DemandLoad.push_back({registry.Current, State});
}

TDemandLoadState GetDemandLoadState(TModuleHandle Module) {
  for (const TDemandLoadEntry& entry : Registry().DemandLoad) {
    if (entry.Module == Module) return entry.State;
  }
  return dlCheck;
}

// Pages come in the order of their first entry: entries on "Data", "List", "Data" give "Data",
// "List".
std::vector<String> GetPalettePages() {
  std::vector<String> pages;
  for (const TPaletteEntry& entry : Registry().Palette) {
    if (std::find(pages.begin(), pages.end(), entry.Page) == pages.end()) {
      pages.push_back(entry.Page);
    }
  }
  return pages;
}

std::vector<TPaletteEntry> GetPaletteEntries(std::string_view Page) {
  std::vector<TPaletteEntry> entries;
  for (const TPaletteEntry& entry : Registry().Palette) {
    // Page names must match exactly, case included, whereas class names are compared without
    // regard to case.
    if (entry.Page == Page) entries.push_back(entry);
  }
  return entries;
}

// The result points into the palette's vector, so it must not be kept across a later
// RegisterComponents or UnRegisterModule.
const TPaletteEntry* FindPaletteEntry(std::string_view ClassName) {
  for (const TPaletteEntry& entry : Registry().Palette) {
    if (SameText(entry.Class->ClassName(), ClassName)) return &entry;
  }
  return nullptr;
}

// For a component of class C derived from B, an editor registered for C (distance 0) beats one for
// B (distance 1), whichever came first. Component must not be nil.
TComponentEditorClass GetComponentEditorClass(const TComponent* Component) {
  const TComponentEditorEntry* best = nullptr;
  Integer bestDistance = 0;
  for (const TComponentEditorEntry& entry : Registry().ComponentEditors) {
    Integer distance = Distance(Component->ClassType(), entry.ComponentClass);
    // Newer entries come later: an equal distance takes the newer one.
    if (distance >= 0 && (best == nullptr || distance <= bestDistance)) {
      best = &entry;
      bestDistance = distance;
    }
  }
  return best != nullptr ? best->Editor : ComponentEditorClass<TDefaultEditor>();
}

// An entry has to fit by type, owner class and name; the fitting ones are then ranked by name
// first, owner distance second and type distance last. For a component three classes deep, a named
// entry for any class ranks {true, 3, 0} and still beats an unnamed one for the exact class,
// {false, 0, 0}.
TPropertyEditorClass GetPropertyEditorClass(const TPersistent* Component, PPropInfo PropInfo) {
  struct TRank {
    bool Named;
    Integer OwnerDistance;
    Integer TypeDistance;
  };
  // True when A ranks at least as high as B (so that a newer equal entry wins).
  auto atLeast = [](const TRank& A, const TRank& B) {
    if (A.Named != B.Named) return A.Named;
    if (A.OwnerDistance != B.OwnerDistance) return A.OwnerDistance < B.OwnerDistance;
    return A.TypeDistance <= B.TypeDistance;
  };
  const TClass declaredClass = ClassOfType(PropInfo->PropType());
  const TPropertyEditorEntry* best = nullptr;
  TRank bestRank{};
  for (const TPropertyEditorEntry& entry : Registry().PropertyEditors) {
    Integer typeDistance = 0;
    // A type other than the property's own fits only when both are class types and the property's
    // class descends from the registered one. An integer or text type therefore has to be the very
    // same type.
    if (entry.PropertyType != PropInfo->PropType()) {
      TClass registeredClass = ClassOfType(entry.PropertyType);
      if (declaredClass == nullptr || registeredClass == nullptr) continue;
      typeDistance = Distance(declaredClass, registeredClass);
      if (typeDistance < 0) continue;
    }
    // A nil ComponentClass never gives -1 here, so such an entry passes for every component but
    // ranks behind any entry that names a fitting class.
    Integer ownerDistance = Distance(Component->ClassType(), entry.ComponentClass);
    if (ownerDistance < 0) continue;
    if (!entry.PropertyName.empty() && !SameText(entry.PropertyName, PropInfo->Name())) continue;
    TRank rank{!entry.PropertyName.empty(), ownerDistance, typeDistance};
    if (best == nullptr || atLeast(rank, bestRank)) {
      best = &entry;
      bestRank = rank;
    }
  }
  return best != nullptr ? best->Editor : StandardPropertyEditorClass(PropInfo);
}

std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* Component, IDesigner* Designer) {
  return std::unique_ptr<TComponentEditor>(
      GetComponentEditorClass(Component).Create(Component, Designer));
}

std::unique_ptr<TPropertyEditor> GetPropertyEditor(IDesigner* Designer,
                                                   const TDesignerSelections& Components,
                                                   PPropInfo PropInfo) {
  // The first component alone decides the editor class, even when several are selected; at()
  // raises std::out_of_range for an empty selection.
  TPropertyEditorClass editorClass = GetPropertyEditorClass(Components.at(0), PropInfo);
  return std::unique_ptr<TPropertyEditor>(editorClass.Create(Designer, Components, PropInfo));
}

// The previous module is put back at the end, also when an exception leaves the scope, so scopes
// can nest as long as they end in reverse order.
TRegistrationScope::TRegistrationScope(TModuleHandle Module) : FPrevious(Registry().Current) {
  Registry().Current = Module;
}

TRegistrationScope::~TRegistrationScope() { Registry().Current = FPrevious; }

void UnRegisterModule(TModuleHandle Module) {
  TRegistry& registry = Registry();
  auto ofModule = [Module](const auto& Entry) { return Entry.Module == Module; };
  std::erase_if(registry.Palette, ofModule);
  std::erase_if(registry.ComponentEditors, ofModule);
  std::erase_if(registry.PropertyEditors, ofModule);
  std::erase_if(registry.DemandLoad, ofModule);
  // The classes are withdrawn while their entries still exist; erasing the entries first would
  // lose the list of what to withdraw.
  for (const TClassRegistrationEntry& entry : registry.ClassRegistrations) {
    if (entry.Module == Module) UnRegisterClass(entry.Class);
  }
  std::erase_if(registry.ClassRegistrations, ofModule);
}

TClass FindClassRegisteredFrom(TModuleHandle Module) {
  // ModuleOf gives nil for an address in no module, so a nil Module would match such classes by
  // accident.
  if (Module == nullptr) return nullptr;
  const TRegistry& registry = Registry();
  for (const TPaletteEntry& entry : registry.Palette) {
    // The module's own entries do not count, because UnRegisterModule removes them before the
    // library is closed; only entries of others would be left pointing into it.
    if (entry.Module != Module && ModuleOf(entry.Class) == Module) return entry.Class;
  }
  for (const TComponentEditorEntry& entry : registry.ComponentEditors) {
    if (entry.Module == Module) continue;
    if (ModuleOf(entry.Editor.Class) == Module) return entry.Editor.Class;
    if (ModuleOf(entry.ComponentClass) == Module) return entry.ComponentClass;
  }
  for (const TPropertyEditorEntry& entry : registry.PropertyEditors) {
    if (entry.Module == Module) continue;
    if (ModuleOf(entry.Editor.Class) == Module) return entry.Editor.Class;
    // Entries for every component class have a nil ComponentClass, which names no module and is
    // passed over.
    if (entry.ComponentClass != nullptr && ModuleOf(entry.ComponentClass) == Module) {
      return entry.ComponentClass;
    }
  }
  return nullptr;
}

}  // namespace rtl
