// Messages of the unit WexPick. Each is a named constant: callers and tests rely on the exact
// text, so a wording changes only here. DatabaseError puts the dataset's name and ": " before a
// message when the dataset has a name.
#pragma once

namespace wex {

// An item that holds the delimiter would part there when the line is read back.
inline constexpr char SPickItemHoldsDelimiter[] =
    "Field '%s' cannot hold the delimiter of its list";

}  // namespace wex
