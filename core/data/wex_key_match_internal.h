// How a row's key values are compared with the values searched for: the test behind Locate,
// Lookup and the detail filter of a master-detail link. Values and Keys are each one value, or
// a variant array with one element per key field; GetFieldValue of a ';'-separated list gives
// such an array.
//
//   SameKeyValues(row, VarArrayOf({5, "Apricot"}));              // both keys equal
//   KeyValuesMatch(row, VarArrayOf({5, "apr"}), {loPartialKey, loCaseInsensitive});
//
// Shapes: a single value never matches an array (one key value for several key fields, or a
// one-element array for one key field); two arrays match only when they have as many elements,
// paired by position from each array's low bound; two empty arrays match. A comparison the
// variant type cannot make (a text that is no number against a number, an array against a
// scalar element) raises the variant type's error.
#pragma once

#include "rtl/db/db_types.h"
#include "rtl/system/variant.h"

namespace wex {

// The exact match: every pair is equal by VarSameValue, so Null and empty equal only a value of
// their own kind, and texts compare case-sensitively.
bool SameKeyValues(const rtl::Variant& Values, const rtl::Variant& Keys);

// The match Locate makes. Without options it is SameKeyValues. With options, a pair of texts
// (8-bit or UTF-16) compares ignoring the case of the letters A to Z when loCaseInsensitive is
// given, and the last pair (the element with the highest index, or the single value) matches
// when the row's text begins with the key's when loPartialKey is given; every other pair
// compares by the variant equality (where Null and empty are equal).
bool KeyValuesMatch(const rtl::Variant& Values, const rtl::Variant& Keys,
                    rtl::TLocateOptions Options);

}  // namespace wex
