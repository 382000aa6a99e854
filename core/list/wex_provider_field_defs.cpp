// TWexCommonDataProvider: field definitions from the item class's published properties, the
// mapping of property types to field types with their sizes, and the pivot names.
#include <algorithm>
#include <vector>

#include "core/list/wex_common_data_provider.h"
#include "core/list/wex_field_attributes.h"
#include "core/list/wex_provider_list.h"
#include "rtl/system/format.h"
#include "rtl/ui/charsets.h"
#include "rtl/ui/colors.h"
#include "rtl/ui/graphics.h"

namespace wex {

using namespace rtl;

namespace {

// Text lengths rounded up to a multiple of 5.
Integer RoundedUp(std::size_t Length) { return static_cast<Integer>((Length + 4) / 5 * 5); }

// Every value from MinValue to MaxValue is measured, so the field has room for whichever name it
// shows: a longest name of 11 gives (11 + 4) / 5 * 5 = 15.
Integer LongestEnumName(const TEnumTypeInfo& Type) {
  std::size_t longest = 0;
  for (Int64 v = Type.MinValue(); v <= Type.MaxValue(); ++v)
    longest = std::max(longest, Type.GetName(v).size());
  return RoundedUp(longest);
}

// Every element's name and a separator.
Integer SetTextLength(const TSetTypeInfo& Type) {
  const TEnumTypeInfo& elements = *Type.CompType();
  std::size_t length = 0;
  // The sum covers the full set, every element present: names of 3, 4 and 6 give 4 + 5 + 7 = 16,
  // rounded up to 20.
  for (Int64 v = elements.MinValue(); v <= elements.MaxValue(); ++v)
    length += elements.GetName(v).size() + 1;
  return RoundedUp(length);
}

bool IsGraphicClass(TClass AClass) { return AClass->InheritsFrom(TGraphic::StaticClass()); }

// A persistent object that is not a component shows its own properties.
bool IsStructureClass(TClass AClass) {
  // Components descend from TPersistent too, so they are excluded explicitly; a component property
  // gets nested fields or a dataset only through a registered list provider.
  return AClass->InheritsFrom(TPersistent::StaticClass()) &&
         !AClass->InheritsFrom(TComponent::StaticClass());
}

// The registry is asked with the property's declared class, not that of an object it holds. A
// provider registered later affects only definitions and names built after it.
bool HasListProvider(TClass AClass, PPropInfo PropInfo) {
  return TWexProviderList::GetProviderClass(AClass, PropInfo->Name(),
                                            GetObjectPropClass(PropInfo)) != nullptr;
}

// Types are compared by identity, so an integer type with type info of its own ends as ftInteger.
// Without Exact the 8-bit types take a 16-bit field: ShortInt becomes ftSmallint, Byte becomes
// ftWord.
TFieldType IntegerFieldType(PTypeInfo Type, bool Exact) {
  if (Type == TypeInfo<ShortInt>()) return Exact ? ftShortint : ftSmallint;
  if (Type == TypeInfo<SmallInt>()) return ftSmallint;
  if (Type == TypeInfo<Byte>()) return Exact ? ftByte : ftWord;
  if (Type == TypeInfo<Word>()) return ftWord;
  if (Type == TypeInfo<Cardinal>()) return Exact ? ftLongWord : ftInteger;
  // These two are integers shown as text; GetDefaultFieldSize gives them fixed sizes, 25 and 20.
  if (Type == TypeInfo<TColor>() || Type == TypeInfo<TFontCharset>()) return ftString;
  return ftInteger;
}

// Currency and the date types arrive with the floating-point kind, so only their identity tells
// them apart. Exact matters for Single and Extended alone.
TFieldType FloatFieldType(PTypeInfo Type, bool Exact) {
  if (Type == TypeInfo<Currency>()) return ftCurrency;
  if (Type == TypeInfo<TDate>()) return ftDate;
  if (Type == TypeInfo<TTime>()) return ftTime;
  if (Type == TypeInfo<TDateTime>()) return ftDateTime;
  if (Type == TypeInfo<Single>()) return Exact ? ftSingle : ftFloat;
  if (Type == TypeInfo<Extended>()) return Exact ? ftExtended : ftFloat;
  return ftFloat;
}

// Whether a property of a kind other than class gives a pivot row.
bool GivesPivotRow(TTypeKind Kind) {
  switch (Kind) {
    case tkInteger:
    case tkChar:
    case tkEnumeration:
    case tkFloat:
    case tkString:
    case tkSet:
    case tkWChar:
    case tkLString:
    case tkWString:
    case tkVariant:
    case tkInt64:
    case tkUString:
      return true;
    // Interfaces end here although PropertyFieldType gives them a field, so a property can be a
    // column in the normal layout and have no row in the pivot one.
    default:
      return false;
  }
}

// The classes whose properties are being walked, so that a class holding an object of its own
// class (or of a class that holds it) is not walked again without end.
class TWalk {
 public:
  explicit TWalk(std::vector<TClass>& Path, TClass AClass) : FPath(Path) {
    FPath.push_back(AClass);
  }
  // Popping at scope end keeps only the current branch on the path: two sibling properties of one
  // class are both walked, and an exception during a walk still restores the path.
  ~TWalk() { FPath.pop_back(); }
  TWalk(const TWalk&) = delete;
  TWalk& operator=(const TWalk&) = delete;

