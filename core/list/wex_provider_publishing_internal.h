// What the providers publish of the property model's options, in one place: the options with
// their defaults and storing rules, and, where the provider offers it, OwnsObjects (given by
// PublishOwnsObjects, since each provider stores it by its own rule). The providers over lines
// of text publish their own selection (PublishLineOptions).
#pragma once

#include "rtl/typinfo/register.h"

namespace wex {

// The switches of the special fields, and the class and index fields' names and sizes, which
// every provider publishes in this order.
template <class C>
void PublishSpecialFieldOptions(rtl::TPublisher<C>& P) {
  P.Property("AddClassField", &C::GetAddClassField, &C::SetAddClassField).Default(false);
  P.Property("AddIndexField", &C::GetAddIndexField, &C::SetAddIndexField).Default(false);
  P.Property("AddRecNoField", &C::GetAddRecNoField, &C::SetAddRecNoField).Default(false);
  P.Property("ClassFieldName", &C::GetClassFieldName, &C::SetClassFieldName)
      .Stored(&C::IsClassFieldNameStored);
  P.Property("ClassFieldSize", &C::GetClassFieldSize, &C::SetClassFieldSize)
      .Stored(&C::IsClassFieldSizeStored);
  P.Property("IndexFieldName", &C::GetIndexFieldName, &C::SetIndexFieldName)
      .Stored(&C::IsIndexFieldNameStored);
}

template <class C, class F>
void PublishProviderOptions(rtl::TPublisher<C>& P, F PublishOwnsObjects) {
  P.Property("ExactMatch", &C::GetExactMatch, &C::SetExactMatch).Default(false);
  PublishOwnsObjects(P);
  P.Property("PivotTable", &C::GetPivotTable, &C::SetPivotTable).Default(false);
  PublishSpecialFieldOptions(P);
  P.Property("NamesFieldName", &C::GetNamesFieldName, &C::SetNamesFieldName)
      .Stored(&C::IsNamesFieldNameStored);
  P.Property("NamesFieldSize", &C::GetNamesFieldSize, &C::SetNamesFieldSize)
      .Stored(&C::IsNamesFieldSizeStored);
  P.Property("RecNoFieldName", &C::GetRecNoFieldName, &C::SetRecNoFieldName)
      .Stored(&C::IsRecNoFieldNameStored);
  P.Property("StringFieldSize", &C::GetStringFieldSize, &C::SetStringFieldSize)
      .Stored(&C::IsStringFieldSizeStored);
  P.Property("ValuesFieldName", &C::GetValuesFieldName, &C::SetValuesFieldName)
      .Stored(&C::IsValuesFieldNameStored);
}

// For a provider that does not publish OwnsObjects.
template <class C>
void PublishProviderOptions(rtl::TPublisher<C>& P) {
  PublishProviderOptions(P, [](rtl::TPublisher<C>&) {});
}

// What the providers over lines of text publish, in this order: the options of the special
// fields with OwnsObjects (stored by IsOwnsObjectsStored), the item field's name and size, with
// Split the value field's, and with Pivot the options of the pivot layout.
template <class C>
void PublishLineOptions(rtl::TPublisher<C>& P, bool Split, bool Pivot) {
  P.Property("ExactMatch", &C::GetExactMatch, &C::SetExactMatch).Default(false);
  P.Property("OwnsObjects", &C::GetOwnsObjects, &C::SetOwnsObjects).Stored(&C::IsOwnsObjectsStored);
  PublishSpecialFieldOptions(P);
  P.Property("RecNoFieldName", &C::GetRecNoFieldName, &C::SetRecNoFieldName)
      .Stored(&C::IsRecNoFieldNameStored);
  P.Property("StringFieldSize", &C::GetStringFieldSize, &C::SetStringFieldSize)
      .Stored(&C::IsStringFieldSizeStored);
  P.Property("ItemFieldName", &C::GetItemFieldName, &C::SetItemFieldName)
      .Stored(&C::IsItemFieldNameStored);
  P.Property("ItemFieldSize", &C::GetItemFieldSize, &C::SetItemFieldSize)
      .Stored(&C::IsItemFieldSizeStored);
  if (Split) {
    P.Property("ValueFieldName", &C::GetValueFieldName, &C::SetValueFieldName)
        .Stored(&C::IsValueFieldNameStored);
    P.Property("ValueFieldSize", &C::GetValueFieldSize, &C::SetValueFieldSize)
        .Stored(&C::IsValueFieldSizeStored);
  }
  if (Pivot) {
    P.Property("PivotTable", &C::GetPivotTable, &C::SetPivotTable).Default(false);
    P.Property("NamesFieldName", &C::GetNamesFieldName, &C::SetNamesFieldName)
        .Stored(&C::IsNamesFieldNameStored);
    P.Property("NamesFieldSize", &C::GetNamesFieldSize, &C::SetNamesFieldSize)
        .Stored(&C::IsNamesFieldSizeStored);
    P.Property("ValuesFieldName", &C::GetValuesFieldName, &C::SetValuesFieldName)
        .Stored(&C::IsValuesFieldNameStored);
  }
}

}  // namespace wex
