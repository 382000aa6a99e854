// TWexCommonDataProvider: construction, the options and their defaults, inserting and deleting.
#include "core/list/wex_common_data_provider.h"

#include "core/list/messages.h"
#include "core/list/wex_provider_options_internal.h"
#include "rtl/db/db_error.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexCommonDataProvider)

TWexCommonDataProvider::TWexCommonDataProvider(TComponent* AOwner)
    : TWexCustomDataProvider(AOwner) {}

TWexCommonDataProvider::~TWexCommonDataProvider() = default;

// Option setters that affect the fields end here, so writing a value that is already in effect
// does not disturb the datasets.
void TWexCommonDataProvider::OptionChanged(bool Changed) {
  if (Changed) FieldDefsChanged();
}

void TWexCommonDataProvider::SetFlag(bool& Option, bool Value) {
  // Compared before the store, since Option refers to the field itself and would equal Value
  // afterwards. The announcement comes last, so whoever reacts to it already reads the new value.
  const bool changed = Value != Option;
  Option = Value;
  OptionChanged(changed);
}

void TWexCommonDataProvider::SetExactMatch(bool Value) { SetFlag(FExactMatch, Value); }

// Virtual, so a descendant can take the answer from its container instead. Code that frees row
// objects should therefore ask this method and not read the field.
bool TWexCommonDataProvider::GetOwnsObjects() const { return FOwnsObjects; }

void TWexCommonDataProvider::SetAddClassField(bool Value) { SetFlag(FAddClassField, Value); }

void TWexCommonDataProvider::SetAddIndexField(bool Value) { SetFlag(FAddIndexField, Value); }

void TWexCommonDataProvider::SetAddRecNoField(bool Value) { SetFlag(FAddRecNoField, Value); }

// An empty optional means "use the default", and the virtual default is asked on each call. With
// nothing stored the result is "_Class", or whatever a descendant returns from its override.
String TWexCommonDataProvider::GetClassFieldName() const {
  return FClassFieldName.value_or(DefaultClassFieldName());
}
String TWexCommonDataProvider::GetIndexFieldName() const {
  return FIndexFieldName.value_or(DefaultIndexFieldName());
}
String TWexCommonDataProvider::GetNamesFieldName() const {
  return FNamesFieldName.value_or(DefaultNamesFieldName());
}
String TWexCommonDataProvider::GetRecNoFieldName() const {
  return FRecNoFieldName.value_or(DefaultRecNoFieldName());
}
String TWexCommonDataProvider::GetValuesFieldName() const {
  return FValuesFieldName.value_or(DefaultValuesFieldName());
}
Integer TWexCommonDataProvider::GetClassFieldSize() const {
  return FClassFieldSize.value_or(DefaultClassFieldSize());
}
Integer TWexCommonDataProvider::GetNamesFieldSize() const {
  return FNamesFieldSize.value_or(DefaultNamesFieldSize());
}
Integer TWexCommonDataProvider::GetStringFieldSize() const {
  return FStringFieldSize.value_or(DefaultStringFieldSize());
}

// The name in effect is passed next to the stored one, so writing "_Class" while nothing is stored
// counts as no change and nothing is announced.
void TWexCommonDataProvider::SetClassFieldName(const String& Value) {
  OptionChanged(ChangeName(FClassFieldName, GetClassFieldName(), Value));
}
void TWexCommonDataProvider::SetIndexFieldName(const String& Value) {
  OptionChanged(ChangeName(FIndexFieldName, GetIndexFieldName(), Value));
}
void TWexCommonDataProvider::SetNamesFieldName(const String& Value) {
  OptionChanged(ChangeName(FNamesFieldName, GetNamesFieldName(), Value));
}
void TWexCommonDataProvider::SetRecNoFieldName(const String& Value) {
  OptionChanged(ChangeName(FRecNoFieldName, GetRecNoFieldName(), Value));
}
void TWexCommonDataProvider::SetValuesFieldName(const String& Value) {
  OptionChanged(ChangeName(FValuesFieldName, GetValuesFieldName(), Value));
}
// Sizes also pass the default, because a value of 0 or less goes back to it: with 30 stored,
// writing 0 makes the size 20 again and announces the change.
void TWexCommonDataProvider::SetClassFieldSize(Integer Value) {
  OptionChanged(ChangeSize(FClassFieldSize, GetClassFieldSize(), DefaultClassFieldSize(), Value));
}
void TWexCommonDataProvider::SetNamesFieldSize(Integer Value) {
  OptionChanged(ChangeSize(FNamesFieldSize, GetNamesFieldSize(), DefaultNamesFieldSize(), Value));
}
void TWexCommonDataProvider::SetStringFieldSize(Integer Value) {
  OptionChanged(
      ChangeSize(FStringFieldSize, GetStringFieldSize(), DefaultStringFieldSize(), Value));
}

