// The providers over lines, fields and the user interface, and the data list, run the dataset
// conformance suite under an object-backed dataset.
//
// The line providers keep texts: a table's values are written as their text, its first column
// is the item field (for a values list the name, the second column the value), and the rows read
// back as texts. The providers over fields and controls never insert or delete rows; their rows
// are objects of row classes that publish a Variant property for each first column the suite
// uses, and the dataset shows that one column.
#include <map>
#include <memory>
#include <vector>

#include "core/data/wex_custom_data.h"
#include "core/list/wex_component_providers.h"
#include "core/list/wex_custom_data_set.h"
#include "core/list/wex_data_list_data_set.h"
#include "core/list/wex_field_providers.h"
#include "core/list/wex_string_list_provider.h"
#include "core/list/wex_wide_string_list_provider.h"
#include "rtl/classes/string_list.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/db/variant_fields.h"
#include "rtl/system/unicode.h"
#include "rtl/typinfo/register.h"
#include "rtl/typinfo/typinfo.h"
#include "rtl/ui/containers.h"
#include "rtl/ui/control.h"
#include "rtl/ui/edits.h"
#include "testing/dataset_conformance.h"
#include "testing/refusing_dataset.h"

namespace wextest {
namespace {

using namespace rtl;
using namespace wex;

// --- Lines

// The text a line holds for a value, and a line's text as a value, in the list's kind of text.
String TextOf(const String& Text) { return Text; }
String TextOf(const WideString& Text) { return Utf16ToUtf8(Text); }
template <class Strings>
auto LineText(const Variant& Value) {
  if constexpr (std::is_same_v<Strings, TWideStrings>) {
    return VarToWideStr(Value);
  } else {
    return VarToStr(Value);
  }
}

Integer TextSize(const TColumn& Column) { return Column.DataType == ftString ? Column.Size : 20; }

// A dataset over the lines of a list, through a line provider of class P (Split: a values
// list), or through a data list pointed at a component that holds the list (DataList).
template <class D, class P, class Strings, class List, bool Split>
class TLinesMaker : public TDataSetMaker {
 public:
  TDataSetAbilities Abilities() const override {
    TDataSetAbilities abilities{caEdit,       caInsert,     caDelete,
                                caRefuseEdit, caRefusePost, caRefuseDelete};
    if (Split) abilities.Include(caManyColumns);
    return abilities;
  }

  TDataSet* Make(TComponent* Owner, const TTable& Table) override {
    auto* dataSet = new TRefusingDataSet<D>(Owner);
    auto* provider = new P(dataSet);
    const TColumn& item = Table.Columns.at(0);
    provider->SetItemFieldName(item.Name);
    provider->SetItemFieldSize(TextSize(item));
    if (Split && Table.Columns.size() > 1) {
      provider->SetValueFieldName(Table.Columns[1].Name);
      provider->SetValueFieldSize(TextSize(Table.Columns[1]));
    }
    List& lines = *FLists.emplace_back(std::make_unique<List>());
    for (const TRow& row : Table.Rows) lines.Add(Line(row));
    Attach(*dataSet, provider, lines);
    // The definitions come from the provider; the columns' required flags join them.
    TFieldDefs& defs = *dataSet->GetFieldDefs();
    defs.Update();
    for (std::size_t i = 0; i < Table.Columns.size() && i < std::size_t(defs.GetCount()); ++i)
      defs.GetFieldDef(Integer(i))->SetRequired(Table.Columns[i].Required);
    dataSet->SetReadOnly(Table.ReadOnly);
    FListOf[dataSet] = &lines;
    return dataSet;
  }

  std::vector<TRow> StoredRows(TDataSet* DataSet) override {
    const List& lines = *FListOf.at(DataSet);
    std::vector<TRow> rows;
    for (Integer i = 0; i < lines.GetCount(); ++i) {
      if (Split) {
        rows.push_back({TextOf(lines.GetName(i)), TextOf(lines.GetValueFromIndex(i))});
      } else {
        rows.push_back({TextOf(lines.Get(i))});
      }
    }
    return rows;
  }

  void RefuseNext(TDataSet* DataSet, TStorageChange Change, const String& Message) override {
    static_cast<TRefusingDataSet<D>*>(DataSet)->RefuseNext(Change, Message);
  }

 protected:
  virtual void Attach(D& DataSet, P* Provider, List& Lines) {
    DataSet.SetDataProvider(Provider);
    DataSet.SetDataInstance(&Lines);
  }

