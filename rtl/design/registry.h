// The registry of what design packages declare to the designer: the component palette (pages
// of component classes), component editors by component class, property editors by property
// type, owner class and name, and the demand-load state of a package. A package's Register
// operations fill it; the host reads it.
//
//   RegisterComponents("Wexbase", {TWexData::StaticClass()});
//   RegisterComponentEditor(TWexCustomData::StaticClass(),
//                           ComponentEditorClass<TWexDataSetEditor>());
//   RegisterPropertyEditor(TypeInfo<String>(), TWexCustomData::StaticClass(), "MasterFields",
//                          PropertyEditorClass<TWexDataFieldLinkProperty>());
//
// Lookup rules of the host:
// - Component editor: among the registrations whose class the component is (or descends
//   from), the one of the most derived class; of several for one class, the newest. Without
//   one, TDefaultEditor.
// - Property editor: a registration applies when its property type is the property's declared
//   type (for an object property, also an ancestor class of the declared class), its owner
//   class is nil or a class the component is (or descends from), and its name is empty or the
//   property's name (ignoring the case of A to Z). Of those that apply, one with a name beats
//   one without; then the more derived owner class; then the more derived property class; then
//   the newest. Without one, the standard editor of the property's kind.
//
// Modules. Every entry remembers the module that made it: the package whose Register operation
// runs inside a TRegistrationScope for it, nil (the program) outside one. UnRegisterModule
// withdraws a module's entries before the host unloads it. RegisterComponents also registers
// each class for the form files (RegisterClass) unless it is registered already, and
// UnRegisterModule takes back only those registrations.
//
// Registering is not checked: a class already on the palette keeps its first place, and nil
// classes are ignored. Process-wide; used from one thread, as the components are.
#pragma once

#include <initializer_list>
#include <vector>

#include "rtl/design/component_editor.h"
#include "rtl/design/module_images.h"
#include "rtl/design/property_editor.h"

namespace rtl {

WEXRTL_API void RegisterComponents(const String& Page, std::initializer_list<TClass> Classes);
WEXRTL_API void RegisterComponents(const String& Page, const std::vector<TClass>& Classes);
WEXRTL_API void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass);
// PropertyType nil applies to no property. An empty PropertyName applies to every property of
// the type.
WEXRTL_API void RegisterPropertyEditor(PTypeInfo PropertyType, TClass ComponentClass,
                                       const String& PropertyName,
                                       TPropertyEditorClass EditorClass);

// Whether the host loads a package when it starts (dlCheck), offers it unchecked (dlUncheck),
// or not at all (dlDisable).
enum TDemandLoadState : Byte { dlDisable, dlUncheck, dlCheck };
RTL_ENUMERATION(TDemandLoadState, dlDisable, dlUncheck, dlCheck)
// Sets the state of the module whose registration runs; a module that set none is dlCheck.
WEXRTL_API void ForceDemandLoadState(TDemandLoadState State);
WEXRTL_API TDemandLoadState GetDemandLoadState(TModuleHandle Module);

// --- What the host reads

struct TPaletteEntry {
  String Page;
  TClass Class;
  TModuleHandle Module;  // the module that registered it
};
// The palette pages in the order of their first registration, and a page's classes in the
// order they were registered.
WEXRTL_API std::vector<String> GetPalettePages();
WEXRTL_API std::vector<TPaletteEntry> GetPaletteEntries(std::string_view Page);
// The palette's entry of the class named ClassName (ignoring the case of A to Z), or nil.
WEXRTL_API const TPaletteEntry* FindPaletteEntry(std::string_view ClassName);

// The editor class for Component by the rules above.
WEXRTL_API TComponentEditorClass GetComponentEditorClass(const TComponent* Component);
WEXRTL_API TPropertyEditorClass GetPropertyEditorClass(const TPersistent* Component,
                                                       PPropInfo PropInfo);
// New editors of those classes; the caller owns them.
WEXRTL_API std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* Component,
                                                                IDesigner* Designer);
WEXRTL_API std::unique_ptr<TPropertyEditor> GetPropertyEditor(IDesigner* Designer,
                                                              const TDesignerSelections& Components,
                                                              PPropInfo PropInfo);

// --- Modules

// Makes the registrations done while it lives the entries of Module. Scopes nest.
class WEXRTL_API TRegistrationScope {
 public:
  explicit TRegistrationScope(TModuleHandle Module);
  TRegistrationScope(const TRegistrationScope&) = delete;
  TRegistrationScope& operator=(const TRegistrationScope&) = delete;
  ~TRegistrationScope();

 private:
  TModuleHandle FPrevious;
};

// Withdraws every entry Module made (palette, editors, demand-load state, the class
// registrations RegisterComponents made).
WEXRTL_API void UnRegisterModule(TModuleHandle Module);
// An entry of another module (or of the program) that points into Module's code: a palette
// class, a component editor class or a property editor class that lives in it; nil when there
// is none. Module's own entries are not counted: UnRegisterModule withdraws them.
WEXRTL_API TClass FindClassRegisteredFrom(TModuleHandle Module);

}  // namespace rtl
