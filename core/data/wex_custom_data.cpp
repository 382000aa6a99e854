// TWexCustomData and TWexData: construction, destruction and the classes' registration.
#include "core/data/wex_custom_data.h"

#include "core/data/wex_data_catalogue.h"
#include "core/data/wex_data_packet.h"
#include "core/data/wex_definition_internal.h"
#include "core/data/wex_index_list.h"
#include "rtl/classes/exception_handler.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexCustomData)
RTL_IMPLEMENT_CLASS(TWexData)
// Form files name the component by its class.
RTL_REGISTER_CLASS(TWexData);
// After the component's Name and Tag, 52 properties in the order a form file lists them.
RTL_PUBLISHED(TWexData) {
  PublishDataSetProperties(P, {"Active",          "AutoCalcFields",
                               "DataAssign",      "DataFormat",
                               "DataPacket",      "DataStorage",
                               "DataSetField",    "DetailFields",
                               "DefaultWidth",    "FieldDefs",
                               "FileName",        "Filtered",
                               "IndexFieldNames", "InternalCalcFieldNames",
                               "MasterFields",    "MasterSource",
                               "ObjectView",      "ReadOnly",
                               "Reversed",        "Sorted",
                               "StoreDefs"});
  PublishDataSetEvents(P, {"OnCompareRecords", "OnCountRecords", "OnCreateNested", "OnDeleteRecord",
                           "OnGetFieldData", "OnInsertRecord", "OnSetFieldData"});
}

TWexCustomData::TWexCustomData(TComponent* AOwner)
    : TDataSet(AOwner),
      FOwnCompareRecords(DefinitionCalled(*this, &TWexCustomData::CompareRecords)),
      FOwnLocateOperations(LocateOperations()),
      FMasterDataLink(std::make_unique<TMasterDataLink>(this)),
      FOwnSaveFieldText(DefinitionCalled(*this, &TWexCustomData::GetSaveFieldText)) {
  FMasterDataLink->SetOnMasterChange([this](TObject* Sender) { MasterChanged(Sender); });
  FMasterDataLink->SetOnMasterDisable([this](TObject* Sender) { MasterDisabled(Sender); });
  SetObjectView(true);
}

TWexCustomData::~TWexCustomData() {
  // ~TDataSet cannot reach the overrides any more: close while they are still this class's.
  Destroying();
  try {
    Close();
  } catch (...) {
    // No error leaves a destructor; the application hears of it.
    ApplicationHandleException(this);
  }
  FDataPacket.Reset();
  FDataFormat.Reset();
  FDataAssign.Reset();
  FModifiedFields.clear();
  FMasterDataLink.reset();
  FIndexFields.clear();
  FIndexList.reset();
}

TWexData::~TWexData() = default;

}  // namespace wex
