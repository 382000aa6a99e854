// TWexDataAssign (published as DataAssign): which source field feeds which field of a
// TWexCustomData when it takes rows from another dataset. Each line is
// "FieldName=SourceFieldName"; an empty SourceFieldName keeps the field out of every
// assignment, and a field without a line is fed from the source field of its own name.
//
//   dataSet->GetDataAssign()->Add("ID=CustNo");    // ID takes the source's CustNo
//   dataSet->GetDataAssign()->Add("Notes=");       // Notes takes nothing
//
// Names compare as the string list compares them, ignoring case. In a form file the lines are
// stored as the string list stores them.
#pragma once

#include "core/export.h"
#include "core/platform.h"
#include "rtl/classes/string_list.h"

namespace wex {

// A string list that adds nothing.
class WEXCORE_API TWexDataAssign : public TStringList {
  RTL_DECLARE_CLASS(TWexDataAssign, TStringList)

 public:
  TWexDataAssign();
  ~TWexDataAssign() override;
};

}  // namespace wex
