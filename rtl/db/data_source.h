// TDataSource connects a dataset to any number of data links; TDataLink is what a data-aware
// control (a grid, an edit box) or another dataset (a detail's master link) holds to hear what
// happens to the dataset; TMasterDataLink is the link a detail dataset keeps to its master.
//
//   TDataSource* source = new TDataSource(Form);
//   source->SetDataSet(Orders);
//   TGridLink grid;                        // a TDataLink descendant
//   grid.SetBufferCount(10);               // it shows ten rows
//   grid.SetDataSource(source);            // the dataset's ring grows to ten rows
//   Orders->Next();                        // grid hears DataSetScrolled(0) or (1)
//
// A link has a window of its own into the dataset's ring: GetBufferCount() rows starting at the
// row the link chose, kept so that the active row stays inside it. GetActiveRecord() is the
// active row's index in that window, GetRecordCount() the number of rows the window holds. When
// the dataset moves, each link's window moves only as far as it must, and the link hears how far
// (DataSetScrolled), so links of different sizes can share one dataset.
//
// TDataSource publishes AutoEdit and Enabled (both default true), DataSet, OnDataChange,
// OnStateChange and OnUpdateData.
//
// Lifetimes: a link does not own its data source and a data source does not own its dataset or
// its links. A data source watches its dataset (free notification) and lets go of it when it is
// destroyed; a data source that is destroyed detaches its links first, and a link that is
// destroyed leaves its data source.
#pragma once

#include <vector>

#include "rtl/classes/component.h"
#include "rtl/classes/event.h"
#include "rtl/classes/notify_event.h"
#include "rtl/classes/persistent.h"
#include "rtl/db/dataset.h"

namespace rtl {

class TDataLink;

// Sender is the data source; Field the field whose value changed, or nil for the whole record
// or dataset.
using TDataChangeEvent = TEvent<void(TObject* Sender, TField* Field)>;

class WEXRTL_API TDataSource : public TComponent {
  RTL_DECLARE_CLASS(TDataSource, TComponent)

 public:
  explicit TDataSource(TComponent* AOwner);
  // Detaches every link (each becomes inactive) and leaves the dataset.
  ~TDataSource() override;

  // The dataset the links see (not owned). Setting one that is linked to this data source
  // through its own master chain (IsLinkedTo) raises SCircularDataLink; nothing changes then.
  TDataSet* GetDataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  // A disabled data source shows its links an inactive dataset (default true).
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // Whether Edit may put a browsing dataset into dsEdit (default true).
  bool GetAutoEdit() const { return FAutoEdit; }
  void SetAutoEdit(bool Value) { FAutoEdit = Value; }
  // The dataset's state as the links see it: dsInactive without a dataset or while disabled.
  TDataSetState GetState() const { return FState; }

  // Calls the dataset's Edit when AutoEdit is true and the state is dsBrowse.
  void Edit();
  // True when DataSet's master data source is this one, or the master source of a dataset on
  // DataSet's master chain is: showing DataSet here would then close a circle. Circular chains
  // end the walk.
  bool IsLinkedTo(const TDataSet* DataSet) const;

  // OnStateChange after each change of GetState(); OnDataChange after a field, record or
  // dataset change, a scroll or a layout change (and once when the dataset becomes active);
  // OnUpdateData when the dataset asks for pending edits (deUpdateRecord).
  const TNotifyEvent& GetOnStateChange() const { return FOnStateChange; }
  void SetOnStateChange(TNotifyEvent Value) { FOnStateChange = std::move(Value); }
  const TDataChangeEvent& GetOnDataChange() const { return FOnDataChange; }
  void SetOnDataChange(TDataChangeEvent Value) { FOnDataChange = std::move(Value); }
  const TNotifyEvent& GetOnUpdateData() const { return FOnUpdateData; }
  void SetOnUpdateData(TNotifyEvent Value) { FOnUpdateData = std::move(Value); }

  // The attached links, in the order they were attached (not owned).
  const std::vector<TDataLink*>& GetDataLinks() const { return FDataLinks; }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void DoOnStateChange();
  virtual void DoOnDataChange(TField* Field);
  virtual void DoOnUpdateData();

 private:
  friend class TDataSet;
  friend class TDataLink;

  // The dataset's news: reconciles the state, then passes Event on to the links while active.
  void DataEvent(TDataEvent Event, TDataEventInfo Info);
  void UpdateState();
  void SetState(TDataSetState Value);
  void AddDataLink(TDataLink* DataLink);
  void RemoveDataLink(TDataLink* DataLink);

  TDataSet* FDataSet = nullptr;
  std::vector<TDataLink*> FDataLinks;
  TDataSetState FState = dsInactive;
  bool FEnabled = true;
  bool FAutoEdit = true;
  TNotifyEvent FOnStateChange;
  TDataChangeEvent FOnDataChange;
  TNotifyEvent FOnUpdateData;
};

class WEXRTL_API TDataLink : public TPersistent {
  RTL_DECLARE_CLASS(TDataLink, TPersistent)

 public:
  TDataLink() = default;
  // Leaves the data source.
  ~TDataLink() override;

