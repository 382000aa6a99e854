/*
 * Builds a dataset's fields from column definitions and keeps the definitions, their name index
 * and the dataset in step. A setter that meets a new value stores it and calls Changed, which ends
 * in TFieldDefs::Update(Item); that call marks the flattened list stale and reports the change to
 * the dataset. Child definitions reach the dataset by climbing from collection to parent
 * definition until a top-level collection answers. TFieldDefs::Update() runs the other way,
 * letting the dataset fill the collection while FInternalUpdate silences those reports.
 * CreateField then turns a definition, with its children, into fields.
 */
#include "rtl/db/field_defs.h"

#include "rtl/db/bcd_fields.h"
#include "rtl/db/dataset.h"
#include "rtl/db/field.h"
#include "rtl/db/fields.h"
#include "rtl/db/messages.h"
#include "rtl/db/object_fields.h"
#include "rtl/db/string_fields.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TFieldDef)
RTL_IMPLEMENT_CLASS(TFieldDefs)
RTL_IMPLEMENT_CLASS(TFieldDefList)

// --- TFieldDef

TFieldDef::TFieldDef() = default;
TFieldDef::~TFieldDef() = default;

void TFieldDef::Assign(const TPersistent* Source) {
  const auto* source = dynamic_cast<const TFieldDef*>(Source);
  if (source == nullptr) {
    Inherited::Assign(Source);
    return;
  }
  TFieldDefs* defs = GetFieldDefs();
  if (defs) defs->BeginUpdate();
  // Ends the update on every way out, so an exception from a setter below cannot leave the
  // collection locked in BeginUpdate.
  struct TEndUpdate {
    TFieldDefs* Defs;
    ~TEndUpdate() {
      if (Defs) Defs->EndUpdate();
    }
  } endUpdate{defs};
  // The name goes first because it can clash with another definition; a duplicate raises here,
  // before any other property has changed.
  SetName(source->FName);
  SetDataType(source->FDataType);
  SetSize(source->FSize);
  SetPrecision(source->FPrecision);
  SetAttributes(source->FAttributes);
  SetInternalCalcField(source->FInternalCalcField);
  // A source without children only empties a child collection that already exists; none is created
  // just to be cleared.
  if (source->GetHasChildDefs())
    GetChildDefs()->Assign(source->FChildDefs.get());
  else if (FChildDefs)
    FChildDefs->Clear();
}

TFieldDefs* TFieldDef::GetFieldDefs() const { return dynamic_cast<TFieldDefs*>(GetCollection()); }

TDataSet* TFieldDef::GetDataSet() const {
  const TFieldDefs* defs = GetFieldDefs();
  return defs ? defs->GetDataSet() : nullptr;
}

TFieldDef* TFieldDef::GetParentDef() const {
  const TFieldDefs* defs = GetFieldDefs();
  return defs ? defs->GetParentDef() : nullptr;
}

void TFieldDef::SetName(const String& Value) {
  if (Value == FName) return;
  TFieldDefs* defs = GetFieldDefs();
  if (defs != nullptr) {
    // The search ignores case, so changing "city" to "City" finds this same definition; comparing
    // with this lets such a rename through.
    const TFieldDef* other = defs->FindDef(Value);
    if (other != nullptr && other != this)
      DatabaseErrorFmt(SDuplicateFieldDefName, {Value}, defs->GetDataSet());
  }
  // The new name must be stored before DefRenamed runs, because the index reads it back through
  // GetName.
  FName = Value;
  if (defs != nullptr) defs->DefRenamed(this);
  Changed(false);
}

String TFieldDef::GetDisplayName() const {
  return FName.empty() ? Inherited::GetDisplayName() : FName;
}

String TFieldDef::GetFullName() const {
  const TFieldDef* parent = GetParentDef();
  return parent ? parent->GetFullName() + "." + FName : FName;
}

void TFieldDef::SetDataType(TFieldType Value) {
  if (Value == FDataType) return;
  FDataType = Value;
  Changed(false);
}

