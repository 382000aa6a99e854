// The references that wait for a root that has not been read yet (reader.h, References): who
// waits, for which component, and when the wait ends. Only TReader and GlobalFixupReferences
// use it.
#pragma once

#include "rtl/classes/component.h"
#include "rtl/system/types.h"

namespace rtl {

class TPropInfo;

class TGlobalFixups {
 public:
  // Keeps the reference of Component's property (Instance is the object that has it, Component
  // or one of its sub-objects) until Reference can be found from Root. Root is marked csFixups
  // meanwhile; the wait ends when Root or Component is destroyed.
  static void Add(TComponent* Root, TComponent* Component, TPersistent* Instance,
                  const TPropInfo* PropInfo, const String& Reference);
  // Sets every waiting reference that can be found now; a setter's error goes to the
  // application-wide exception handler.
  static void Resolve();
  // Drops the references that wait for Gone, a root or component being destroyed.
  static void Forget(TComponent* Gone);
};

}  // namespace rtl
