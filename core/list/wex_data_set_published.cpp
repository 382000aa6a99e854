// What the object-backed dataset classes publish: after the component's Name and Tag, 44
// properties and events (the table 43, without DataSetField; the data list 47, with
// ListClassName, ListComponent and ListPropName), over the dataset catalogue. Their
// field definitions and rows come from the provider, so the definitions, the sort switches and
// the data events of TWexData are not among them. A typed dataset's DataProvider is its built-in
// provider, read-only; its options are stored as those of a sub-component
// ("DataProvider.AddIndexField = True").
#include "core/data/wex_data_catalogue.h"
#include "core/list/wex_custom_data_provider.h"
#include "core/list/wex_custom_list_provider.h"
#include "core/list/wex_data_list_data_set.h"
#include "core/list/wex_typed_data_set.h"

namespace wex {

using namespace rtl;

namespace {

enum TDataSetFieldPublishing : Byte { dfPublished, dfLeftOut };

// The properties of every object-backed dataset class, DataProvider as the class gives it, and
// where the list is (Where) for a data list.
template <class C>
void PublishObjectDataSet(
    TPublisher<C>& P, TDataSetMember<C> DataProvider,
    TDataSetFieldPublishing DataSetField = dfPublished,
    std::type_identity_t<std::initializer_list<TDataSetMember<C>>> Where = {}) {
  PublishDataSetProperties(
      P, {"Active", "AutoCalcFields", "DataAssign", "DataFormat", "DataPacket", DataProvider});
  if (DataSetField == dfPublished) PublishDataSetProperties(P, {"DataSetField"});
  PublishDataSetProperties(P, {"DataStorage", "DetailFields", "DefaultWidth", "FileName",
                               "Filtered", "IndexFieldNames", "InternalCalcFieldNames"});
  PublishDataSetProperties(P, Where);
  PublishDataSetProperties(P, {"MasterFields", "MasterSource", "ObjectView", "ReadOnly"});
  PublishDataSetEvents(
      P, {"OnCreateNested", {"OnInitInstance", &C::GetOnInitInstance, &C::SetOnInitInstance}});
}

// A typed dataset class: the built-in provider, read-only.
template <class C>
void PublishTypedDataSet(TPublisher<C>& P, TDataSetFieldPublishing DataSetField = dfPublished) {
  PublishObjectDataSet(P, {"DataProvider", &C::GetDataProvider}, DataSetField);
}

}  // namespace

RTL_PUBLISHED(TWexDataSet) {
  using C = TWexDataSet;
  PublishObjectDataSet(P, {"DataProvider", &C::GetDataProvider, &C::SetDataProvider});
}

RTL_PUBLISHED(TWexDataList) {
  using C = TWexDataList;
  PublishObjectDataSet(P, {"DataProvider", &C::GetDataProvider, &C::SetDataProvider}, dfPublished,
                       {{"ListClassName", &C::GetListClassName},
                        {"ListComponent", &C::GetListComponent, &C::SetListComponent},
                        {"ListPropName", &C::GetListPropName, &C::SetListPropName}});
}

RTL_PUBLISHED(TWexArray) { PublishTypedDataSet(P); }
RTL_PUBLISHED(TWexList) { PublishTypedDataSet(P); }
RTL_PUBLISHED(TWexTable) { PublishTypedDataSet(P, dfLeftOut); }
RTL_PUBLISHED(TWexObject) { PublishTypedDataSet(P); }
RTL_PUBLISHED(TWexCollection) { PublishTypedDataSet(P); }

}  // namespace wex
