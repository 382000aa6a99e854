// TWexPickText: a pick list whose lines are pairs. Each line shows as two string fields: the
// item, the part before the list's first delimiter (the whole line when there is none), and the
// text, the part after it (empty when there is none).
//
//   TStringList codes;                       // the application's list: Delimiter ','
//   codes.Add("DE,Germany");
//   TWexPickText* countries = new TWexPickText(Form);
//   countries->SetListInstance(&codes);
//   countries->Open();                       // Item "DE", Text "Germany"
//
// The delimiter is the list's own: ESC (27) for the internal list, whatever the application's
// list uses otherwise. Writing one part keeps the other: a new row whose item alone was set is
// the item and the delimiter, one whose text alone was set the delimiter and the text, and
// Null counts as an empty text. An item that holds the delimiter is refused (the post fails),
// since the line would part there when read back; the text may hold it.
//
// A field of another name (a persistent field added by hand) reads and writes the whole line.
#pragma once

#include "core/pick/wex_pick_list.h"

namespace wex {

class WEXCORE_API TWexPickText : public TWexPickList {
  RTL_DECLARE_CLASS(TWexPickText, TWexPickList)

 public:
  explicit TWexPickText(rtl::TComponent* AOwner);
  ~TWexPickText() override;

  // The name and the size of the text field: "Text" and 80 by default. An empty name becomes
  // "Text", a size of 0 or less becomes 80; the dataset must be closed, as for the item field.
  const rtl::String& GetTextFieldName() const { return FTextFieldName; }
  void SetTextFieldName(const rtl::String& Value);
  bool IsTextFieldNameStored() const;
  rtl::Integer GetTextFieldSize() const { return FTextFieldSize; }
  void SetTextFieldSize(rtl::Integer Value);

 protected:
  // Compared with the field names exactly, letter case included.
  void DoOnGetFieldData(rtl::Integer Index, rtl::TField* Field, rtl::Variant& Data) override;
  void DoOnSetFieldData(rtl::Integer Index, rtl::TField* Field, const rtl::Variant& Data) override;
  // The item field, then the text field.
  void InitFieldDefsFromList() override;

 private:
  rtl::String FTextFieldName;
  rtl::Integer FTextFieldSize;
};

}  // namespace wex