  static bool IsWalking(const std::vector<TClass>& Path, TClass AClass) {
    return std::find(Path.begin(), Path.end(), AClass) != Path.end();
  }

 private:
  std::vector<TClass>& FPath;
};

}  // namespace

// For an object property the answer depends on the walk in progress: a class with a property of
// its own class gets ftUnknown for it during AddDefaultFieldDefs, but could get ftADT when asked
// outside a walk.
TFieldType TWexCommonDataProvider::PropertyFieldType(TClass AClass, PPropInfo PropInfo) const {
  const PTypeInfo type = PropInfo->PropType();
  const bool exact = FExactMatch;
  switch (PropInfo->Kind()) {
    case tkInteger:
      return IntegerFieldType(type, exact);
    case tkChar:
      return exact ? ftByte : ftWord;
    case tkWChar:
      return ftWord;
    case tkEnumeration:
      return type == TypeInfo<bool>() ? ftBoolean : ftString;
    case tkFloat:
      return FloatFieldType(type, exact);
    case tkString:
    case tkLString:
    case tkSet:
      return ftString;
    case tkUString:
      return type == TypeInfo<Memo>() ? ftMemo : ftString;
    case tkWString:
      return type == TypeInfo<WideMemo>() ? ftWideMemo : ftWideString;
    case tkVariant:
      return ftVariant;
    case tkInt64:
      return ftLargeint;
    case tkInterface:
      return type == TypeInfo<IDispatch>() ? ftIDispatch : ftInterface;
    case tkClass: {
      const TClass propClass = GetObjectPropClass(PropInfo);
      // The list provider is asked first because a class it serves, such as a collection, may also
      // be persistent and would otherwise become ftADT. Graphics likewise come before the
      // structure test.
      if (HasListProvider(AClass, PropInfo)) return ftDataSet;
      if (IsGraphicClass(propClass)) return ftGraphic;
      if (IsStructureClass(propClass) && !TWalk::IsWalking(FWalkedClasses, propClass)) return ftADT;
      return ftUnknown;
    }
    default:
      return ftUnknown;
  }
}

Integer TWexCommonDataProvider::GetDefaultFieldSize(TClass, PPropInfo PropInfo,
                                                    TFieldType FieldType) {
  // Only these two text types carry a size; 0 makes AddPropertyFieldDef leave the definition's
  // size alone.
  if (FieldType != ftString && FieldType != ftWideString) return 0;
  const PTypeInfo type = PropInfo->PropType();
  if (type == TypeInfo<TColor>()) return 25;
  if (type == TypeInfo<TFontCharset>()) return 20;
  if (const auto* enumeration = type->As<TEnumTypeInfo>()) return LongestEnumName(*enumeration);
  if (const auto* set = type->As<TSetTypeInfo>()) return SetTextLength(*set);
  // The attribute is read after the enumeration and set cases, so it has no effect on properties
  // of those types.
  if (const auto* size = FindAttribute<FieldSizeAttribute>(PropInfo->Attributes()))
    return size->GetValue();
  return GetStringFieldSize();
}

TFieldDef* TWexCommonDataProvider::AddSpecialFieldDef(TFieldDefs* FieldDefs, const String& Name,
                                                      TFieldType DataType, Integer Size) {
  TFieldDef* def = FieldDefs->AddFieldDef();
  def->SetDisplayName(Name);
  def->SetDataType(DataType);
  def->SetSize(Size);
  // The ftVariant definitions are the pivot value columns, which SetFieldData writes through to
  // the items; the other special fields have no write path there.
  if (DataType != ftVariant) def->SetAttributes({faReadonly});
  return def;
}

void TWexCommonDataProvider::AddFieldDefs(TFieldDefs* FieldDefs) {
  if (FAddIndexField) AddSpecialFieldDef(FieldDefs, GetIndexFieldName(), ftInteger, 0);
  if (FAddRecNoField) AddSpecialFieldDef(FieldDefs, GetRecNoFieldName(), ftInteger, 0);
  if (FAddClassField)
    AddSpecialFieldDef(FieldDefs, GetClassFieldName(), ftString, GetClassFieldSize());
  const TClass itemClass = ItemClass();
  // Without an item class the definitions end with the special fields switched on above.
  if (itemClass == nullptr) return;
  if (!GetPivotTable()) {
    AddDefaultFieldDefs(FieldDefs, itemClass);
    return;
  }
  AddSpecialFieldDef(FieldDefs, GetNamesFieldName(), ftString, GetNamesFieldSize());
  const String values = GetValuesFieldName();
  AddSpecialFieldDef(FieldDefs, values, ftVariant, 0);
  // The first value column exists even with no items, so the loop starts at 1: three items give
  // "_Values", "_Values_1" and "_Values_2". PlanOf reads the item number back from this name, so
  // the two must keep the same format.
  for (Integer k = 1; k < GetItemCount(); ++k)
    AddSpecialFieldDef(FieldDefs, Format("%s_%d", {values, k}), ftVariant, 0);
}

void TWexCommonDataProvider::AddDefaultFieldDefs(TFieldDefs* FieldDefs, TClass AClass) {
  if (AClass == nullptr) return;
  // AClass has to be on the path before its properties are typed, since PropertyFieldType consults
  // the path to stop at a class already being walked.
  TWalk walk(FWalkedClasses, AClass);
  for (PPropInfo prop : GetPropList(AClass)) {
    TFieldDef* def =
        AddPropertyFieldDef(FieldDefs, AClass, prop, PropertyFieldType(AClass, prop), 0);
    // Nested properties go into the child definitions under their plain names; the nesting itself
    // holds the path that the pivot layout spells with dots.
    if (def != nullptr && def->GetDataType() == ftADT)
      AddDefaultFieldDefs(def->GetChildDefs(), GetObjectPropClass(prop));
  }
}

TFieldDef* TWexCommonDataProvider::AddPropertyFieldDef(TFieldDefs* FieldDefs, TClass AClass,
                                                       PPropInfo PropInfo, TFieldType FieldType,
                                                       Integer FieldSize) {
  if (FieldType == ftUnknown) return nullptr;
  TFieldDef* def = FieldDefs->AddFieldDef();
  def->SetDisplayName(PropInfo->Name());
  def->SetDataType(FieldType);
  // A size of 0 asks for the default, and a default of 0 leaves the size unset.
  if (FieldSize == 0) FieldSize = GetDefaultFieldSize(AClass, PropInfo, FieldType);
  if (FieldSize > 0) def->SetSize(FieldSize);
  TFieldAttributes attributes = def->GetAttributes();
  // A property without a setter replaces the whole attribute set, so this must precede the Include
  // below, or faInvisible would be lost.
  if (!PropInfo->IsWritable()) attributes = {faReadonly};
  if (FindAttribute<FieldInvisibleAttribute>(PropInfo->Attributes()) != nullptr)
    attributes.Include(faInvisible);
  def->SetAttributes(attributes);
  return def;
}

void TWexCommonDataProvider::AddDefaultPropNames(TStrings* List, TClass AClass,
                                                 const String& Prefix) {
  if (AClass == nullptr) return;
  TWalk walk(FWalkedClasses, AClass);
  for (PPropInfo prop : GetPropList(AClass)) {
    if (prop->Kind() != tkClass) {
      if (GivesPivotRow(prop->Kind())) List->Add(Prefix + prop->Name());
      continue;
    }
    const TClass propClass = GetObjectPropClass(prop);
    // Lists and graphics have no single value to put in a pivot cell, so they give no row and
    // their own properties are not walked.
    if (HasListProvider(AClass, prop) || IsGraphicClass(propClass)) continue;
    // The prefix grows with each level: "Size" inside a property "Font" is added as "Font.Size",
    // the path PivotPathOf later resolves from the item.
    if (IsStructureClass(propClass) && !TWalk::IsWalking(FWalkedClasses, propClass))
      AddDefaultPropNames(List, propClass, Prefix + prop->Name() + ".");
  }
}

Integer TWexCommonDataProvider::GetPropCount() {
  // The names are built on first demand and kept while there are any; the count must be taken
  // afterwards, or the first call would miss them.
  if (PropNames().GetCount() == 0) AddDefaultPropNames(&PropNames(), ItemClass(), "");
  return TWexCustomDataProvider::GetPropCount();
}

}  // namespace wex
