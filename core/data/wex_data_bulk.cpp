#include "core/data/wex_data_bulk_internal.h"

#include "core/data/wex_data_packet.h"
#include "rtl/classes/exception_handler.h"
#include "rtl/ui/screen.h"

namespace wex {

using namespace rtl;

namespace {

// Hands Error to the application's exception handler, with Sender as the object at fault.
void ReportError(const std::exception_ptr& Error, TObject* Sender) {
  // The handler takes no exception argument, so the stored error is rethrown to make it current
  // inside the catch block.
  try {
    std::rethrow_exception(Error);
  } catch (...) {
    ApplicationHandleException(Sender);
  }
}

}  // namespace

bool IsDesigning(const TComponent& Component) {
  return Component.GetComponentState().Contains(csDesigning);
}

bool KeepsRowsInPacket(TWexCustomData& DataSet) {
  // A dataset with a file name outside the designer gives false; without DataStored the answer is
  // false even in the designer.
  return (DataSet.GetFileName().empty() || IsDesigning(DataSet)) && DataSet.GetDataStored();
}

// --- TWexBulkFrame

TWexBulkFrame::TWexBulkFrame(TDataSet* Source, TWexCustomData* DataSet, TWexBulkOptions Options)
    : FSource(Source), FDataSet(DataSet), FOptions(Options) {
  try {
    Enter();
  } catch (...) {
    // The error of the entry wins over one of undoing it.
    if (std::exception_ptr undoError = Leave()) ReportError(undoError, Sender());
    throw;
  }
}

TWexBulkFrame::~TWexBulkFrame() {
  if (FFinished) return;
  if (std::exception_ptr error = Leave()) ReportError(error, Sender());
}

void TWexBulkFrame::Finish() {
  FFinished = true;
  if (std::exception_ptr error = Leave()) std::rethrow_exception(error);
}

TObject* TWexBulkFrame::Sender() const {
  return FDataSet != nullptr ? static_cast<TObject*>(FDataSet) : FSource;
}

void TWexBulkFrame::Enter() {
  if (FDataSet != nullptr) FDataSet->CheckBrowseMode();
  FBusy.emplace();
  if (FSource != nullptr) {
    FSource->DisableControls();
    FSourceDisabled = true;
  }
  if (FDataSet == nullptr) return;
  FDataSet->DisableControls();
  FDataSetDisabled = true;
  FIndexFieldNames = FDataSet->GetIndexFieldNames();
  FFiltered = FDataSet->GetFiltered();
  FOrderSaved = true;
  if (!FOptions.KeepIndex) FDataSet->SetIndexFieldNames(String());
  FDataSet->SetFiltered(false);
}

std::exception_ptr TWexBulkFrame::Leave() {
  std::exception_ptr first;
  const auto step = [&](auto&& Restore) {
    try {
      Restore();
    } catch (...) {
      if (!first) {
        first = std::current_exception();
      } else {
        ApplicationHandleException(Sender());
      }
    }
  };
  const auto firstRow = [&] {
    if (FOptions.FirstOnExit && FDataSet->GetActive()) FDataSet->First();
  };
  // A dataset being destroyed is not sorted or filtered again: nobody will see its rows.
  if (FOrderSaved && !FDataSet->GetComponentState().Contains(csDestroying)) {
    step([&] { FDataSet->SetIndexFieldNames(FIndexFieldNames); });
    step([&] { FDataSet->SetFiltered(FFiltered); });
    step(firstRow);
  }
  FBusy.reset();
  if (FSourceDisabled) step([&] { FSource->EnableControls(); });
  if (FDataSetDisabled) {
    step([&] { FDataSet->EnableControls(); });
    step(firstRow);
  }
  return first;
}

// --- TWexPacketRollback

TWexPacketRollback::TWexPacketRollback(TWexCustomData& DataSet)
    : FDataSet(DataSet),
      FPacket(*DataSet.GetDataPacket()),
      FHeaderRow(FPacket.GetHeaderRow()),
      FDecimalSeparator(FPacket.GetDecimalSeparator()),
      FDateSeparator(FPacket.GetDateSeparator()),
      FTimeSeparator(FPacket.GetTimeSeparator()),
      FDateFormat(FPacket.GetDateFormat()),
      FTimeFormat(FPacket.GetTimeFormat()) {
  FLines.Assign(&FPacket);
}

TWexPacketRollback::~TWexPacketRollback() {
  if (FCommitted) return;
  try {
    FPacket.Assign(&FLines);
    FPacket.SetHeaderRow(FHeaderRow);
    FPacket.SetDecimalSeparator(FDecimalSeparator);
    FPacket.SetDateSeparator(FDateSeparator);
    FPacket.SetTimeSeparator(FTimeSeparator);
    FPacket.SetDateFormat(FDateFormat);
    FPacket.SetTimeFormat(FTimeFormat);
  } catch (...) {
    ApplicationHandleException(&FDataSet);
  }
}

}  // namespace wex