  TDataSource* GetDataSource() const { return FDataSource; }
  // Attaches the link (nil detaches it); the link becomes active when the source shows an open
  // dataset, and the dataset's ring is resized for it.
  void SetDataSource(TDataSource* Value);
  // The data source's dataset, or nil.
  TDataSet* GetDataSet() const;
  // The data source shows an open dataset.
  bool GetActive() const { return FActive; }
  // The active row's index within the link's window (0 while inactive). Setting it makes row
  // Value of the window the dataset's active record, so that the fields read that row; a grid
  // sets it to draw each row and sets it back afterwards. It sends no events. A value outside
  // the window's rows raises EListError.
  Integer GetActiveRecord() const;
  void SetActiveRecord(Integer Value);
  // Moves the window so that the active row stands in its middle, as far as the rows the
  // dataset holds allow, and tells the link nothing. For a link that reads the rows around a
  // row it moved the dataset to with the controls disabled: no event brings its window along
  // then, and the window may not hold the active row.
  void CenterOnActiveRecord();
  // The number of rows the link shows (default 1). Below 1 raises SBufferCountInvalid.
  Integer GetBufferCount() const { return FBufferCount; }
  void SetBufferCount(Integer Value);
  // The rows the window holds: up to GetBufferCount(), fewer near the ends of a short dataset.
  Integer GetRecordCount() const;
  // The dataset is in dsEdit, dsInsert or dsSetKey and the link is not read-only.
  bool GetEditing() const { return FEditing; }
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Asks the data source to edit (unless read-only) and answers GetEditing().
  bool Edit();
  // Calls UpdateData, during which the link does not hear its own field changes.
  void UpdateRecord();

 protected:
  // The callbacks a link overrides; the defaults do nothing except where stated.
  // The link became active or inactive (the dataset opened, closed, or the source changed).
  virtual void ActiveChanged();
  // The rows changed in a way a scroll does not describe; repaint everything.
  virtual void DataSetChanged();
  // The window moved Distance rows toward the end (negative: toward the start); 0 when only
  // the active row moved within it. The default calls DataSetChanged.
  virtual void DataSetScrolled(Integer Distance);
  // Field's value changed, or (nil) the whole active record did.
  virtual void RecordChanged(TField* Field);
  // The fields' layout changed (fields added, removed, relabelled). The default calls
  // DataSetChanged.
  virtual void LayoutChanged();
  // GetEditing() changed.
  virtual void EditingChanged();
  // Write pending edits into the fields now.
  virtual void UpdateData();
  // The dataset is about to post, cancel or move: finish what is pending.
  virtual void CheckBrowseMode();
  // The dataset asks that the control showing Field take the focus; a link that does so sets
  // Field to nil, which ends the search.
  virtual void FocusControl(TField*& Field);

 private:
  friend class TDataSource;
  friend class TDataSet;

  void DataEvent(TDataEvent Event, TDataEventInfo Info);
  void UpdateState();
  void SetActive(bool Value);
  void SetEditing(bool Value);
  // Moves the window to keep the active row inside it after the ring moved RingShift rows
  // toward the end; answers how far the window moved.
  Integer UpdateRange(Integer RingShift);

  TDataSource* FDataSource = nullptr;
  Integer FBufferCount = 1;
  Integer FFirstRecord = 0;
  bool FActive = false;
  bool FEditing = false;
  bool FReadOnly = false;
  bool FUpdating = false;
};

// The link a detail dataset keeps to its master: it resolves FieldNames on the master dataset
// and tells the detail when the master's key values may have changed.
//
// OnMasterChange fires when the link becomes active with fields, when the master moves to
// another record (any scroll or change of its rows) and when one of the key fields changes;
// OnMasterDisable when the link becomes inactive or has no fields. With a detail dataset both
// fire only while the detail is open. Sender is the link.
class WEXRTL_API TMasterDataLink : public TDataLink {
  RTL_DECLARE_CLASS(TMasterDataLink, TDataLink)

 public:
  // DataSet is the detail dataset (not owned; may be nil).
  explicit TMasterDataLink(TDataSet* DataSet = nullptr);
  ~TMasterDataLink() override;

  TDataSet* GetDetailDataSet() const { return FDetailDataSet; }
  // The ';'-separated names of the master's key fields. Setting them while the link is active
  // resolves them (SFieldNotFound for a name that is no field of the master; the fields are
  // then empty) and fires OnMasterChange or OnMasterDisable.
  const String& GetFieldNames() const { return FFieldNames; }
  void SetFieldNames(const String& Value);
  // The master's key fields, resolved while the link is active (not owned).
  const std::vector<TField*>& GetFields() const { return FFields; }

  const TNotifyEvent& GetOnMasterChange() const { return FOnMasterChange; }
  void SetOnMasterChange(TNotifyEvent Value) { FOnMasterChange = std::move(Value); }
  const TNotifyEvent& GetOnMasterDisable() const { return FOnMasterDisable; }
  void SetOnMasterDisable(TNotifyEvent Value) { FOnMasterDisable = std::move(Value); }

 protected:
  void ActiveChanged() override;
  void DataSetChanged() override;
  void RecordChanged(TField* Field) override;
  void LayoutChanged() override;
  virtual void DoOnMasterChange();
  virtual void DoOnMasterDisable();

 private:
  bool DetailListens() const;
  void ResolveFields();

  TDataSet* FDetailDataSet;
  String FFieldNames;
  std::vector<TField*> FFields;
  TNotifyEvent FOnMasterChange;
  TNotifyEvent FOnMasterDisable;
};

}  // namespace rtl
