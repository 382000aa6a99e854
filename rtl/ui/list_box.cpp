/*
 * Implements a list box whose selection is a plain index into a string list it owns. The list's
 * OnChange leads to ItemsChanged, which drops an index that has fallen off the end. During loading
 * both checks are suspended, and Loaded makes up for them.
 */
#include "rtl/ui/list_box.h"

#include "rtl/classes/messages.h"
#include "rtl/typinfo/register.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TListBox)
RTL_PUBLISHED(TListBox) {
  P.Property("Caption", &TListBox::GetCaption, &TListBox::SetCaption)
      .Stored(&TListBox::IsCaptionStored);
  P.Property("Items", &TListBox::GetItems, &TListBox::SetItems);
  P.Property("ItemHeight", &TListBox::GetItemHeight, &TListBox::SetItemHeight).Default(13);
  P.Property("Sorted", &TListBox::GetSorted, &TListBox::SetSorted).Default(false);
  P.Property("ItemIndex", &TListBox::GetItemIndex, &TListBox::SetItemIndex).Default(-1);
  P.Property("OnClick", &TListBox::GetOnClick, &TListBox::SetOnClick);
  P.Property("OnDblClick", &TListBox::GetOnDblClick, &TListBox::SetOnDblClick);
  P.Property("OnKeyPress", &TListBox::GetOnKeyPress, &TListBox::SetOnKeyPress);
}
RTL_REGISTER_CLASS(TListBox);

TListBox::TListBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TStringList>()) {
  FItems->SetOnChange([this](TObject*) { ItemsChanged(); });
}

TListBox::~TListBox() = default;

void TListBox::SetItemIndex(Integer Value) {
  // The items may not have been read yet, so the index is kept unchecked until Loaded.
  if (GetComponentState().Contains(csLoading)) {
    FItemIndex = Value;
    return;
  }
  if (Value < -1 || Value >= FItems->GetCount()) throw EListError(SListIndexError, {Value});
  FItemIndex = Value;
}

void TListBox::Pick(Integer Index) {
  SetItemIndex(Index);
  Click();
}

void TListBox::Loaded() {
  Inherited::Loaded();
  Integer stored = FItemIndex;
  // Clearing first means a bad stored index leaves no selection: 5 stored with 3 items raises
  // EListError and ItemIndex stays -1.
  FItemIndex = -1;
  SetItemIndex(stored);
}

void TListBox::ItemsChanged() {
  if (!GetComponentState().Contains(csLoading) && FItemIndex >= FItems->GetCount()) {
    FItemIndex = -1;
  }
}

}  // namespace rtl
