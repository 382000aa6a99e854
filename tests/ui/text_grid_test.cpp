/*
 * Checks the text a TTextGrid prints and how it moves through its dataset, comparing whole printed
 * blocks character by character. The fixture sets up five rows behind a three-row grid afresh for
 * each test. Dataset and grid share one current row, so a move made through either shows in the
 * next print. Rows of the grid count from 0 at the top of its window, while the IDs count from 1.
 */
#include "rtl/ui/text_grid.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/typinfo/typinfo.h"
#include "testing/expect_throw.h"
#include "testing/memory_dataset.h"

namespace {

using namespace rtl;
using wextest::TMemoryDataSet;

// A grid over Fruit (ID of 3 columns, Name of 8) with the given rows showing.
class TextGrid : public ::testing::Test {
 protected:
  explicit TextGrid(Integer RowCount = 3)
      : FOwner(std::make_unique<TComponent>(nullptr)),
        FFruit(new TMemoryDataSet(FOwner.get())),
        FSource(new TDataSource(FOwner.get())),
        FGrid(new TTextGrid(FOwner.get())) {
    FFruit->GetFieldDefs()->Add("ID", ftInteger);
    FFruit->GetFieldDefs()->Add("Name", ftString, 20);
    FFruit->SetRows({{1, "Apple"}, {2, "Banana"}, {3, "Cherry"}, {4, "Date"}, {5, "Elder"}});
    FFruit->Open();
    // The widths wait for Open because opening creates the fields; a dataset opened again has new
    // ones with default widths.
    FFruit->FieldByName("ID")->SetDisplayWidth(3);
    FFruit->FieldByName("Name")->SetDisplayWidth(8);
    FSource->SetDataSet(FFruit);
    FGrid->SetRowCount(RowCount);
    FGrid->SetDataSource(FSource);
  }

  TMemoryDataSet* Fruit() { return FFruit; }
  TTextGrid* Grid() { return FGrid; }
  std::string Printed() {
    std::ostringstream out;
    FGrid->Print(out);
    return out.str();
  }

