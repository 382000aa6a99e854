/*
 * Writes GUIDs as text and keeps the reference count of interfaced objects, which a successful
 * interface query raises and a yes-or-no query lowers again.
 */
#include "rtl/system/interface.h"

#include "rtl/system/conversions.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/messages.h"

namespace rtl {

void RaiseInvalidGUID(std::string_view Text) { throw EConvertError(SInvalidGUID, {Text}); }

String GUIDToString(const TGUID& Value) {
  String text(1, '{');
  text.append(IntToHex(Value.D1, 8)).append(1, '-');
  text.append(IntToHex(Value.D2, 4)).append(1, '-');
  text.append(IntToHex(Value.D3, 4)).append(1, '-');
  for (int i = 0; i < 8; ++i) {
    // The last eight bytes print as two groups, two bytes then six.
    if (i == 2) text += '-';
    text += IntToHex(Value.D4[i], 2);
  }
  text += '}';
  return text;
}

bool TInterfacedObject::QueryInterface(const TGUID& InterfaceID, void*& Obj) {
  return AnswerInterface<IInterface>(this, InterfaceID, Obj);
}

Integer TInterfacedObject::AddRef() {
  return FRefCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

Integer TInterfacedObject::Release() {
  // Acquire-release order lets the deleting thread see what others wrote before their releases;
  // the local count outlives the object.
  const Integer count = FRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (count == 0) delete this;
  return count;
}

TInterfacedObject::~TInterfacedObject() = default;

// Instance needs a reference already: from 0, the query counts to 1 and the release back to 0,
// freeing the object.
bool Supports(IInterface* Instance, const TGUID& IID) {
  void* found = nullptr;
  if (!Supports(Instance, IID, found)) return false;
  // The reference was taken on the object itself, whichever of its interfaces IID names.
  Instance->Release();
  return true;
}

bool Supports(IInterface* Instance, const TGUID& IID, void*& Out) {
  return Instance != nullptr && Instance->QueryInterface(IID, Out);
}

}  // namespace rtl
