// Conformance: moving through the rows, record numbers and bookmarks.
#include <functional>

#include "rtl/db/data_source.h"
#include "rtl/db/messages.h"
#include "testing/dataset_conformance.h"
#include "testing/expect_throw.h"

namespace wextest {
namespace {

using namespace rtl;

// A link that only widens the dataset's ring, so that moves run within the ring as well as at
// its edges.
class TRingLink : public TDataLink {
 public:
  // The size is set before the source, so the link already asks for its full window when it is
  // attached.
  TRingLink(TDataSource* Source, Integer BufferCount) {
    SetBufferCount(BufferCount);
    SetDataSource(Source);
  }
};

TEST_P(DataSetNavigation, AnEmptyDataSetStaysAtBothEnds) {
  TDataSet* dataSet = Open(Numbered(0));
  // The moves run one after another on the same dataset, so any of them that left the cursor in a
  // false position would spoil the checks after it.
  const std::function<void()> moves[] = {[&] { dataSet->First(); },
                                         [&] { dataSet->Last(); },
                                         [&] { dataSet->Next(); },
                                         [&] { dataSet->Prior(); },
                                         [&] { EXPECT_EQ(dataSet->MoveBy(3), 0); },
                                         [&] { EXPECT_EQ(dataSet->MoveBy(-3), 0); }};
  for (const auto& move : moves) {
    move();
    EXPECT_TRUE(dataSet->IsEmpty());
    EXPECT_TRUE(dataSet->GetBof());
    EXPECT_TRUE(dataSet->GetEof());
    EXPECT_EQ(dataSet->GetRecordCount(), 0);
    // With no current row the record number is -1, as it is for a row still being inserted.
    EXPECT_EQ(dataSet->GetRecNo(), -1);
  }
}

// Each case starts on the first row of a freshly opened dataset of Rows rows, runs Move and
// checks what it answered and where it left the cursor; every case runs with a ring of one
// buffer and with a ring of four.
struct TMoveCase {
  const char* Name;
  int Rows;
  // Returns what the move answered, or 0 for moves such as Last that answer nothing.
  std::function<Integer(TDataSet*)> Move;
  // The signed number of rows actually passed, which is less than the distance asked for when an
  // end is in the way.
  Integer Answer;
  // Also the expected record number, because the numbered rows have IDs equal to their positions.
  Integer Id;
  // Set by opening, by First and by a move that tries to go before the first row, and cleared by a
  // move toward the end. MoveBy(0) leaves it as it was.
  bool Bof;
  // Set by Last and by a move that tries to go past the last row, not by landing on that row: from
  // row 1, MoveBy(9) reaches row 10 with Eof false, while MoveBy(10) stops on the same row with
  // Eof true.
  bool Eof;
};

Integer MoveBy(TDataSet* DataSet, Integer Distance) { return DataSet->MoveBy(Distance); }

// The lambdas capture nothing and get their dataset as an argument, so one table serves a fresh
// dataset for each case and ring size. In "back and forth" the cursor goes 1, 7, 5, 8 and the
// answers 6, -2 and 3 add up to 7.
const TMoveCase MoveCases[] = {
    {"opened", 10, [](TDataSet*) { return 0; }, 0, 1, true, false},
    {"one row, Next", 1, [](TDataSet* d) { return MoveBy(d, 1); }, 0, 1, false, true},
    {"one row, Prior", 1, [](TDataSet* d) { return MoveBy(d, -1); }, 0, 1, true, false},
    {"one row, Last", 1,
     [](TDataSet* d) {
       d->Last();
       return 0;
     },
     0, 1, false, true},
    {"MoveBy(0)", 10, [](TDataSet* d) { return MoveBy(d, 0); }, 0, 1, true, false},
    {"MoveBy(3)", 10, [](TDataSet* d) { return MoveBy(d, 3); }, 3, 4, false, false},
    {"MoveBy onto the last row", 10, [](TDataSet* d) { return MoveBy(d, 9); }, 9, 10, false, false},
    {"MoveBy one past the last row", 10, [](TDataSet* d) { return MoveBy(d, 10); }, 9, 10, false,
     true},
    {"MoveBy far past the end", 10, [](TDataSet* d) { return MoveBy(d, 100); }, 9, 10, false, true},
    {"Prior at the first row", 10, [](TDataSet* d) { return MoveBy(d, -1); }, 0, 1, true, false},
    {"Last", 10,
     [](TDataSet* d) {
       d->Last();
       return 0;
     },
     0, 10, false, true},
    {"Next at Eof", 10,
     [](TDataSet* d) {
       d->Last();
       return MoveBy(d, 1);
     },
     0, 10, false, true},
    {"Last, MoveBy(-4)", 10,
     [](TDataSet* d) {
       d->Last();
       return MoveBy(d, -4);
     },
     -4, 6, false, false},
    {"Last, MoveBy far before the start", 10,
     [](TDataSet* d) {
       d->Last();
       // Only nine rows lie before row 10, so the answer is -9 and the failed remainder sets Bof.
       return MoveBy(d, -100);
     },
     -9, 1, true, false},
    {"Last, First", 10,
     [](TDataSet* d) {
       d->Last();
       // First must also clear the Eof that Last has just set.
       d->First();
       return 0;
     },
     0, 1, true, false},
    {"back and forth", 10, [](TDataSet* d) { return MoveBy(d, 6) + MoveBy(d, -2) + MoveBy(d, 3); },
     7, 8, false, false},
};

TEST_P(DataSetNavigation, MovesAnswerHowFarTheyWentAndWhereTheyStopped) {
  // With one buffer every move to another row leaves the ring; with four, short moves can stay
  // inside it. The answers must be the same either way.
  for (const Integer ring : {1, 4}) {
    for (const TMoveCase& c : MoveCases) {
      SCOPED_TRACE(testing::Message() << c.Name << ", ring of " << ring);
      TDataSet* dataSet = Open(Numbered(c.Rows), "");
      // The link lives for one case only, so its ring size does not carry over to the next.
      TRingLink link(SourceOf(dataSet), ring);
      EXPECT_EQ(c.Move(dataSet), c.Answer);
      EXPECT_EQ(Id(dataSet), c.Id);
      EXPECT_EQ(dataSet->GetRecNo(), c.Id);
      EXPECT_EQ(dataSet->GetBof(), c.Bof);
      EXPECT_EQ(dataSet->GetEof(), c.Eof);
      EXPECT_EQ(dataSet->GetRecordCount(), c.Rows);
      EXPECT_FALSE(dataSet->IsEmpty());
    }
  }
}

TEST_P(DataSetNavigation, WalksVisitEveryRowOnceInEitherDirection) {
  for (const Integer ring : {1, 3}) {
    SCOPED_TRACE(testing::Message() << "ring of " << ring);
    TDataSet* dataSet = Open(Numbered(7), "");
    TRingLink link(SourceOf(dataSet), ring);
    EXPECT_EQ(WalkIds(dataSet), (std::vector<Integer>{1, 2, 3, 4, 5, 6, 7}));
    std::vector<Integer> backward;
    // The Prior on row 1 sets Bof without moving, so row 1 has been recorded by the time the loop
    // ends.
    for (dataSet->Last(); !dataSet->GetBof(); dataSet->Prior()) backward.push_back(Id(dataSet));
    EXPECT_EQ(backward, (std::vector<Integer>{7, 6, 5, 4, 3, 2, 1}));
  }
}

TEST_P(DataSetNavigation, MovesFireScrollEventsAroundThemselves) {
  TDataSet* dataSet = Open(Numbered(3));
  Events.WatchDataSet(*dataSet);
  dataSet->Next();
  EXPECT_EVENTS(Events, {"BeforeScroll", "AfterScroll"});
  dataSet->First();
  EXPECT_EVENTS(Events, {"BeforeScroll", "AfterScroll"});
  dataSet->Last();
  EXPECT_EVENTS(Events, {"BeforeScroll", "AfterScroll"});
  // At the end there is nowhere to go: only the announcement.
  dataSet->Next();
  EXPECT_EVENTS(Events, {"BeforeScroll"});
}

TEST_P(DataSetNavigation, OpeningAndClosingFireTheirEvents) {
  TDataSet* dataSet = Make(Numbered(2));
  Events.WatchDataSet(*dataSet);
  dataSet->Open();
  // Opening lands on a row without leaving one, so AfterScroll comes without a BeforeScroll.
  EXPECT_EVENTS(Events, {"BeforeOpen", "AfterOpen", "AfterScroll"});
  EXPECT_EQ(dataSet->GetState(), dsBrowse);
  // Moving off the first row gives the reopening below something to prove: a remembered position
  // would be row 2.
  dataSet->Next();
  Events.Clear();
  dataSet->Close();
  EXPECT_EVENTS(Events, {"BeforeClose", "AfterClose"});
  EXPECT_EQ(dataSet->GetState(), dsInactive);
  EXPECT_TRUE(dataSet->IsEmpty());
  // Opening again starts from the first row.
  dataSet->Open();
  EXPECT_EQ(Id(dataSet), 1);
}

TEST_P(DataSetNavigation, SetRecNoMovesToThatRowAndOnlyWhenItIsAnother) {
  TDataSet* dataSet = Open(Numbered(10));
  Events.WatchDataSet(*dataSet);
  dataSet->SetRecNo(5);
  EXPECT_EQ(dataSet->GetRecNo(), 5);
  EXPECT_EQ(Id(dataSet), 5);
  EXPECT_EVENTS(Events, {"BeforeScroll", "AfterScroll"});
  // Asking for the current row is not a move at all, so even BeforeScroll is missing, unlike Next
  // at the end of the rows.
  dataSet->SetRecNo(5);
  EXPECT_EVENTS(Events, {});
  dataSet->SetRecNo(1);
  EXPECT_EQ(Id(dataSet), 1);
}

TEST_P(DataSetNavigation, AClosedDataSetRefusesToMove) {
  TDataSet* dataSet = Make(Numbered(3));
  // The message begins with the dataset's name, so the expected text is put together from both
  // parts.
  const std::string closed = std::string("Fruit: ") + SDataSetClosed;
  EXPECT_THROW_MSG(dataSet->First(), EDatabaseError, closed);
  EXPECT_THROW_MSG(dataSet->Last(), EDatabaseError, closed);
  EXPECT_THROW_MSG(dataSet->Next(), EDatabaseError, closed);
  EXPECT_THROW_MSG(dataSet->MoveBy(-2), EDatabaseError, closed);
  // Questions about the position are still answered on a closed dataset, as they would be on an
  // empty one; only moves are refused.
  EXPECT_TRUE(dataSet->GetBof());
  EXPECT_TRUE(dataSet->GetEof());
  EXPECT_TRUE(dataSet->IsEmpty());
}

// --- Bookmarks

TEST_P(DataSetBookmarks, ABookmarkLeadsBackToItsRow) {
  TDataSet* dataSet = Open(Numbered(10));
  dataSet->MoveBy(4);
  const TBookmark bookmark = dataSet->GetBookmark();
  EXPECT_TRUE(dataSet->BookmarkValid(bookmark));
  dataSet->Last();
  // Watching starts after Last, so the events checked belong to GotoBookmark alone.
  Events.WatchDataSet(*dataSet);
  dataSet->GotoBookmark(bookmark);
  EXPECT_EQ(Id(dataSet), 5);
  EXPECT_EQ(dataSet->GetRecNo(), 5);
  EXPECT_EVENTS(Events, {"BeforeScroll", "AfterScroll"});
}

TEST_P(DataSetBookmarks, GotoBookmarkCentresTheRowInTheRing) {
  TDataSet* dataSet = Open(Numbered(20));
  TRingLink grid(SourceOf(dataSet), 5);
  dataSet->MoveBy(11);
  const TBookmark bookmark = dataSet->GetBookmark();
  // The window is moved back to the start, so GotoBookmark has to fill the ring anew around row
  // 12. Two rows on each side give 10 to 14, with the row itself at index 2.
  dataSet->First();
  dataSet->GotoBookmark(bookmark);
  EXPECT_EQ(Id(dataSet), 12);
  EXPECT_EQ(grid.GetActiveRecord(), 2);
  EXPECT_EQ(WindowIds(grid), (std::vector<Integer>{10, 11, 12, 13, 14}));
}

TEST_P(DataSetBookmarks, NoRowGivesNoBookmark) {
  TDataSet* dataSet = Open(Numbered(0));
  const TBookmark none = dataSet->GetBookmark();
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(dataSet->BookmarkValid(none));
  // The empty bookmark can be tested with BookmarkValid without an error, but going to it raises
  // one.
  EXPECT_THROW_MSG(dataSet->GotoBookmark(none), EDatabaseError,
                   std::string("Fruit: ") + SInvalidBookmark);
}

TEST_P(DataSetBookmarks, CompareBookmarksOrdersByRowAndPutsNoBookmarkFirst) {
  TDataSet* dataSet = Open(Numbered(6));
  dataSet->MoveBy(1);
  const TBookmark second = dataSet->GetBookmark();
  // From row 2, three more rows lead to row 5.
  dataSet->MoveBy(3);
  const TBookmark fifth = dataSet->GetBookmark();
  const TBookmark none;
  // The result is -1, 0 or 1. A missing bookmark equals another missing one and comes before that
  // of any row, and swapping the two arguments flips the sign.
  const struct {
    const TBookmark& A;
    const TBookmark& B;
    Integer Expected;
  } cases[] = {{second, fifth, -1}, {fifth, second, 1}, {fifth, fifth, 0},
               {none, none, 0},     {none, second, -1}, {second, none, 1}};
  for (const auto& c : cases) EXPECT_EQ(dataSet->CompareBookmarks(c.A, c.B), c.Expected);
}

TEST_P(DataSetBookmarks, ABookmarkOfAnEarlierRowSurvivesDeletingALaterOne) {
  WEX_REQUIRE_ABILITY(caDelete);
  TDataSet* dataSet = Open(Numbered(8));
  dataSet->MoveBy(1);
  const TBookmark second = dataSet->GetBookmark();
  dataSet->MoveBy(4);
  dataSet->Delete();  // row 6
  // Row 2 lies before the deleted row and keeps its position, so this must hold even for datasets
  // whose bookmarks are not stable; only the ability to delete is required.
  dataSet->GotoBookmark(second);
  EXPECT_EQ(Id(dataSet), 2);
}

TEST_P(DataSetBookmarks, ABookmarkFollowsItsRowAcrossDeletesAndDiesWithIt) {
  WEX_REQUIRE_ABILITY(caDelete);
  WEX_REQUIRE_ABILITY(caStableBookmarks);
  TDataSet* dataSet = Open(Numbered(8));
  dataSet->MoveBy(2);
  const TBookmark third = dataSet->GetBookmark();
  dataSet->MoveBy(4);
  const TBookmark seventh = dataSet->GetBookmark();
  // The cursor goes back to row 3 so that the row deleted is the one the first bookmark names, and
  // it lies before the row of the second.
  dataSet->SetRecNo(3);
  dataSet->Delete();
  EXPECT_FALSE(dataSet->BookmarkValid(third));
  EXPECT_TRUE(dataSet->BookmarkValid(seventh));
  dataSet->First();
  dataSet->GotoBookmark(seventh);
  EXPECT_EQ(Id(dataSet), 7);
  // The row keeps its ID of 7 but has moved up one place, from record number 7 to 6, because a row
  // before it is gone. The bookmark followed the row, not the position.
  EXPECT_EQ(dataSet->GetRecNo(), 6);
}

TEST_P(DataSetBookmarks, ARowBeingInsertedHasNoBookmark) {
  WEX_REQUIRE_ABILITY(caInsert);
  TDataSet* dataSet = Open(Numbered(3));
  dataSet->Insert();
  // The new row is not stored yet, so there is nothing a bookmark could lead back to, although the
  // dataset does have rows.
  EXPECT_TRUE(dataSet->GetBookmark().empty());
  EXPECT_EQ(dataSet->GetRecNo(), -1);
}

}  // namespace

WEX_DEFINE_DATASET_SUITE(DataSetNavigation)
WEX_DEFINE_DATASET_SUITE(DataSetBookmarks)

}  // namespace wextest
