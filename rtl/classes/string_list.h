// TStringList: the platform's list of text lines with attached objects; TWideStringList is the
// same over UTF-16 text. Both are the one implementation TBasicStringList.
//
//   TStringList list;
//   list.SetSorted(true);
//   list.SetDuplicates(dupIgnore);
//   list.Add("b");  list.Add("A");  list.Add("B");   // "A", "b": "B" equals "b" ignoring case
//   Integer index;
//   list.Find("a", index);                          // true, index 0
//
// Sorting. A sorted list keeps its lines in CompareStrings order: Add and AddObject insert at
// the place the line belongs, IndexOf searches by halves, and what would break the order
// (Insert, Put, Move, Exchange, CustomSort) raises EListError "Operation not allowed on sorted
// list". Lines equal to one already there are dropped (dupIgnore: Add answers the index of the
// line that is there), refused (dupError: EListError "String list does not allow duplicates")
// or added after their equals (dupAccept, the default). Duplicates is consulted only while the
// list is sorted. Sort and CustomSort are stable: lines that compare equal keep their order.
//
// Comparison. CaseSensitive off (the default) compares with AnsiCompareText, on with
// AnsiCompareStr; changing it re-sorts a sorted list.
//
// Objects. With OwnsObjects set the list frees each attached object it drops: on Delete, Clear,
// PutObject with another object, and its own destruction. Each object may then be attached to
// one line of one owning list only, and Assign keeps it so: a list that owns its objects refuses
// to be assigned from a string list (of either kind) that owns its objects and holds any, with
// EStringListError before anything changes. Assigned from a list that does not own its objects,
// an owning list takes those objects over; a list that does not own its objects may be assigned
// from any list, and the objects stay the source's.
//
// Events. OnChanging fires before and OnChange after every change, once per change, except
// inside BeginUpdate/EndUpdate: then OnChanging fires once when the outermost BeginUpdate begins
// the batch and OnChange once when its EndUpdate ends it. Sender is the list. The destructor
// fires no events.
#pragma once

#include <functional>
#include <vector>

#include "rtl/classes/notify_event.h"
#include "rtl/classes/strings.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/export.h"
#include "rtl/system/types.h"

namespace rtl {

enum TDuplicates : Byte { dupIgnore, dupAccept, dupError };

// An assignment that would leave two string lists owning the same objects.
WEXRTL_DECLARE_EXCEPTION(EStringListError, EListError);

// Strings is TStrings or TWideStrings; Self is the final class (TStringList, TWideStringList),
// which the sort comparison receives.
template <class Strings, class Self>
class WEXRTL_API TBasicStringList : public Strings {
 public:
  using typename Strings::TString;
  using typename Strings::TStringView;
  // Compares the lines at Index1 and Index2 of List: negative, zero or positive. While a sort
  // runs the list does not change, so the indexes stay valid for the whole sort.
  using TStringListSortCompare = std::function<int(Self& List, Integer Index1, Integer Index2)>;

  TBasicStringList() = default;
  explicit TBasicStringList(bool OwnsObjects) : FOwnsObjects(OwnsObjects) {}
  ~TBasicStringList() override;

  Integer GetCount() const override { return static_cast<Integer>(FList.size()); }
  TString Get(Integer Index) const override;
  void Put(Integer Index, TStringView S) override;
  TObject* GetObject(Integer Index) const override;
  void PutObject(Integer Index, TObject* AObject) override;
  Integer Add(TStringView S) override;
  // In a sorted list a refused or dropped duplicate leaves AObject with the caller.
  Integer AddObject(TStringView S, TObject* AObject) override;
  void Insert(Integer Index, TStringView S) override;
  void InsertObject(Integer Index, TStringView S, TObject* AObject) override;
  void Delete(Integer Index) override;
  void Clear() override;
  void Move(Integer CurIndex, Integer NewIndex) override;
  void Exchange(Integer Index1, Integer Index2) override;
  Integer IndexOf(TStringView S) const override;
  // Room for at least that many lines; less than Count raises EListError
  // "List capacity out of bounds (%d)".
  Integer GetCapacity() const override { return static_cast<Integer>(FList.capacity()); }
  void SetCapacity(Integer NewCapacity) override;

  // Searches a sorted list: true when a line equals S, Index then being the first such line;
  // otherwise Index is where S would be inserted. An unsorted list raises EListError
  // "Operation requires a sorted list".
  bool Find(TStringView S, Integer& Index) const;
  virtual void Sort();
  virtual void CustomSort(TStringListSortCompare Compare);

  bool GetSorted() const { return FSorted; }
  void SetSorted(bool Value);
  TDuplicates GetDuplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool GetCaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);
  bool GetOwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

  const TNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
  const TNotifyEvent& GetOnChanging() const { return FOnChanging; }
  void SetOnChanging(TNotifyEvent Value) { FOnChanging = std::move(Value); }

  // From another string list of the same kind also CaseSensitive, Duplicates and Sorted. An
  // owning list refuses the objects of another owning list (EStringListError, see above).
  void Assign(const TPersistent* Source) override;

 protected:
  // Announce a change unless a batch is open.
  virtual void Changing();
  virtual void Changed();
  virtual void DoOnChanging();
  virtual void DoOnChange();
  void SetUpdateState(bool Updating) override;
  int CompareStrings(TStringView S1, TStringView S2) const override;

 private:
  struct TStringItem {
    TString FString;
    TObject* FObject = nullptr;
  };

  void CheckUnsorted() const;
  // The first index whose line is not before S (After: not before or equal to S).
  Integer Bound(TStringView S, bool After) const;
  void InsertItem(Integer Index, TStringView S, TObject* AObject);
  // Sorts the lines stably by Compare of their indexes.
  void SortBy(const std::function<int(Integer, Integer)>& Compare);

  std::vector<TStringItem> FList;
  bool FSorted = false;
  TDuplicates FDuplicates = dupAccept;
  bool FCaseSensitive = false;
  bool FOwnsObjects = false;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnChanging;
};

class WEXRTL_API TStringList;
class WEXRTL_API TWideStringList;

extern template class TBasicStringList<TStrings, TStringList>;
extern template class TBasicStringList<TWideStrings, TWideStringList>;

class WEXRTL_API TStringList : public TBasicStringList<TStrings, TStringList> {
  RTL_DECLARE_CLASS(TStringList, TBasicStringList)

 public:
  using TBasicStringList::TBasicStringList;
  ~TStringList() override;
};

class WEXRTL_API TWideStringList : public TBasicStringList<TWideStrings, TWideStringList> {
  RTL_DECLARE_CLASS(TWideStringList, TBasicStringList)

 public:
  using TBasicStringList::TBasicStringList;
  ~TWideStringList() override;
};

using TStringListSortCompare = TStringList::TStringListSortCompare;
using TWideStringListSortCompare = TWideStringList::TStringListSortCompare;

}  // namespace rtl
