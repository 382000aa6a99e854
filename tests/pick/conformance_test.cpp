// TWexPickList and TWexPickText run the dataset conformance suite over their internal lists.
#include <memory>
#include <type_traits>
#include <vector>

#include "core/pick/wex_pick_list.h"
#include "core/pick/wex_pick_text.h"
#include "rtl/db/field_defs.h"
#include "rtl/system/unicode.h"
#include "testing/dataset_conformance.h"
#include "testing/refusing_dataset.h"

namespace wextest {
namespace {

using namespace rtl;

// Lines hold texts: a table's values are written as their text, and its rows read back as texts.
// The first column is the item, the second (for TWexPickText) the text; a text field holds its
// column's size, or 20 for a column of another type.
template <class TPick>
class TPickMaker : public TDataSetMaker {
 public:
  // Whether the lines have a text part beside the item.
  static constexpr bool TwoParts = std::is_same_v<TPick, wex::TWexPickText>;

  TDataSetAbilities Abilities() const override {
    TDataSetAbilities abilities{caEdit,       caInsert,     caDelete,
                                caRefuseEdit, caRefusePost, caRefuseDelete};
    if (TwoParts) abilities.Include(caManyColumns);
    return abilities;
  }

  TDataSet* Make(TComponent* Owner, const TTable& Table) override {
    auto* pick = new TRefusingDataSet<TPick>(Owner);
    pick->SetReadOnly(Table.ReadOnly);
    const TColumn& item = Table.Columns.at(0);
    pick->SetListFieldName(item.Name);
    pick->SetListFieldSize(SizeOf(item));
    if constexpr (TwoParts) {
      if (Table.Columns.size() > 1) {
        pick->SetTextFieldName(Table.Columns[1].Name);
        pick->SetTextFieldSize(SizeOf(Table.Columns[1]));
      }
    }
    // The definitions come from the layout; the columns' required flags join them.
    TFieldDefs& defs = *pick->GetFieldDefs();
    defs.Update();
    for (std::size_t i = 0; i < Table.Columns.size() && i < std::size_t(defs.GetCount()); ++i) {
      defs.GetFieldDef(Integer(i))->SetRequired(Table.Columns[i].Required);
    }
    TStrings& list = *pick->GetListInstance();
    for (const TRow& row : Table.Rows) list.Add(Line(list, row));
    return pick;
  }

  std::vector<TRow> StoredRows(TDataSet* DataSet) override {
    TStrings& list = *static_cast<TPick*>(DataSet)->GetListInstance();
    std::vector<TRow> rows;
    for (Integer i = 0; i < list.GetCount(); ++i) rows.push_back(Row(list, list.Get(i)));
    return rows;
  }

  void RefuseNext(TDataSet* DataSet, TStorageChange Change, const String& Message) override {
    static_cast<TRefusingDataSet<TPick>*>(DataSet)->RefuseNext(Change, Message);
  }

 private:
  static Integer SizeOf(const TColumn& Column) {
    return Column.DataType == ftString ? Column.Size : 20;
  }
  static String Delimiter(const TStrings& List) {
    String delimiter;
    AppendUtf8(delimiter, List.GetDelimiter());
    return delimiter;
  }
  static String Line(const TStrings& List, const TRow& Row) {
    if constexpr (TwoParts) {
      return VarToStr(Row.at(0)) + Delimiter(List) + (Row.size() > 1 ? VarToStr(Row[1]) : "");
    } else {
      return VarToStr(Row.at(0));
    }
  }
  static TRow Row(const TStrings& List, const String& Line) {
    if constexpr (TwoParts) {
      const std::size_t at = Line.find(Delimiter(List));
      if (at == String::npos) return {Line, String()};
      return {Line.substr(0, at), Line.substr(at + Delimiter(List).size())};
    } else {
      return {Line};
    }
  }
};

WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexPickList, [] {
  return std::make_unique<TPickMaker<wex::TWexPickList>>();
});
WEX_INSTANTIATE_DATASET_CONFORMANCE(TWexPickText, [] {
  return std::make_unique<TPickMaker<wex::TWexPickText>>();
});

}  // namespace
}  // namespace wextest