void TFieldDef::SetSize(Integer Value) {
  if (Value == FSize) return;
  // The check comes before the assignment, so a rejected size leaves the old one in place and
  // sends no change.
  if (Value < 0) DatabaseErrorFmt(SInvalidFieldSize, {Value, GetDisplayName()});
  FSize = Value;
  Changed(false);
}

void TFieldDef::SetPrecision(Integer Value) {
  if (Value == FPrecision) return;
  if (Value < 0) DatabaseErrorFmt(SInvalidFieldPrecision, {Value, GetDisplayName()});
  FPrecision = Value;
  Changed(false);
}

void TFieldDef::SetAttributes(TFieldAttributes Value) {
  if (Value == FAttributes) return;
  FAttributes = Value;
  Changed(false);
}

void TFieldDef::SetRequired(bool Value) {
  TFieldAttributes attributes = FAttributes;
  if (Value)
    attributes.Include(faRequired);
  else
    attributes.Exclude(faRequired);
  SetAttributes(attributes);
}

void TFieldDef::SetInternalCalcField(bool Value) {
  if (Value == FInternalCalcField) return;
  FInternalCalcField = Value;
  Changed(false);
}

TFieldAttributes TFieldDef::GetStoredAttributes() const {
  return FAttributes - TFieldAttributes{faInvisible};
}

void TFieldDef::SetStoredAttributes(TFieldAttributes Value) {
  // Takes everything but faInvisible from Value and that one element from the current set. With
  // {faReadonly, faInvisible} in memory, a stored {faRequired} gives {faRequired, faInvisible}.
  SetAttributes((Value - TFieldAttributes{faInvisible}) +
                (FAttributes * TFieldAttributes{faInvisible}));
}

// Zero and negative numbers count as not set; the definition at index 2 then answers 3.
Integer TFieldDef::GetFieldNo() const { return FFieldNo > 0 ? FFieldNo : GetIndex() + 1; }

TFieldDefs* TFieldDef::GetChildDefs() const {
  // Asking for the children creates the collection, even through a const definition. Code that
  // only wants to know whether there are any calls GetHasChildDefs, which creates nothing.
  if (!FChildDefs) FChildDefs = std::make_unique<TFieldDefs>(const_cast<TFieldDef*>(this));
  return FChildDefs.get();
}

void TFieldDef::SetChildDefs(const TFieldDefs* Value) { GetChildDefs()->Assign(Value); }

bool TFieldDef::GetHasChildDefs() const { return FChildDefs && FChildDefs->GetCount() > 0; }

TClass TFieldDef::GetFieldClass() const { return DefaultFieldClass(FDataType); }

TField* TFieldDef::CreateField(TComponent* Owner, TObjectField* ParentField,
                               const String& FieldName, bool CreateChildren) const {
  const TClass fieldClass = GetFieldClass();
  // Raised before anything is constructed, so a type without a field class leaves Owner untouched.
  if (fieldClass == nullptr) DatabaseErrorFmt(SUnknownFieldType, {GetDisplayName()}, GetDataSet());
  // Owned by Owner from here on; deleted again (leaving Owner) when a step below fails.
  std::unique_ptr<TField> field(static_cast<TField*>(fieldClass->Create(Owner)));
  field->SetFieldName(FieldName.empty() ? FName : FieldName);
  field->SetFieldType(FDataType);
  if (FSize != 0) field->SetSize(FSize);
  field->SetRequired(FAttributes.Contains(faRequired));
  field->SetReadOnly(FAttributes.Contains(faReadonly));
  // Only the two BCD classes take a precision; for other field classes a non-zero value is
  // ignored.
  if (FPrecision != 0) {
    if (auto* bcd = dynamic_cast<TBCDField*>(field.get())) bcd->SetPrecision(FPrecision);
    if (auto* fmtBcd = dynamic_cast<TFMTBCDField*>(field.get())) fmtBcd->SetPrecision(FPrecision);
  }
  if (FAttributes.Contains(faFixed)) {
    if (auto* text = dynamic_cast<TStringField*>(field.get())) text->SetFixedChar(true);
    if (auto* wide = dynamic_cast<TWideStringField*>(field.get())) wide->SetFixedChar(true);
  }
  if (FInternalCalcField) field->SetFieldKind(fkInternalCalc);
  // The field joins its parent or the dataset only after its properties are set, so a size or
  // precision error comes before it is listed anywhere.
  if (ParentField != nullptr)
    field->SetParentField(ParentField);
  else
    field->SetDataSet(GetDataSet());
  // A dataset field's child definitions are its nested dataset's, which makes its own fields.
  auto* objectField = dynamic_cast<TObjectField*>(field.get());
  if (CreateChildren && objectField != nullptr && FDataType != ftDataSet && GetHasChildDefs()) {
    // Each child gets the same Owner but this field as its parent. The empty name makes it use its
    // own definition's name, and passing true carries the recursion down to deeper levels.
    for (Integer i = 0; i < FChildDefs->GetCount(); ++i)
      FChildDefs->GetFieldDef(i)->CreateField(Owner, objectField, String(), true);
  }
  return field.release();
}

