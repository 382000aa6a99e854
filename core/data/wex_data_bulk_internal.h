// The frame of a bulk operation on a TWexCustomData (loading, saving, clearing and assigning
// rows): for as long as it lives the screen shows the busy cursor, the data-aware controls are
// suspended and the dataset presents every row in record order, with IndexFieldNames empty and
// Filtered off; all of it is put back when the frame goes, on every exit.
//
//   CheckBrowseMode();
//   TWexBulkFrame frame(nullptr, this, {.FirstOnExit = true});
//   ... Append, Post, Delete row after row, without a re-sort or a refresh per row ...
//   frame.Finish();                   // puts it all back; an error of doing so propagates
//
// Beside it: TWexPacketRollback, which lets a save or capture that fails leave the data packet as
// it was, and the rule by which the packet keeps the rows after a file operation.
//
// Internal to the unit WexData: not exported, not for applications.
#pragma once

#include <exception>
#include <optional>

#include "core/data/wex_custom_data.h"
#include "rtl/classes/string_list.h"
#include "rtl/ui/screen.h"

namespace wex {

struct TWexBulkOptions {
  // IndexFieldNames stays as it is, so that rows are read in index order (a save in index
  // order); Filtered is switched off all the same.
  bool KeepIndex = false;
  // First is called after IndexFieldNames and Filtered are put back, and again after the
  // controls are resumed, so the operation ends on the first row of the order restored.
  bool FirstOnExit = false;
};

// Source, when given, is another dataset whose controls are suspended too (the dataset rows
// are taken from); DataSet, when given, is the dataset whose controls are suspended and whose
// order is switched off. On entry: DataSet's CheckBrowseMode (a closed DataSet fails here), the
// busy cursor, Source's controls, DataSet's controls, IndexFieldNames saved and emptied (unless
// KeepIndex), Filtered saved and switched off. On exit, in this order: IndexFieldNames and Filtered
// put back (and First) unless DataSet is being destroyed, the cursor the application had set,
// Source's controls and DataSet's resumed (and First). A step of the entry that fails undoes the
// steps before it.
//
// Every step of the exit runs even when one before it fails. The operation ends with Finish,
// from which the first error of the exit propagates; a frame left without it, by an exception,
// runs the exit when it is destroyed and hands its errors to the application's exception
// handler, so that the exception that left it goes on.
class TWexBulkFrame {
 public:
  TWexBulkFrame(rtl::TDataSet* Source, TWexCustomData* DataSet, TWexBulkOptions Options = {});
  ~TWexBulkFrame();
  // Runs the exit and raises its first error. Once: the frame is done afterwards.
  void Finish();
  TWexBulkFrame(const TWexBulkFrame&) = delete;
  TWexBulkFrame& operator=(const TWexBulkFrame&) = delete;

 private:
  void Enter();
  // Runs the exit steps for what Enter has done and answers the first error among them.
  std::exception_ptr Leave();
  // The object errors of the exit are reported for: DataSet, else Source.
  rtl::TObject* Sender() const;

  rtl::TDataSet* FSource;
  TWexCustomData* FDataSet;
  TWexBulkOptions FOptions;
  bool FFinished = false;
  // How far Enter came.
  std::optional<rtl::TBusyCursor> FBusy;
  bool FSourceDisabled = false;
  bool FDataSetDisabled = false;
  bool FOrderSaved = false;
  rtl::String FIndexFieldNames;
  bool FFiltered = false;
};

// Keeps a copy of a dataset's packet lines and settings and puts them back when it goes, unless
// Commit was called: a save or capture that fails half-way leaves the packet as it was before,
// not half-filled. An error while putting them back goes to the application's exception handler,
// with the dataset as the object at fault.
class TWexPacketRollback {
 public:
  explicit TWexPacketRollback(TWexCustomData& DataSet);
  ~TWexPacketRollback();
  TWexPacketRollback(const TWexPacketRollback&) = delete;
  TWexPacketRollback& operator=(const TWexPacketRollback&) = delete;

  void Commit() { FCommitted = true; }

 private:
  TWexCustomData& FDataSet;
  TWexDataPacket& FPacket;
  rtl::TStringList FLines;
  bool FHeaderRow;
  rtl::WideChar FDecimalSeparator;
  rtl::WideChar FDateSeparator;
  rtl::WideChar FTimeSeparator;
  rtl::String FDateFormat;
  rtl::String FTimeFormat;
  bool FCommitted = false;
};

// The component is in the designer.
bool IsDesigning(const rtl::TComponent& Component);

// Whether the data packet keeps the rows after they were read from a file, written to one or
// taken from another dataset: for a dataset without a file, and in the designer, the rows are
// stored in the form file through the packet.
bool KeepsRowsInPacket(TWexCustomData& DataSet);

}  // namespace wex
