// TRefusingDataSet<Base>: a dataset of class Base whose storage can be told to refuse its next
// edit, post or delete with EDatabaseError(Message), once, as a storage that locks a row would.
// Conformance makers use it to claim the caRefuse… abilities for their class.
//
//   auto* dataSet = new wextest::TRefusingDataSet<wex::TWexData>(Owner);
//   dataSet->RefuseNext(wextest::scPost, "row locked");   // the next InternalPost raises
//
// The refusal is checked before Base's own InternalEdit, InternalPost or InternalDelete runs,
// so a refused change leaves the storage as it was.
#pragma once

#include <optional>

#include "rtl/db/db_error.h"
#include "testing/dataset_conformance.h"

namespace wextest {

template <class Base>
class TRefusingDataSet : public Base {
  RTL_DECLARE_CLASS_TEMPLATE(TRefusingDataSet, Base, Base)

 public:
  using Base::Base;
  ~TRefusingDataSet() override {
    this->Destroying();
    this->Close();
  }

  void RefuseNext(TStorageChange Change, const rtl::String& Message) {
    FRefusal = Change;
    FMessage = Message;
  }

 protected:
  void InternalEdit() override {
    Check(scEdit);
    Base::InternalEdit();
  }
  void InternalPost() override {
    Check(scPost);
    Base::InternalPost();
  }
  void InternalDelete() override {
    Check(scDelete);
    Base::InternalDelete();
  }

 private:
  void Check(TStorageChange Change) {
    if (FRefusal != Change) return;
    FRefusal.reset();
    throw rtl::EDatabaseError(FMessage);
  }

  std::optional<TStorageChange> FRefusal;
  rtl::String FMessage;
};

}  // namespace wextest
