// What the Qt tests share: the application object, and a TWexData over rows of people that
// counts the values it is asked for.
#pragma once

#include <QAbstractItemModel>
#include <QApplication>
#include <map>
#include <memory>
#include <vector>

#include "core/data/wex_data.h"
#include "rtl/classes/component.h"

namespace qttest {

// The one QApplication of the test program, made on first use. Without a platform named in
// QT_QPA_PLATFORM it runs offscreen, so that the tests need no display.
QApplication& App();

struct TPerson {
  rtl::String Name;
  rtl::Integer Age = 0;
  bool Active = false;
};

// People as a TWexData (Name, Age, Active) that stores edits, inserts and deletes in Rows.
class TPeople {
 public:
  explicit TPeople(std::vector<TPerson> Rows);

  rtl::TComponent Owner{nullptr};
  std::vector<TPerson> Rows;
  wex::TWexData* Data;
  // OnGetFieldData calls so far, in all and by row index and field name.
  int Fetches = 0;
  std::map<std::pair<rtl::Integer, rtl::String>, int> CellFetches;
  // An age below 0 is refused when posted, with this message.
  static constexpr const char* SNegativeAge = "An age is never negative";
};

// The texts of a column in the order of the model's rows, through its display role, after
// fetching every row.
std::vector<rtl::String> ColumnTexts(QAbstractItemModel& Model, int Column);

}  // namespace qttest