// --- TFieldDefs

TFieldDefs::TFieldDefs(TDataSet* ADataSet)
    : TCollectionOf<TFieldDef>(ADataSet), FDataSet(ADataSet) {
  SetPropName("FieldDefs");
}

TFieldDefs::TFieldDefs(TFieldDef* AParentDef)
    : TCollectionOf<TFieldDef>(AParentDef), FParentDef(AParentDef) {
  SetPropName("ChildDefs");
}

TFieldDefs::~TFieldDefs() = default;

TDataSet* TFieldDefs::GetDataSet() const {
  return FParentDef != nullptr ? FParentDef->GetDataSet() : FDataSet;
}

TFieldDef* TFieldDefs::AddFieldDef() { return TCollectionOf<TFieldDef>::Add(); }

void TFieldDefs::Add(const String& Name, TFieldType DataType, Integer Size, bool Required) {
  // All three checks run before AddFieldDef, so a refused call adds no half-filled definition.
  if (Name.empty()) DatabaseError(SFieldNameMissing, GetDataSet());
  if (FindDef(Name) != nullptr) DatabaseErrorFmt(SDuplicateFieldDefName, {Name}, GetDataSet());
  if (Size < 0) DatabaseErrorFmt(SInvalidFieldSize, {Size, Name});
  // Groups the insertion and the four setters into one change notification.
  TUpdateGuard<TCollection> batch(*this);
  TFieldDef* def = AddFieldDef();
  def->SetName(Name);
  def->SetDataType(DataType);
  def->SetSize(Size);
  def->SetRequired(Required);
}

Integer TFieldDefs::IndexOf(std::string_view Name) const {
  const TFieldDef* def = FindDef(Name);
  return def != nullptr ? def->GetIndex() : -1;
}

TFieldDef* TFieldDefs::Find(std::string_view Name) const {
  TFieldDef* def = FindDef(Name);
  if (def == nullptr) DatabaseErrorFmt(SFieldNotFound, {Name}, GetDataSet());
  return def;
}

TFieldDef* TFieldDefs::FindDef(std::string_view Name) const {
  // The index holds plain collection items, so items are fetched through the base class and cast
  // only to read a name. A miss becomes nullptr.
  const auto itemAt = [this](Integer Index) { return TCollection::GetItem(Index); };
  const auto nameOf = [](const TCollectionItem* Item) -> const String& {
    return static_cast<const TFieldDef*>(Item)->GetName();
  };
  return static_cast<TFieldDef*>(FNames.Find(Name, GetCount(), itemAt, nameOf).value_or(nullptr));
}

void TFieldDefs::DefRenamed(TFieldDef* Def) {
  // Removal goes by pointer, since the old name has already been overwritten by the time this
  // runs.
  FNames.Remove(Def);
  FNames.Add(Def->GetName(), Def);
}

void TFieldDefs::GetItemNames(TStrings* List) const {
  if (List == nullptr) return;
  TUpdateGuard<TStrings> batch(*List);
  List->Clear();
  for (Integer i = 0; i < GetCount(); ++i) List->Add(GetItem(i)->GetName());
}