 private:
  static auto Line(const TRow& Row) {
    if constexpr (Split) {
      return LineText<Strings>(Row.at(0)) + LineText<Strings>(String("=")) +
             (Row.size() > 1 ? LineText<Strings>(Row[1]) : decltype(LineText<Strings>(Row[0]))());
    } else {
      return LineText<Strings>(Row.at(0));
    }
  }

  std::vector<std::unique_ptr<List>> FLists;
  std::map<TDataSet*, List*> FListOf;
};

using TStringListMaker =
    TLinesMaker<TWexDataSet, TWexStringListProvider, TStrings, TStringList, false>;
using TValuesListMaker =
    TLinesMaker<TWexDataSet, TWexValuesListProvider, TStrings, TStringList, true>;
using TWideStringListMaker =
    TLinesMaker<TWexDataSet, TWexWideStringListProvider, TWideStrings, TWideStringList, false>;
using TWideValuesListMaker =
    TLinesMaker<TWexDataSet, TWexWideValuesListProvider, TWideStrings, TWideStringList, true>;

// A memo's lines through a data list pointed at the memo by ListPropName; the memo copies the
// lines it is given, so the stored rows are read from it.
class TDataListMaker
    : public TLinesMaker<TWexDataList, TWexStringListProvider, TStrings, TStringList, false> {
 protected:
  void Attach(TWexDataList& DataSet, TWexStringListProvider* Provider,
              TStringList& Lines) override {
    auto& list = DataSet;
    auto* memo = new TMemo(&DataSet);
    memo->SetLines(&Lines);
    list.SetDataProvider(Provider);
    list.SetListComponent(memo);
    list.SetListPropName("Lines");
    FMemoOf[&DataSet] = memo;
  }

 public:
  std::vector<TRow> StoredRows(TDataSet* DataSet) override {
    std::vector<TRow> rows;
    const TStrings& lines = *FMemoOf.at(DataSet)->GetLines();
    for (Integer i = 0; i < lines.GetCount(); ++i) rows.push_back({lines.Get(i)});
    return rows;
  }

 private:
  std::map<TDataSet*, TMemo*> FMemoOf;
};

// --- Objects the providers read and edit but never make

// The values of a row object: one Variant property for each first column the suite uses.
struct TRowValues {
  Variant FID = Null(), FColorID = Null(), FV = Null(), FShort = Null();
};

template <class C>
void PublishRowValues(TPublisher<C>& P) {
  P.Property("ID", &TRowValues::FID, &TRowValues::FID);
  P.Property("ColorID", &TRowValues::FColorID, &TRowValues::FColorID);
  P.Property("V", &TRowValues::FV, &TRowValues::FV);
  P.Property("Short", &TRowValues::FShort, &TRowValues::FShort);
}

class TRowComponent : public TComponent, public TRowValues {
  RTL_DECLARE_CLASS(TRowComponent, TComponent)

 public:
  using TComponent::TComponent;
};
RTL_IMPLEMENT_CLASS(TRowComponent)
RTL_PUBLISHED(TRowComponent) { PublishRowValues(P); }

class TRowControl : public TControl, public TRowValues {
  RTL_DECLARE_CLASS(TRowControl, TControl)

 public:
  using TControl::TControl;
};
RTL_IMPLEMENT_CLASS(TRowControl)
RTL_PUBLISHED(TRowControl) { PublishRowValues(P); }

class TRowField : public TVariantField, public TRowValues {
  RTL_DECLARE_CLASS(TRowField, TVariantField)

 public:
  using TVariantField::TVariantField;
};
RTL_IMPLEMENT_CLASS(TRowField)
RTL_PUBLISHED(TRowField) { PublishRowValues(P); }

Variant& CellOf(TRowValues& Row, const String& Column) {
  if (Column == "ColorID") return Row.FColorID;
  if (Column == "V") return Row.FV;
  if (Column == "Short") return Row.FShort;
  return Row.FID;
}

// A dataset over row objects of class R held in a platform list: the rows are made here, the
// dataset shows the table's first column through a provider of class P narrowed to R.
template <class P, class R>
class TObjectRowsMaker : public TDataSetMaker {
 public:
  TDataSetAbilities Abilities() const override { return {caEdit, caRefuseEdit, caRefusePost}; }

  TDataSet* Make(TComponent* Owner, const TTable& Table) override {
    auto* dataSet = new TRefusingDataSet<TWexDataSet>(Owner);
    auto* provider = new P(dataSet);
    provider->SetItemClass(R::StaticClass());
    dataSet->SetDataProvider(provider);
    const TColumn& column = Table.Columns.at(0);
    std::vector<R*>& rows = FRows[dataSet];
    for (const TRow& values : Table.Rows) {
      R* row = NewRow(*dataSet, rows.size());
      CellOf(*row, column.Name) = values.at(0);
      rows.push_back(row);
    }
    dataSet->SetDataInstance(Instance(*dataSet));
    // After the instance, whose assignment clears the definitions.
    dataSet->GetFieldDefs()->Add(column.Name, column.DataType, column.Size, column.Required);
    dataSet->SetReadOnly(Table.ReadOnly);
    FColumns[dataSet] = column.Name;
    return dataSet;
  }

