// The providers over lines, fields and the user interface, and the data list, run the dataset
// conformance suite under an object-backed dataset.
//
// The line providers keep texts: a table's values are written as their text, its first column
// is the item field (for a values list the name, the second column the value), and the rows read
// back as texts. The providers over fields, definitions and controls never insert rows (only the
// definitions' collection deletes them); their rows are objects of row classes that publish a
// Variant property for each first column the suite uses, and the dataset shows that one column.
// The screen-forms provider stays out: its instance is the process's one screen, which cannot
// keep the rows of a case's several datasets apart.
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

class TRowFieldDef : public TFieldDef, public TRowValues {
  RTL_DECLARE_CLASS(TRowFieldDef, TFieldDef)

 public:
  TRowFieldDef() = default;
};
RTL_IMPLEMENT_CLASS(TRowFieldDef)
RTL_PUBLISHED(TRowFieldDef) { PublishRowValues(P); }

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
    Integer index = 0;
    for (const TRow& values : Table.Rows)
      CellOf(*NewRow(*dataSet, index++), column.Name) = values.at(0);
    dataSet->SetDataInstance(Instance(*dataSet));
    // After the instance, whose assignment clears the definitions.
    dataSet->GetFieldDefs()->Add(column.Name, column.DataType, column.Size, column.Required);
    dataSet->SetReadOnly(Table.ReadOnly);
    FColumns[dataSet] = column.Name;
    return dataSet;
  }

  std::vector<TRow> StoredRows(TDataSet* DataSet) override {
    std::vector<TRow> rows;
    TObject* container = Instance(*DataSet);
    for (Integer i = 0; i < Count(container); ++i)
      rows.push_back({CellOf(*Row(container, i), FColumns.at(DataSet))});
    return rows;
  }

  void RefuseNext(TDataSet* DataSet, TStorageChange Change, const String& Message) override {
    static_cast<TRefusingDataSet<TWexDataSet>*>(DataSet)->RefuseNext(Change, Message);
  }

 protected:
  // Row Index of the dataset's list, made in the list's container.
  virtual R* NewRow(TDataSet& DataSet, Integer Index) = 0;
  // The dataset's container, made on first use, and its rows as they stand.
  virtual TObject* Instance(TDataSet& DataSet) = 0;
  virtual Integer Count(TObject* Container) = 0;
  virtual R* Row(TObject* Container, Integer Index) = 0;

  // Each dataset's container, made on first use and owned by the dataset.
  template <class C>
  C* ContainerOf(TDataSet& DataSet) {
    TComponent*& container = FContainers[&DataSet];
    if (container == nullptr) container = new C(&DataSet);
    return static_cast<C*>(container);
  }

 private:
  std::map<TDataSet*, String> FColumns;
  std::map<TDataSet*, TComponent*> FContainers;
};

// The components a holder owns.
class TComponentsMaker : public TObjectRowsMaker<TWexComponentsProvider, TRowComponent> {
 protected:
  TRowComponent* NewRow(TDataSet& DataSet, Integer) override {
    return new TRowComponent(ContainerOf<TComponent>(DataSet));
  }
  TObject* Instance(TDataSet& DataSet) override { return ContainerOf<TComponent>(DataSet); }
  Integer Count(TObject* Container) override {
    return static_cast<TComponent*>(Container)->GetComponentCount();
  }
  TRowComponent* Row(TObject* Container, Integer Index) override {
    return static_cast<TRowComponent*>(static_cast<TComponent*>(Container)->GetComponent(Index));
  }
};

// The controls placed on a panel.
class TControlsMaker : public TObjectRowsMaker<TWexControlsProvider, TRowControl> {
 protected:
  TRowControl* NewRow(TDataSet& DataSet, Integer) override {
    auto* control = new TRowControl(&DataSet);
    control->SetParent(ContainerOf<TPanel>(DataSet));
    return control;
  }
  TObject* Instance(TDataSet& DataSet) override { return ContainerOf<TPanel>(DataSet); }
  Integer Count(TObject* Container) override {
    return static_cast<TPanel*>(Container)->GetControlCount();
  }
  TRowControl* Row(TObject* Container, Integer Index) override {
    return static_cast<TRowControl*>(static_cast<TPanel*>(Container)->GetControl(Index));
  }
};

