// The designer interface: what a component or property editor asks of the designer of the form
// it works on. The host makes one designer per designed root (a form or a data module); the
// editors hold it as a counted reference for as long as they need it.
//
//   void Orders::SaveToDataPacket() {
//     FDesigner->GetComponentNames(TDataSet::StaticClass(), [&](const String& Name) {
//       Sources.Add(Name);                     // "Customers", "DataModule2.Orders"
//     });
//     TComponent* source = FDesigner->GetComponent(Sources.Get(0));
//     ...
//     FDesigner->Modified();                  // the form file must be saved again
//   }
//
// Dialogs. The editors' file dialogs, message boxes and modal forms go through the user
// interface driver (rtl/ui/ui_driver.h) that the host installs: a terminal, or a script in
// tests. The designer adds none of its own.
//
// IMenuItem is the menu entry the host made for one of a component editor's verbs, handed to
// the editor's PrepareItem so that it can enable or hide the entry before the menu shows.
#pragma once

#include <functional>

#include "rtl/classes/component.h"
#include "rtl/system/interface.h"

namespace rtl {

// Receives one text: a component name, a property value.
using TGetStrProc = std::function<void(const String& S)>;

class WEXRTL_API IDesigner : public virtual IInterface {
 public:
  static constexpr TGUID IID = StringToGUID("{0E8A1B52-6C3D-4F70-9A15-3B7C2D4E8F01}");

  // The designed root: a form or a data module.
  virtual TComponent* GetRoot() = 0;
  // Calls Proc once for each component of class AClass (or a descendant) that the designer
  // offers: those of its root by their names, and those of the other roots the host holds open
  // by the root's name, a dot and their own ("DataModule2.Orders"). The root itself is not
  // offered.
  virtual void GetComponentNames(TClass AClass, const TGetStrProc& Proc) = 0;
  // The component of a name GetComponentNames gives, or nil.
  virtual TComponent* GetComponent(const String& Name) = 0;
  // The name GetComponentNames gives Component; empty for one the designer does not offer.
  virtual String GetComponentName(TComponent* Component) = 0;
  // Tells the host that the designed root changed, so that its form file must be saved again.
  virtual void Modified() = 0;

 protected:
  ~IDesigner() = default;
};

class WEXRTL_API IMenuItem : public virtual IInterface {
 public:
  static constexpr TGUID IID = StringToGUID("{0E8A1B52-6C3D-4F70-9A15-3B7C2D4E8F02}");

  virtual String GetCaption() = 0;
  virtual void SetCaption(const String& Value) = 0;
  virtual bool GetEnabled() = 0;
  virtual void SetEnabled(bool Value) = 0;
  virtual bool GetVisible() = 0;
  virtual void SetVisible(bool Value) = 0;

 protected:
  ~IMenuItem() = default;
};

}  // namespace rtl