  std::vector<TRow> StoredRows(TDataSet* DataSet) override {
    std::vector<TRow> rows;
    for (R* row : FRows.at(DataSet)) rows.push_back({CellOf(*row, FColumns.at(DataSet))});
    return rows;
  }

  void RefuseNext(TDataSet* DataSet, TStorageChange Change, const String& Message) override {
    static_cast<TRefusingDataSet<TWexDataSet>*>(DataSet)->RefuseNext(Change, Message);
  }

 protected:
  // Row Index of the dataset's list, made in the list's container.
  virtual R* NewRow(TDataSet& DataSet, std::size_t Index) = 0;
  virtual TObject* Instance(TDataSet& DataSet) = 0;

 private:
  std::map<TDataSet*, std::vector<R*>> FRows;
  std::map<TDataSet*, String> FColumns;
};

// The components a holder owns; the holder is the dataset's, so it goes with it.
class TComponentsMaker : public TObjectRowsMaker<TWexComponentsProvider, TRowComponent> {
 protected:
  TRowComponent* NewRow(TDataSet& DataSet, std::size_t) override {
    return new TRowComponent(Holder(DataSet));
  }
  TObject* Instance(TDataSet& DataSet) override { return Holder(DataSet); }

 private:
  TComponent* Holder(TDataSet& DataSet) {
    TComponent*& holder = FHolders[&DataSet];
    if (holder == nullptr) holder = new TComponent(&DataSet);
    return holder;
  }
  std::map<TDataSet*, TComponent*> FHolders;
};

// The controls placed on a panel.
class TControlsMaker : public TObjectRowsMaker<TWexControlsProvider, TRowControl> {
 protected:
  TRowControl* NewRow(TDataSet& DataSet, std::size_t) override {
    auto* control = new TRowControl(&DataSet);
    control->SetParent(Panel(DataSet));
    return control;
  }
  TObject* Instance(TDataSet& DataSet) override { return Panel(DataSet); }

 private:
  TPanel* Panel(TDataSet& DataSet) {
    TPanel*& panel = FPanels[&DataSet];
    if (panel == nullptr) panel = new TPanel(&DataSet);
    return panel;
  }
  std::map<TDataSet*, TPanel*> FPanels;
};

// The fields of another dataset, as its Fields or its FieldList.
template <class P>
class TFieldsMaker : public TObjectRowsMaker<P, TRowField> {
 protected:
  TRowField* NewRow(TDataSet& DataSet, std::size_t Index) override {
    TWexData* source = Source(DataSet);
    auto* field = new TRowField(source);
    field->SetFieldName(Format("F%d", {Integer(Index)}));
    field->SetDataSet(source);
    return field;
  }
  TObject* Instance(TDataSet& DataSet) override {
    if constexpr (std::is_same_v<P, TWexFieldsProvider>) {
      return Source(DataSet)->GetFields();
    } else {
      return Source(DataSet)->GetFieldList();
    }
  }

 private:
  TWexData* Source(TDataSet& DataSet) {
    TWexData*& source = FSources[&DataSet];
    if (source == nullptr) source = new TWexData(&DataSet);
    return source;
  }
  std::map<TDataSet*, TWexData*> FSources;
};

WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexStringListProvider,
                                    [] { return std::make_unique<TStringListMaker>(); });
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexValuesListProvider,
                                    [] { return std::make_unique<TValuesListMaker>(); });
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexWideStringListProvider,
                                    [] { return std::make_unique<TWideStringListMaker>(); });
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexWideValuesListProvider,
                                    [] { return std::make_unique<TWideValuesListMaker>(); });
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexDataList,
                                    [] { return std::make_unique<TDataListMaker>(); });
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexComponentsProvider,
                                    [] { return std::make_unique<TComponentsMaker>(); });
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexControlsProvider,
                                    [] { return std::make_unique<TControlsMaker>(); });
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexFieldsProvider, [] {
  return std::make_unique<TFieldsMaker<TWexFieldsProvider>>();
});
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexFieldListProvider, [] {
  return std::make_unique<TFieldsMaker<TWexFieldListProvider>>();
});

}  // namespace
}  // namespace wextest
