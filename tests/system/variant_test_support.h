// Helpers for the variant tests: a short text that tells a variant's value apart, and the
// invariant-settings fixture that the texts are written with.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "invariant_settings.h"
#include "rtl/system/variant.h"

namespace wextest {

inline rtl::String DescribeStamp(const rtl::TSQLTimeStamp& T) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03u", T.Year, T.Month, T.Day,
                T.Hour, T.Minute, T.Second, T.Fractions);
  return text;
}

// Empty and Null in parentheses, interfaces and objects as "nil" or "obj", dates as their number,
// stamps by their parts, arrays as "[a,b]", everything else as VarToStr.
inline rtl::String Describe(const rtl::Variant& V) {
  using namespace rtl;
  switch (V.VarType()) {
    case varEmpty:
      return "(empty)";
    case varNull:
      return "(null)";
    case varUnknown:
    case varDispatch:
    case varObject:
      return VarIsClear(V) ? "nil" : "obj";
    case varDate:
      return VarToStr(V.AsDouble());
    case varSQLTimeStamp:
      return DescribeStamp(V.AsSQLTimeStamp());
    case varSQLTimeStampOffset: {
      const TSQLTimeStampOffset t = V.AsSQLTimeStampOffset();
      char zone[16];
      std::snprintf(zone, sizeof zone, " %c%02d:%02d",
                    t.TimeZoneHour < 0 || t.TimeZoneMinute < 0 ? '-' : '+',
                    std::abs(t.TimeZoneHour), std::abs(t.TimeZoneMinute));
      return DescribeStamp(SQLTimeStampOffsetToSQLTimeStamp(t)) + zone;
    }
    default:
      break;
  }
  if (!VarIsArray(V)) return VarToStr(V);
  String text = "[";
  for (Integer i = VarArrayLowBound(V, 1); i <= VarArrayHighBound(V, 1); ++i) {
    if (i != VarArrayLowBound(V, 1)) text += ",";
    text += Describe(V[i]);
  }
  return text + "]";
}

}  // namespace wextest