// Compares the names in effect, not whether the optional holds something. A name that was set
// explicitly but equals the default is therefore still not stored.
bool TWexCommonDataProvider::IsClassFieldNameStored() const {
  return GetClassFieldName() != DefaultClassFieldName();
}
bool TWexCommonDataProvider::IsIndexFieldNameStored() const {
  return GetIndexFieldName() != DefaultIndexFieldName();
}
bool TWexCommonDataProvider::IsNamesFieldNameStored() const {
  return GetNamesFieldName() != DefaultNamesFieldName();
}
bool TWexCommonDataProvider::IsRecNoFieldNameStored() const {
  return GetRecNoFieldName() != DefaultRecNoFieldName();
}
bool TWexCommonDataProvider::IsValuesFieldNameStored() const {
  return GetValuesFieldName() != DefaultValuesFieldName();
}
bool TWexCommonDataProvider::IsClassFieldSizeStored() const {
  return GetClassFieldSize() != DefaultClassFieldSize();
}
bool TWexCommonDataProvider::IsNamesFieldSizeStored() const {
  return GetNamesFieldSize() != DefaultNamesFieldSize();
}
bool TWexCommonDataProvider::IsStringFieldSizeStored() const {
  return GetStringFieldSize() != DefaultStringFieldSize();
}

// The getters and the Is...Stored tests both call these, so overriding one moves the effective
// value and the storage test together. Return a constant answer: a default that varied would
// change field names without FieldDefsChanged being called.
String TWexCommonDataProvider::DefaultClassFieldName() const { return "_Class"; }
String TWexCommonDataProvider::DefaultIndexFieldName() const { return "_Index"; }
String TWexCommonDataProvider::DefaultNamesFieldName() const { return "_Names"; }
String TWexCommonDataProvider::DefaultRecNoFieldName() const { return "_RecNo"; }
String TWexCommonDataProvider::DefaultValuesFieldName() const { return "_Values"; }
Integer TWexCommonDataProvider::DefaultClassFieldSize() const { return 20; }
Integer TWexCommonDataProvider::DefaultNamesFieldSize() const { return 40; }
Integer TWexCommonDataProvider::DefaultStringFieldSize() const { return 80; }

// A provider without a container of its own cannot add or remove rows, so both edits end silently
// until a descendant overrides them.
void TWexCommonDataProvider::InsertItem(Integer) { Abort(); }

void TWexCommonDataProvider::DeleteItem(Integer) { Abort(); }

// The caller owns the result until a container has accepted it, and should hold it in a smart
// pointer meanwhile.
TObject* TWexCommonDataProvider::CreateItem() const {
  const TClass itemClass = ItemClass();
  // DatabaseError raises, so the lines below run only with a class. Passing this lets the message
  // name the provider.
  if (itemClass == nullptr) DatabaseError(SNoItemClass, this);
  if (!itemClass->CanCreate())
    DatabaseErrorFmt(SItemClassNotCreatable, {itemClass->ClassName()}, this);
  // A component class is made by its virtual constructor without owner, any other by its
  // default constructor.
  return itemClass->Create();
}

}  // namespace wex
