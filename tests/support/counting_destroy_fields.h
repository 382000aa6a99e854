// TCountingDestroyFields<Base>: a dataset of class Base that counts the calls of its own
// DestroyFields, so that a test sees whether code outside the class reaches that override.
//
//   auto* stock = new wextest::TCountingDestroyFields<wextest::TMemoryDataSet>(Owner);
//   stock->RemoveFields();                   // stock->DestroyCalls is 1
#pragma once

#include "rtl/classes/object.h"
#include "rtl/system/types.h"

namespace wextest {

template <class Base>
class TCountingDestroyFields : public Base {
  RTL_DECLARE_CLASS_TEMPLATE(TCountingDestroyFields, Base, Base)

 public:
  using Base::Base;
  rtl::Integer DestroyCalls = 0;

 protected:
  void DestroyFields() override {
    ++DestroyCalls;
    Base::DestroyFields();
  }
};

}  // namespace wextest
