// Interface objects for the variant and interface tests: they count how often they are freed.
#pragma once

#include "rtl/system/interface.h"

namespace wextest {

// Answers IInterface only, and counts its destructions in *Freed.
class TProbe : public rtl::TInterfacedObject {
 public:
  explicit TProbe(int* Freed = nullptr) : FFreed(Freed) {}

 protected:
  ~TProbe() override {
    if (FFreed) ++*FFreed;
  }

 private:
  int* FFreed;
};

// Answers IDispatch as well.
class TDispatchProbe : public TProbe, public rtl::IDispatch {
 public:
  using TProbe::TProbe;
  bool QueryInterface(const rtl::TGUID& InterfaceID, void*& Obj) override {
    return rtl::AnswerInterface<rtl::IDispatch>(this, InterfaceID, Obj) ||
           TProbe::QueryInterface(InterfaceID, Obj);
  }
};

}  // namespace wextest
