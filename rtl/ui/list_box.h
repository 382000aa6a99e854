// TListBox: a list of text items from which a person picks one.
//
//   auto* list = new TListBox(Form);
//   list->SetParent(Form);
//   list->SetSorted(true);
//   list->GetItems()->Add("Orders");
//   list->SetItemIndex(0);                     // "Orders" is selected
//   list->SetOnDblClick([&](TObject*) { Open(list->GetItems()->Get(list->GetItemIndex())); });
//
// ItemIndex is the selected item's index, -1 for none. A change of the items that leaves the
// selection outside the list selects nothing; Sorted keeps the items in order (the items'
// Sorted). Picking an item (Pick, as a person does) selects it and fires OnClick; a double
// click fires OnDblClick; typed keys fire OnKeyPress.
//
// Published, after a windowed control's: Items (stored as "Items.Strings"), ItemHeight (default
// 13), ItemIndex (default -1), Sorted (default false), OnClick, OnDblClick and OnKeyPress. The
// caption is not stored: a list box shows none.
#pragma once

#include <memory>

#include "rtl/classes/string_list.h"
#include "rtl/ui/control.h"

namespace rtl {

class WEXRTL_API TListBox : public TWinControl {
  RTL_DECLARE_CLASS(TListBox, TWinControl)

 public:
  explicit TListBox(TComponent* AOwner);
  ~TListBox() override;

  // The items, owned by the list box. SetItems copies Value's lines (TStrings::Assign).
  TStrings* GetItems() const { return FItems.get(); }
  void SetItems(const TStrings* Value) { FItems->Assign(Value); }

  // The selected item, or -1. An index outside -1 .. item count - 1 raises EListError
  // (SListIndexError) and changes nothing; while loading from a form file the index
  // waits for the items (Loaded).
  Integer GetItemIndex() const { return FItemIndex; }
  void SetItemIndex(Integer Value);

  bool GetSorted() const { return FItems->GetSorted(); }
  void SetSorted(bool Value) { FItems->SetSorted(Value); }
  Integer GetItemHeight() const { return FItemHeight; }
  void SetItemHeight(Integer Value) { FItemHeight = Value; }

  // A list box shows no caption, so a form file stores none.
  bool IsCaptionStored() const { return false; }

  // A person's pick: selects Index (SetItemIndex, with its errors) and fires OnClick.
  void Pick(Integer Index);

 protected:
  void Loaded() override;

 private:
  // The items' OnChange: a selection the items no longer have goes.
  void ItemsChanged();

  std::unique_ptr<TStringList> FItems;
  Integer FItemIndex = -1;
  Integer FItemHeight = 13;
};

}  // namespace rtl