 private:
  // Declared first, since members are initialised in declaration order and the objects below take
  // it as their owner, which frees them.
  std::unique_ptr<TComponent> FOwner;
  TMemoryDataSet* FFruit;
  TDataSource* FSource;
  TTextGrid* FGrid;
};

TEST_F(TextGrid, PrintsTitlesAndTheRowsItShowsWithTheCurrentOneMarked) {
  // A mark and a space start each line. The ID 1 is set to the right of three columns, and Apple
  // gets three spaces to fill eight.
  EXPECT_EQ(Printed(),
            "  | ID  | Name     |\n"
            "> |   1 | Apple    |\n"
            "  |   2 | Banana   |\n"
            "  |   3 | Cherry   |\n");
  Fruit()->Next();
  EXPECT_EQ(Printed(),
            "  | ID  | Name     |\n"
            "  |   1 | Apple    |\n"
            "> |   2 | Banana   |\n"
            "  |   3 | Cherry   |\n");
  EXPECT_EQ(Fruit()->FieldByName("ID")->GetAsInteger(), 2);  // printing left it current
}

TEST_F(TextGrid, ScrollsByRowsAndPages) {
  // From record 1 to record 4: the three-row window scrolls by one to records 2 to 4, leaving the
  // current one at the bottom, row 2.
  EXPECT_EQ(Grid()->MoveBy(3), 3);
  EXPECT_EQ(Grid()->GetCurrentRow(), 2);
  EXPECT_EQ(Printed(),
            "  | ID  | Name     |\n"
            "  |   2 | Banana   |\n"
            "  |   3 | Cherry   |\n"
            "> |   4 | Date     |\n");
  EXPECT_EQ(Grid()->PageDown(), 1);  // only one row further to go
  // A page is the row count, 3, so this goes from record 5 back to 2, and the window scrolls just
  // far enough to show it.
  EXPECT_EQ(Grid()->PageUp(), -3);
  EXPECT_EQ(Printed(),
            "  | ID  | Name     |\n"
            "> |   2 | Banana   |\n"
            "  |   3 | Cherry   |\n"
            "  |   4 | Date     |\n");
  EXPECT_EQ(Grid()->GetVisibleRowCount(), 3);
}

TEST_F(TextGrid, CutsTextToTheColumnWithoutSplittingACharacter) {
  TField* name = Fruit()->FieldByName("Name");
  name->SetDisplayWidth(4);
  name->SetDisplayLabel("Fruit name");
  // Widths count characters, not bytes: Züri fills four columns with five UTF-8 bytes. The literal
  // with ab after \xFF is split because the hex escape would otherwise take both letters as
  // further digits.
  const struct {
    const char* Value;
    const char* Shown;
  } cases[] = {
      {"Zürich", "Züri"},
      {"a\U0001F600bcd", "a\U0001F600bc"},  // a character outside the BMP is one column
      {"tab\there", "tab "},
      {"two\r\nlines", "two "},
      {"bad \xFF", "bad "},
      {"\xFF"
       "ab",
       "\xEF\xBF\xBD"
       "ab "},  // an invalid byte shows as U+FFFD
      {"", "    "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    // Posting leaves the edited record current, so each case overwrites record 1, the first line
    // under the titles.
    Fruit()->Edit();
    name->SetAsString(c.Value);
    Fruit()->Post();
    std::istringstream lines(Printed());
    std::string title, first;
    std::getline(lines, title);
    std::getline(lines, first);
    EXPECT_EQ(title, "  | ID  | Frui |");
    EXPECT_EQ(first, std::string("> |   1 | ") + c.Shown + " |");
  }
}

TEST_F(TextGrid, AlignsCellsAsTheirFieldsSay) {
  // Apple leaves three of eight columns over, one before it and two after; Banana has one on each
  // side. The titles stay on the left.
  Fruit()->FieldByName("Name")->SetAlignment(taCenter);
  Fruit()->FieldByName("ID")->SetAlignment(taLeftJustify);
  EXPECT_EQ(Printed(),
            "  | ID  | Name     |\n"
            "> | 1   |  Apple   |\n"
            "  | 2   |  Banana  |\n"
            "  | 3   |  Cherry  |\n");
}

TEST_F(TextGrid, MarksTheRowBeingEditedOrInserted) {
  Fruit()->Next();
  Fruit()->Edit();
  EXPECT_EQ(Printed(),
            "  | ID  | Name     |\n"
            "  |   1 | Apple    |\n"
            "I |   2 | Banana   |\n"
            "  |   3 | Cherry   |\n");
  Fruit()->Cancel();
  // The blank row opens in front of Banana, the current record, and pushes Cherry out of the
  // three-row window.
  Fruit()->Insert();
  EXPECT_EQ(Printed(),
            "  | ID  | Name     |\n"
            "  |   1 | Apple    |\n"
            "* |     |          |\n"
            "  |   2 | Banana   |\n");
}

TEST_F(TextGrid, LeavesOutInvisibleFields) {
  Fruit()->FieldByName("ID")->SetVisible(false);
  EXPECT_EQ(Printed(),
            "  | Name     |\n"
            "> | Apple    |\n"
            "  | Banana   |\n"
            "  | Cherry   |\n");
}

TEST_F(TextGrid, PrintsNothingWithoutAnOpenDataSetAndOnlyTitlesWhenEmpty) {
  Fruit()->Close();
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(Grid()->MoveBy(2), 0);
  EXPECT_EQ(Grid()->PageDown(), 0);
  Fruit()->SetRows({});
  Fruit()->Open();  // with new fields, of their default widths
  EXPECT_EQ(Printed(), "  | ID          | Name                 |\n");
  Grid()->SetDataSource(nullptr);
  EXPECT_EQ(Printed(), "");
}

TEST_F(TextGrid, KeepsTheCurrentRowWhenAFieldFailsToPrint) {
  Fruit()->Next();
  // Cherry comes after the current row, Banana, so the exception leaves Print while it is on
  // another record. The checks below prove that the dataset is back on Banana all the same.
  Fruit()->FieldByName("Name")->SetOnGetText([](TField* Sender, String& Text, bool) {
    Text = Sender->GetAsString();
    if (Text == "Cherry") throw EConvertError("Cherry cannot be shown");
  });
  std::ostringstream out;
  EXPECT_THROW_MSG(Grid()->Print(out), EConvertError, "Cherry cannot be shown");
  EXPECT_EQ(Grid()->GetCurrentRow(), 1);
  EXPECT_EQ(Fruit()->FieldByName("ID")->GetAsInteger(), 2);
}

TEST_F(TextGrid, ShowsAsManyRowsAsItsRowCount) {
  EXPECT_EQ(Grid()->GetVisibleRowCount(), 3);
  Grid()->SetRowCount(5);
  EXPECT_EQ(Grid()->GetVisibleRowCount(), 5);
  Grid()->SetRowCount(8);
  EXPECT_EQ(Grid()->GetVisibleRowCount(), 5);  // all the rows there are
  EXPECT_THROW_MSG(Grid()->SetRowCount(0), EDatabaseError,
                   "Buffer count 0 is invalid; it must be at least 1");
  EXPECT_EQ(Grid()->GetRowCount(), 8);
}

TEST_F(TextGrid, PublishesItsDataSourceAndRowCount) {
  // The property entry belongs to the class, not to one grid, so it serves the fresh grid below as
  // well.
  const PPropInfo rowCount = GetPropInfo(Grid(), "RowCount");
  ASSERT_NE(rowCount, nullptr);
  EXPECT_EQ(GetOrdProp(Grid(), rowCount), 3);
  SetOrdProp(Grid(), rowCount, 4);
  EXPECT_EQ(Grid()->GetRowCount(), 4);
  EXPECT_FALSE(IsDefaultPropValue(Grid(), rowCount));
  EXPECT_EQ(GetObjectProp(Grid(), GetPropInfo(Grid(), "DataSource")), Grid()->GetDataSource());
  TTextGrid fresh(nullptr);
  EXPECT_EQ(fresh.GetRowCount(), TTextGrid::DefaultRowCount);
  EXPECT_TRUE(IsDefaultPropValue(&fresh, rowCount));
  EXPECT_EQ(FindClass("TTextGrid"), TTextGrid::StaticClass());
}

}  // namespace