// The fields of another dataset, as its Fields or its FieldList.
template <class P>
class TFieldsMaker : public TObjectRowsMaker<P, TRowField> {
 protected:
  TRowField* NewRow(TDataSet& DataSet, Integer Index) override {
    auto* source = this->template ContainerOf<TWexData>(DataSet);
    auto* field = new TRowField(source);
    field->SetFieldName(Format("F%d", {Index}));
    field->SetDataSet(source);
    return field;
  }
  TObject* Instance(TDataSet& DataSet) override {
    auto* source = this->template ContainerOf<TWexData>(DataSet);
    if constexpr (std::is_same_v<P, TWexFieldsProvider>) {
      return source->GetFields();
    } else {
      return source->GetFieldList();
    }
  }
  Integer Count(TObject* Container) override {
    if constexpr (std::is_same_v<P, TWexFieldsProvider>) {
      return static_cast<TFields*>(Container)->GetCount();
    } else {
      return static_cast<TFieldList*>(Container)->GetCount();
    }
  }
  TRowField* Row(TObject* Container, Integer Index) override {
    if constexpr (std::is_same_v<P, TWexFieldsProvider>) {
      return static_cast<TRowField*>(static_cast<TFields*>(Container)->GetField(Index));
    } else {
      return static_cast<TRowField*>(static_cast<TFieldList*>(Container)->GetObject(Index));
    }
  }
};

// The field definitions of another (closed) dataset, as its FieldDefs or its FieldDefList. The
// collection deletes a definition; a new one is a plain TFieldDef, which has no row values, so
// rows are not inserted.
template <class P>
class TFieldDefsMaker : public TObjectRowsMaker<P, TRowFieldDef> {
 public:
  TDataSetAbilities Abilities() const override {
    if constexpr (std::is_same_v<P, TWexFieldDefsProvider>) {
      return {caEdit, caDelete, caRefuseEdit, caRefusePost, caRefuseDelete};
    } else {
      return {caEdit, caRefuseEdit, caRefusePost};
    }
  }

 protected:
  TRowFieldDef* NewRow(TDataSet& DataSet, Integer Index) override {
    auto* def = new TRowFieldDef;
    def->SetCollection(this->template ContainerOf<TWexData>(DataSet)->GetFieldDefs());
    def->SetName(Format("F%d", {Index}));
    def->SetDataType(ftInteger);
    return def;
  }
  TObject* Instance(TDataSet& DataSet) override {
    auto* source = this->template ContainerOf<TWexData>(DataSet);
    if constexpr (std::is_same_v<P, TWexFieldDefsProvider>) {
      return source->GetFieldDefs();
    } else {
      return source->GetFieldDefList();
    }
  }
  Integer Count(TObject* Container) override {
    if constexpr (std::is_same_v<P, TWexFieldDefsProvider>) {
      return static_cast<TFieldDefs*>(Container)->GetCount();
    } else {
      return static_cast<TFieldDefList*>(Container)->GetCount();
    }
  }
  TRowFieldDef* Row(TObject* Container, Integer Index) override {
    if constexpr (std::is_same_v<P, TWexFieldDefsProvider>) {
      return static_cast<TRowFieldDef*>(static_cast<TFieldDefs*>(Container)->GetFieldDef(Index));
    } else {
      return static_cast<TRowFieldDef*>(static_cast<TFieldDefList*>(Container)->GetObject(Index));
    }
  }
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
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexFieldDefsProvider, [] {
  return std::make_unique<TFieldDefsMaker<TWexFieldDefsProvider>>();
});
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexFieldDefListProvider, [] {
  return std::make_unique<TFieldDefsMaker<TWexFieldDefListProvider>>();
});

}  // namespace
}  // namespace wextest
