// TDataSet: moving through the rows, record numbers and bookmarks.
#include "rtl/db/dataset.h"
#include "rtl/db/messages.h"

namespace rtl {

void TDataSet::First() {
  CheckBrowseMode();
  DoBeforeScroll();
  const auto finish = [this] {
    FBof = true;
    DataEvent(deDataSetChange, 0);
    DoAfterScroll();
  };
  ClearBuffers();
  try {
    InternalFirst();
    GetNextRecords();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TDataSet::Last() {
  CheckBrowseMode();
  DoBeforeScroll();
  const auto finish = [this] {
    FEof = true;
    DataEvent(deDataSetChange, 0);
    DoAfterScroll();
  };
  ClearBuffers();
  try {
    InternalLast();
    GetPriorRecords();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

Integer TDataSet::MoveBy(Integer Distance) {
  CheckBrowseMode();
  DoBeforeScroll();
  if ((Distance <= 0 || FEof) && (Distance >= 0 || FBof)) return 0;
  FBof = false;
  FEof = false;
  const Integer oldBufferedCount = FBufferedCount;
  Integer moved = 0;
  // How far the ring turned toward the end of the data (negative: toward the start).
  Integer ringShift = 0;
  const auto finish = [&] {
    if (FBufferedCount != oldBufferedCount) {
      DataEvent(deDataSetChange, 0);
    } else {
      DataEvent(deDataSetScroll, ringShift);
    }
    DoAfterScroll();
  };
  try {
    // Each step moves within the ring, or at its edge fetches one more row: into a free buffer
    // (the active record moves onto it) or, in a full ring, by turning it (the active record
    // stays at the edge and the row there is the new one).
    for (; Distance > 0; --Distance, ++moved) {
      if (FActiveRecord < FBufferedCount - 1) {
        ++FActiveRecord;
        continue;
      }
      const bool full = FBufferedCount == FBufferCount;
      if (!GetNextRecord()) {
        FEof = true;
        break;
      }
      if (full) {
        ++ringShift;
      } else {
        ++FActiveRecord;
      }
    }
    for (; Distance < 0; ++Distance, --moved) {
      if (FActiveRecord > 0) {
        --FActiveRecord;
        continue;
      }
      const bool full = FBufferedCount == FBufferCount;
      if (!GetPriorRecord()) {
        FBof = true;
        break;
      }
      if (full) {
        --ringShift;
      } else {
        --FActiveRecord;  // GetPriorRecord moved it onto the old first row
      }
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return moved;
}

void TDataSet::Refresh() {
  CheckBrowseMode();
  DoBeforeRefresh();
  UpdateCursorPos();
  InternalRefresh();
  Resync({});
  DoAfterRefresh();
}

Integer TDataSet::GetRecNo() { return -1; }

void TDataSet::SetRecNo(Integer) {}

Integer TDataSet::GetRecordCount() const { return -1; }

TBookmark TDataSet::GetBookmark() {
  if ((FState != dsBrowse && FState != dsEdit && FState != dsInsert && FState != dsBlockRead) ||
      IsEmpty()) {
    return {};
  }
  const TRecordBuffer buffer = ActiveBuffer();
  if (GetBookmarkFlag(buffer) != bfCurrent) return {};
  TBookmark bookmark(static_cast<std::size_t>(FBookmarkSize));
  if (!bookmark.empty()) GetBookmarkData(buffer, bookmark.data());
  return bookmark;
}

void TDataSet::GotoBookmark(const TBookmark& Bookmark) {
  CheckActive();
  if (Bookmark.empty() || Bookmark.size() != static_cast<std::size_t>(FBookmarkSize)) {
    DatabaseError(SInvalidBookmark, this);
  }
  CheckBrowseMode();
  DoBeforeScroll();
  InternalGotoBookmark(Bookmark.data());
  Resync({rmCenter});
  DoAfterScroll();
}

bool TDataSet::BookmarkValid(const TBookmark&) { return false; }

Integer TDataSet::CompareBookmarks(const TBookmark&, const TBookmark&) { return 0; }

}  // namespace rtl
