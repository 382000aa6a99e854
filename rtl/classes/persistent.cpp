/*
 * Implements the two-sided assignment, where Assign hands the destination to the source's
 * AssignTo, whose default turns back to the destination's AssignError.
 */
#include "rtl/classes/persistent.h"

#include "rtl/classes/messages.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TPersistent)

TPersistent::~TPersistent() = default;

void TPersistent::Assign(const TPersistent* Source) {
  // AssignError does not return, so the call through Source below is not reached with nil.
  if (Source == nullptr) AssignError(nullptr);
  Source->AssignTo(this);
}

TPersistent* TPersistent::GetOwner() const { return nullptr; }

String TPersistent::GetNamePath() const {
  const TPersistent* owner = GetOwner();
  String ownerPath = owner != nullptr ? owner->GetNamePath() : String();
  return ownerPath.empty() ? ClassName() : ownerPath + "." + ClassName();
}

// Dest raises the error, so the message names this object as source and Dest as destination.
void TPersistent::AssignTo(TPersistent* Dest) const { Dest->AssignError(this); }

void TPersistent::DefineProperties(TFiler*) {}

void TPersistent::AssignError(const TPersistent* Source) const {
  throw EConvertError(SAssignError,
                      {Source != nullptr ? Source->ClassName() : String("nil"), ClassName()});
}

}  // namespace rtl
