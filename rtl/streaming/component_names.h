// How a form file names a component that a property refers to, and how the reader finds the
// component again by that name.
//
//   GetComponentReference(Table1, Form1)   // "Table1" when Form1 owns Table1
//   GetComponentReference(Table1, Form2)   // "Data.Table1": Table1 of the data module Data
//   FindComponentReference("Data.Table1", Form2)
//
// A reference is the path of names from the root being written down to the component
// ("Panel1.Button1" for a component a component of the root owns), the root's own name for the
// root, and for a component outside the root's tree its owner's name and its own
// ("Module.Component"), or its name alone when it has no owner or its owner has no name.
//
// Other roots (forms, data modules) are found through the finders that are registered: the user
// interface registers one for the screen's forms and data modules. Finders are process-wide and
// belong, like every component, to the thread that uses the components.
#pragma once

#include "rtl/classes/component.h"
#include "rtl/system/export.h"
#include "rtl/system/types.h"

namespace rtl {

// The name by which Root's form file refers to Component (see above); empty when a component
// on the way has no name, so that no reference can be written.
WEXRTL_API String GetComponentReference(const TComponent* Component, const TComponent* Root);

// The component Name refers to from Root's form file, or nil. A path is first looked for in
// Root's tree (its first name may also be Root's own name), then among the other roots that the
// finders know.
WEXRTL_API TComponent* FindComponentReference(std::string_view Name, TComponent* Root);

// Answers the root component (a form, a data module) of that name, or nil.
using TFindGlobalComponent = TComponent* (*)(std::string_view Name);

// Adds or removes a finder; registering one twice keeps one entry, and a nil finder is ignored.
WEXRTL_API void RegisterFindGlobalComponentProc(TFindGlobalComponent Proc);
WEXRTL_API void UnRegisterFindGlobalComponentProc(TFindGlobalComponent Proc);

// The first component the finders answer for Name, asked in the order of their registration;
// nil when none knows it.
WEXRTL_API TComponent* FindGlobalComponent(std::string_view Name);

}  // namespace rtl
