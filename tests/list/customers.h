// The application classes of the object-backed dataset tests: customers with an address (a
// persistent object, which becomes an object field) and their orders (a collection, which
// becomes a nested dataset). Each class counts its living instances, so that tests see which
// row objects a dataset created and freed.
#pragma once

#include <memory>

#include "rtl/classes/collection.h"
#include "rtl/classes/persistent.h"

namespace listtest {

using namespace rtl;

class TOrder : public TCollectionItem {
  RTL_DECLARE_CLASS(TOrder, TCollectionItem)

 public:
  Integer FNumber = 0;
  double FTotal = 0;
};

using TOrders = TCollectionOf<TOrder>;

class TAddress : public TPersistent {
  RTL_DECLARE_CLASS(TAddress, TPersistent)

 public:
  String FStreet;
  String FCity;
};

class TCustomer : public TPersistent {
  RTL_DECLARE_CLASS(TCustomer, TPersistent)

 public:
  TCustomer();
  TCustomer(const String& Name, Integer Rating);
  ~TCustomer() override;

  // How many customers are alive.
  static Integer Living();

  TAddress* GetAddress() const { return FAddress.get(); }
  TCollection* GetOrders() const { return FOrders.get(); }
  TOrder* AddOrder(Integer Number, double Total);

  String FName;
  Integer FRating = 0;
  // Published between Rating and Address: a definition named like a child of Address.
  String FCity;

 private:
  std::unique_ptr<TAddress> FAddress;
  std::unique_ptr<TOrders> FOrders;
};

}  // namespace listtest
