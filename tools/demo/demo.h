// The demonstration program is a tour of Wexbase in sections, each in its own file. A section
// builds what it shows in a few lines, then prints what the user would see (grids, files, form
// text) and what the application received (the events its storage answered).
//
// The tour, in the order main.cpp runs it:
//   VirtualDataset     a TWexData over a million rows that it never holds
//   CustomersOrders    customers and their orders, master and detail, over generated rows
//   PickList           a pick list edited in place and carried by a form file
//   CsvRoundTrip       rows to a CSV file and back, through the application's events
//   ObjectsAsRows      the application's own objects as rows of a TWexList, with a nested
//                      dataset of each object's collection
//   ListsAsTables      a string list, a values list, a dataset's fields and a form's
//                      components as tables, and a data list pointed at a memo's lines
//   EmployeesChildren  the library's demonstration records: employees in a TWexEmployeeList,
//                      each one's children a nested dataset
//   SystemLayer, Reflection, DataSetFramework: the platform under the library
#pragma once

#include <cstdio>
#include <string_view>

#include "rtl/system/types.h"

namespace rtl {
class TComponent;
class TDataSet;
class TTextGrid;
}  // namespace rtl

namespace demo {

void VirtualDataset();
void CustomersOrders();
void PickList();
void CsvRoundTrip();
void ObjectsAsRows();
void ListsAsTables();
void EmployeesChildren();
void SystemLayer();
void Reflection();
void DataSetFramework();

// Prints Caption and then each line of Text indented below it (a caption of nil prints none).
void PrintBlock(const char* Caption, std::string_view Text);
// A grid of Rows rows over DataSet, with its data source, both owned by Form.
rtl::TTextGrid* GridOf(rtl::TComponent& Form, rtl::TDataSet* DataSet, rtl::Integer Rows);
// Prints Caption and the rows the grid shows now.
void PrintGrid(rtl::TTextGrid& Grid, const char* Caption);

}  // namespace demo
