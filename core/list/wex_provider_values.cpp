// TWexCommonDataProvider: property values to and from variants, by the property's type.
#include <cstring>

#include "core/list/messages.h"
#include "core/list/wex_common_data_provider.h"
#include "rtl/classes/memory_stream.h"
#include "rtl/db/db_error.h"
#include "rtl/ui/charsets.h"
#include "rtl/ui/colors.h"
#include "rtl/ui/graphics.h"

namespace wex {

using namespace rtl;

namespace {

bool IsGraphicProperty(PPropInfo PropInfo) {
  return PropInfo->Kind() == tkClass &&
         GetObjectPropClass(PropInfo)->InheritsFrom(TGraphic::StaticClass());
}

TGraphic* GraphicOf(TObject* Instance, PPropInfo PropInfo) {
  return static_cast<TGraphic*>(GetObjectProp(Instance, PropInfo));
}

// What the graphic writes to a stream, as a byte array 0 .. n-1; Unassigned when it is empty.
Variant GraphicBytes(const TGraphic* Graphic) {
  if (Graphic == nullptr || Graphic->GetEmpty()) return Unassigned();
  TMemoryStream stream;
  Graphic->SaveToStream(stream);
  const auto size = static_cast<Integer>(stream.GetSize());
  Variant bytes = VarArrayCreate(0, size - 1, varByte);
  std::memcpy(VarArrayLock(bytes), stream.GetMemory(), static_cast<std::size_t>(size));
  VarArrayUnlock(bytes);
  return bytes;
}

// The graphic reads the bytes back; no bytes (Null, empty) read as an empty image.
void LoadGraphic(TGraphic& Graphic, const Variant& Value) {
  TMemoryStream stream;
  if (!VarIsNull(Value) && !VarIsEmpty(Value)) {
    Variant bytes = VarAsType(Value, varArray | varByte);
    const Integer count = VarArrayHighBound(bytes, 1) - VarArrayLowBound(bytes, 1) + 1;
    stream.WriteBuffer(VarArrayLock(bytes), count);
    VarArrayUnlock(bytes);
    stream.SetPosition(0);
  }
  Graphic.LoadFromStream(stream);
}

}  // namespace

Variant TWexCommonDataProvider::ReadProperty(TObject* Instance, PPropInfo PropInfo) {
  const PTypeInfo type = PropInfo->PropType();
  if (type == TypeInfo<TColor>())
    return ColorToString(static_cast<TColor>(GetOrdProp(Instance, PropInfo)));
  if (type == TypeInfo<TFontCharset>()) {
    String ident;
    CharsetToIdent(static_cast<Integer>(GetOrdProp(Instance, PropInfo)), ident);
    return ident;
  }
  if (IsGraphicProperty(PropInfo)) return GraphicBytes(GraphicOf(Instance, PropInfo));
  if (PropInfo->Kind() == tkInterface) return Variant(GetInterfaceProp(Instance, PropInfo));
  // Booleans, enumerations by name, sets by their names, objects as references, the rest as
  // themselves.
  return GetPropValue(Instance, PropInfo, true);
}

void TWexCommonDataProvider::WriteProperty(TObject* Instance, PPropInfo PropInfo,
                                           const Variant& Value) {
  const PTypeInfo type = PropInfo->PropType();
  if (type == TypeInfo<TColor>()) {
    SetOrdProp(Instance, PropInfo, StringToColor(VarToStr(Value)));
  } else if (type == TypeInfo<TFontCharset>()) {
    TFontCharset charset;
    const String text = VarToStr(Value);
    if (!IdentToCharset(text, charset)) DatabaseErrorFmt(SInvalidCharset, {text}, this);
    SetOrdProp(Instance, PropInfo, charset);
  } else if (type == TypeInfo<bool>()) {
    SetOrdProp(Instance, PropInfo, Value.AsBoolean() ? 1 : 0);
  } else if (IsGraphicProperty(PropInfo)) {
    if (TGraphic* graphic = GraphicOf(Instance, PropInfo)) LoadGraphic(*graphic, Value);
  } else if (PropInfo->Kind() == tkInterface) {
    SetInterfaceProp(Instance, PropInfo, Value.AsInterface().Get());
  } else {
    SetPropValue(Instance, PropInfo, Value);
  }
}

TObject* TWexCommonDataProvider::WalkPath(TObject* Item, TPropPath& Path, PPropInfo& Last) {
  TObject* owner = Path.Walk(Item, Last);
  if (owner != nullptr && Last == nullptr)
    DatabaseErrorFmt(SPropertyNotFound, {Path.GetLastName()}, this);
  return owner;
}

Variant TWexCommonDataProvider::ReadPath(TObject* Item, TPropPath& Path) {
  PPropInfo last;
  TObject* owner = WalkPath(Item, Path, last);
  return owner != nullptr ? ReadProperty(owner, last) : Null();
}

void TWexCommonDataProvider::WritePath(TObject* Item, TPropPath& Path, const Variant& Value) {
  PPropInfo last;
  TObject* owner = WalkPath(Item, Path, last);
  if (owner == nullptr) DatabaseErrorFmt(SNilPathObject, {Path.GetPath()}, this);
  WriteProperty(owner, last, Value);
}

Variant TWexCommonDataProvider::GetPropertyValue(TObject* Instance, const String& PropName) {
  TPropPath path(PropName);
  return ReadPath(Instance, path);
}

void TWexCommonDataProvider::SetPropertyValue(TObject* Instance, const String& PropName,
                                              const Variant& Value) {
  TPropPath path(PropName);
  WritePath(Instance, path, Value);
}

}  // namespace wex
