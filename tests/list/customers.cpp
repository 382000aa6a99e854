/*
 * Publishes the fields and owned objects of the order, address and customer classes under the
 * names by which datasets find them, and keeps one count of living customers, raised on
 * construction and lowered on destruction.
 */
#include "customers.h"

#include "rtl/typinfo/register.h"

namespace listtest {

namespace {
Integer living = 0;
}  // namespace

RTL_IMPLEMENT_CLASS(TOrder)
RTL_PUBLISHED(TOrder) {
  P.Property("Number", &TOrder::FNumber, &TOrder::FNumber);
  P.Property("Total", &TOrder::FTotal, &TOrder::FTotal);
}

RTL_IMPLEMENT_CLASS(TAddress)
RTL_PUBLISHED(TAddress) {
  P.Property("Street", &TAddress::FStreet, &TAddress::FStreet);
  P.Property("City", &TAddress::FCity, &TAddress::FCity);
}

RTL_IMPLEMENT_CLASS(TCustomer)
RTL_PUBLISHED(TCustomer) {
  P.Property("Name", &TCustomer::FName, &TCustomer::FName);
  P.Property("Rating", &TCustomer::FRating, &TCustomer::FRating);
  P.Property("City", &TCustomer::FCity, &TCustomer::FCity);
  // Address and Orders have no setter: a customer keeps the objects it was built with, and callers
  // change their contents through the pointer.
  P.Property("Address", &TCustomer::GetAddress);
  P.Property("Orders", &TCustomer::GetOrders);
}

TCustomer::TCustomer()
    : FAddress(std::make_unique<TAddress>()), FOrders(std::make_unique<TOrders>(this)) {
  ++living;
}

// Delegates to the default constructor, which makes the owned objects and counts the customer
// exactly once.
TCustomer::TCustomer(const String& Name, Integer Rating) : TCustomer() {
  FName = Name;
  FRating = Rating;
}

TCustomer::~TCustomer() { --living; }

Integer TCustomer::Living() { return living; }

// The collection creates and owns the order; the returned pointer is for the caller to use, not to
// delete.
TOrder* TCustomer::AddOrder(Integer Number, double Total) {
  TOrder* order = FOrders->Add();
  order->FNumber = Number;
  order->FTotal = Total;
  return order;
}

}  // namespace listtest
