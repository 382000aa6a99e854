// TScopedFlag: a Boolean of the dataset that is true while a scope runs, such as "a file is
// being opened" or "key values are being fetched", and is put back on every exit of the scope,
// exceptions included.
//
//   {
//     const TScopedFlag opening(FOpeningFile);  // FOpeningFile is true from here
//     ...
//   }                                           // and as it was before from here
//
// Internal to core/data.
#pragma once

namespace wex {

class TScopedFlag {
 public:
  // Sets Flag, which must outlive the guard.
  explicit TScopedFlag(bool& Flag) : FFlag(Flag), FBefore(Flag) { FFlag = true; }
  // Puts back the value Flag had before, so that an inner scope does not end an outer one.
  ~TScopedFlag() { FFlag = FBefore; }
  TScopedFlag(const TScopedFlag&) = delete;
  TScopedFlag& operator=(const TScopedFlag&) = delete;

 private:
  bool& FFlag;
  bool FBefore;
};

}  // namespace wex
