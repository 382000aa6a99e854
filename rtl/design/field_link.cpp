/*
 * Edits a master-detail link as a list of field pairs. Edit builds the form, whose constructor
 * reads the two ';'-separated lists through the property editor and shows them as joined lines;
 * the buttons then change just those lines. On OK, GetJoins splits the lines back into two lists
 * with one entry per join, which Edit writes to the dataset before it calls Modified. The form
 * reaches the lists through virtual methods, so it does not depend on where a dataset stores them.
 */
#include "rtl/design/field_link.h"

#include <vector>

#include "rtl/classes/string_list.h"
#include "rtl/db/data_source.h"
#include "rtl/design/messages.h"
#include "rtl/typinfo/typinfo.h"
#include "rtl/ui/button.h"
#include "rtl/ui/form.h"
#include "rtl/ui/list_box.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TFieldLinkProperty)

namespace {

inline constexpr char kJoinArrow[] = " -> ";

// The names of a ';'-separated field list.
std::vector<String> SplitFields(const String& List) {
  std::vector<String> names;
  std::size_t start = 0;
  // Empty entries are dropped: "A;;B" gives A and B, because the second ';' is found at start
  // itself. The last name ends at size(), after which start is size() + 1 and the loop ends; an
  // empty list gives no names.
  while (start <= List.size()) {
    std::size_t end = std::min(List.find(';', start), List.size());
    if (end > start) names.push_back(List.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// The field-link designer's dialog.
class TFieldLinkForm : public TForm {
 public:
  // Editor is read here and not kept; the dialog itself writes nothing to the dataset.
  explicit TFieldLinkForm(TFieldLinkProperty& Editor) : TForm(nullptr) {
    SetName("FieldLinkDesigner");
    SetCaption(SFieldLinkCaption);
    SetBorderStyle(bsDialog);
    FDetailList = CreateControl<TListBox>(this, "DetailList", this);
    FMasterList = CreateControl<TListBox>(this, "MasterList", this);
    FJoinedList = CreateControl<TListBox>(this, "JoinedList", this);
    FAdd = CreateControl<TButton>(this, "AddButton", this);
    FAdd->SetCaption(SAddJoinCaption);
    FDelete = CreateControl<TButton>(this, "DeleteButton", this);
    FDelete->SetCaption(SDeleteFieldCaption);
    FClear = CreateControl<TButton>(this, "ClearButton", this);
    FClear->SetCaption(SClearJoinsCaption);
    auto* ok = CreateControl<TButton>(this, "OKButton", this);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    auto* cancel = CreateControl<TButton>(this, "CancelButton", this);
    cancel->SetCaption("Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);

    Editor.GetDataSet()->GetFieldNames(*FDetailList->GetItems());
    // Without a master this list stays empty, so nothing can be selected in it and Add stays
    // disabled.
    if (TDataSet* master = Editor.GetMasterDataSet())
      master->GetFieldNames(*FMasterList->GetItems());
    std::vector<String> details = SplitFields(Editor.GetIndexFieldNames());
    std::vector<String> masters = SplitFields(Editor.GetMasterFields());
    // Stops at the shorter list: details "A;B" with masters "X" show one join, "A -> X", and OK
    // then writes back that pair alone.
    for (std::size_t i = 0; i < details.size() && i < masters.size(); ++i) {
      FJoinedList->GetItems()->Add(details[i] + kJoinArrow + masters[i]);
    }
    for (TListBox* list : {FDetailList, FMasterList, FJoinedList}) {
      list->SetOnClick([this](TObject*) { UpdateButtons(); });
    }
    FAdd->SetOnClick([this](TObject*) {
      FJoinedList->GetItems()->Add(Selected(*FDetailList) + kJoinArrow + Selected(*FMasterList));
      UpdateButtons();
    });
    FDelete->SetOnClick([this](TObject*) {
      FJoinedList->GetItems()->Delete(FJoinedList->GetItemIndex());
      UpdateButtons();
    });
    FClear->SetOnClick([this](TObject*) {
      FJoinedList->GetItems()->Clear();
      UpdateButtons();
    });
    UpdateButtons();
  }

  // The joined detail and master fields, each list joined by ';'.
  void GetJoins(String& Details, String& Masters) const {
    const TStrings& joins = *FJoinedList->GetItems();
    for (Integer i = 0; i < joins.GetCount(); ++i) {
      String join = joins.Get(i);
      // In "OrderNo -> Id" the arrow is at 7, so the detail is the first 7 characters and the
      // master starts at 7 + 4 = 11.
      std::size_t arrow = join.find(kJoinArrow);
      if (i > 0) {
        Details += ';';
        Masters += ';';
      }
      Details += join.substr(0, arrow);
      Masters += join.substr(arrow + std::char_traits<char>::length(kJoinArrow));
    }
  }

 private:
  static String Selected(const TListBox& List) { return List.GetItems()->Get(List.GetItemIndex()); }

  // The handlers of Add and Delete rely on these states for a valid item index, so each handler
  // that changes the joins calls this again.
  void UpdateButtons() {
    FAdd->SetEnabled(FDetailList->GetItemIndex() >= 0 && FMasterList->GetItemIndex() >= 0);
    FDelete->SetEnabled(FJoinedList->GetItemIndex() >= 0);
    FClear->SetEnabled(FJoinedList->GetItems()->GetCount() > 0);
  }

  TListBox* FDetailList;
  TListBox* FMasterList;
  TListBox* FJoinedList;
  TButton* FAdd;
  TButton* FDelete;
  TButton* FClear;
};

}  // namespace

TFieldLinkProperty::~TFieldLinkProperty() = default;

TPropertyAttributes TFieldLinkProperty::GetAttributes() { return {paDialog, paRevertable}; }

void TFieldLinkProperty::Edit() {
  TFieldLinkForm form(*this);
  if (form.ShowModal() != mrOk) return;
  String details;
  String masters;
  form.GetJoins(details, masters);
  SetIndexFieldNames(details);
  SetMasterFields(masters);
  Modified();
}

TDataSet* TFieldLinkProperty::GetDataSet() const {
  auto* dataSet = dynamic_cast<TDataSet*>(GetComponent(0));
  if (dataSet == nullptr) {
    // The message names the object by its component name, or by its class name when it is no
    // component.
    auto* component = dynamic_cast<TComponent*>(GetComponent(0));
    throw EInvalidCast(
        SNotADataSet, {component != nullptr ? component->GetName() : GetComponent(0)->ClassName()});
  }
  return dataSet;
}

TDataSet* TFieldLinkProperty::GetMasterDataSet() const {
  TDataSet* dataSet = GetDataSet();
  // Qualified because the inherited GetPropInfo, which answers the edited property, hides the
  // function of namespace rtl. A null result means that the dataset has no such property, and so
  // no master.
  PPropInfo masterSource = ::rtl::GetPropInfo(dataSet, "MasterSource", {tkClass});
  if (masterSource == nullptr) return nullptr;
  auto* source = dynamic_cast<TDataSource*>(GetObjectProp(dataSet, masterSource));
  return source != nullptr ? source->GetDataSet() : nullptr;
}

String TFieldLinkProperty::GetIndexFieldNames() {
  return GetStrProp(GetDataSet(), "IndexFieldNames");
}

void TFieldLinkProperty::SetIndexFieldNames(const String& Value) {
  SetStrProp(GetDataSet(), "IndexFieldNames", Value);
}

String TFieldLinkProperty::GetMasterFields() { return GetStrProp(GetDataSet(), GetPropInfo()); }

void TFieldLinkProperty::SetMasterFields(const String& Value) {
  SetStrProp(GetDataSet(), GetPropInfo(), Value);
}

}  // namespace rtl