// Climbs through the parent definitions, because the flag is set only on the collection being
// filled while changes may come from its nested child collections.
bool TFieldDefs::InInternalUpdate() const {
  if (FInternalUpdate) return true;
  const TFieldDefs* parent = FParentDef != nullptr ? FParentDef->GetFieldDefs() : nullptr;
  return parent != nullptr && parent->InInternalUpdate();
}

void TFieldDefs::Update() {
  if (FUpdated) return;
  // Null for child definitions, which are filled along with their top-level collection and so skip
  // InitFieldDefs.
  TDataSet* dataSet = FParentDef == nullptr ? FDataSet : nullptr;
  if (dataSet != nullptr) {
    // Clears the flag even when InitFieldDefs throws. FUpdated is then never set, and the next
    // call tries again.
    struct TInternalUpdateGuard {
      bool& Flag;
      ~TInternalUpdateGuard() { Flag = false; }
    } guard{FInternalUpdate};
    FInternalUpdate = true;
    dataSet->InitFieldDefs();
  }
  FUpdated = true;
}

void TFieldDefs::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  Inherited::Notify(Item, Action);
  // A new definition is indexed under whatever name it has, often empty, until DefRenamed files it
  // again.
  if (Action == cnAdded)
    FNames.Add(static_cast<TFieldDef*>(Item)->GetName(), Item);
  else
    FNames.Remove(Item);
}

void TFieldDefs::Update(TCollectionItem* Item) {
  Inherited::Update(Item);
  TDataSet* dataSet = GetDataSet();
  if (dataSet == nullptr) return;
  // Done before the loading and updating checks: those hold back only DefChanged, while the
  // flattened list must be rebuilt after any change, including one in a child collection.
  dataSet->GetFieldDefList()->SetUpdated(false);
  if (!dataSet->GetComponentState().Contains(csLoading) && !InInternalUpdate())
    dataSet->DefChanged(this);
}

// --- TFieldDefList

TFieldDefList::~TFieldDefList() = default;

TFieldDef* TFieldDefList::GetFieldDef(Integer Index) const {
  // The cast relies on UpdateList, which puts nothing but TFieldDef objects into the list.
  return static_cast<TFieldDef*>(GetObject(Index));
}

TFieldDef* TFieldDefList::Find(std::string_view Name) const {
  return static_cast<TFieldDef*>(FindObject(Name));
}

TFieldDef* TFieldDefList::FieldByName(std::string_view Name) const {
  return static_cast<TFieldDef*>(ObjectByName(Name));
}

void TFieldDefList::UpdateList() {
  Clear();
  // Walks depth first; the lambda receives itself as Self because it cannot name itself.
  // Definitions Name and Address with child City give "Name", "Address", "Address.City".
  const auto addDefs = [this](const TFieldDefs& Defs, const auto& Self) -> void {
    for (Integer i = 0; i < Defs.GetCount(); ++i) {
      TFieldDef* def = Defs.GetFieldDef(i);
      AddObject(def->GetFullName(), def);
      if (def->GetHasChildDefs()) Self(*def->GetChildDefs(), Self);
    }
  };
  addDefs(*GetDataSet()->GetFieldDefs(), addDefs);
}

RTL_PUBLISHED(TFieldDef) {
  P.Property("Name", &TFieldDef::GetName, &TFieldDef::SetName);
  // A definition whose only attribute is faInvisible reads here as the empty set, which equals the
  // default.
  P.Property("Attributes", &TFieldDef::GetStoredAttributes, &TFieldDef::SetStoredAttributes)
      .Default(TFieldAttributes());
  P.Property("ChildDefs", &TFieldDef::GetChildDefs, &TFieldDef::SetChildDefs)
      .Stored(&TFieldDef::GetHasChildDefs);
  P.Property("DataType", &TFieldDef::GetDataType, &TFieldDef::SetDataType).Default(ftUnknown);
  P.Property("Precision", &TFieldDef::GetPrecision, &TFieldDef::SetPrecision).Default(0);
  P.Property("Size", &TFieldDef::GetSize, &TFieldDef::SetSize).Default(0);
}

RTL_REGISTER_CLASS(TFieldDef);
RTL_REGISTER_CLASS(TFieldDefs);

}  // namespace rtl
