// The catalogue of the properties and events a dataset class of the library may publish: every
// one TWexData publishes (TWexCustomData's own and the framework's), each with its accessors,
// its default and its stored rule, written once. A class that derives from TWexCustomData
// publishes a short list of names over it, in the order a form file lists them, with its own
// members in their places:
//
//   RTL_PUBLISHED(TWexDataSet) {
//     using C = TWexDataSet;
//     PublishDataSetProperties(P, {"Active", "AutoCalcFields", "DataAssign", "DataFormat",
//                                  "DataPacket",
//                                  {"DataProvider", &C::GetDataProvider, &C::SetDataProvider},
//                                  "DataSetField", ..., "ReadOnly"});
//     PublishDataSetEvents(P, {"OnCreateNested",
//                              {"OnInitInstance", &C::GetOnInitInstance, &C::SetOnInitInstance}});
//   }
//
// Events come after the properties, in the order of their names: PublishDataSetEvents merges
// the framework's 24 with the ones a class names or brings, so no class lists the 24.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/data/wex_custom_data.h"
#include "core/export.h"
#include "rtl/typinfo/register.h"

namespace wex {

// One member in a class's list: a name of the catalogue, or a member of the class's own, given
// by its name (which also sets its place among the events) and its reader and writer (none for
// a read-only one), published as P.Property would. A member with a default or a stored rule of
// its own is published with P.Property between two lists.
template <class C>
class TDataSetMember {
 public:
  TDataSetMember(const char* Name) : FName(Name) {}
  explicit TDataSetMember(std::string_view Name) : FName(Name) {}
  template <class Reader, class Writer = std::nullptr_t>
  TDataSetMember(std::string_view Name, Reader Read, Writer Write = nullptr)
      : FName(Name),
        FPublish([Name, Read, Write](rtl::TPublisher<C>& P) { P.Property(Name, Read, Write); }) {}

  std::string_view Name() const { return FName; }
  // Publishes the member into P: as the class gave it, or from the catalogue.
  void PublishInto(rtl::TPublisher<C>& P) const;

 private:
  std::string_view FName;
  // Empty for a member of the catalogue.
  std::function<void(rtl::TPublisher<C>& P)> FPublish;
};

// Publishes the catalogue's property or event Name for a descendant of TWexCustomData. A name
// the catalogue does not hold raises EInvalidArgument when the class's members are first used.
WEXCORE_API void PublishDataSetProperty(rtl::TPublisher<TWexCustomData>& P, std::string_view Name);

// The framework's events that every dataset class publishes, in the order of their names.
WEXCORE_API std::span<const std::string_view> DataSetFrameworkEvents();

// Publishes Members in the order given.
template <class C>
void PublishDataSetProperties(
    rtl::TPublisher<C>& P, std::type_identity_t<std::initializer_list<TDataSetMember<C>>> Members) {
  for (const TDataSetMember<C>& member : Members) member.PublishInto(P);
}

// Publishes the framework's events together with Members, all in the order of their names.
template <class C>
void PublishDataSetEvents(
    rtl::TPublisher<C>& P,
    std::type_identity_t<std::initializer_list<TDataSetMember<C>>> Members = {}) {
  std::vector<TDataSetMember<C>> events(Members);
  for (std::string_view name : DataSetFrameworkEvents()) events.emplace_back(name);
  // The names are distinct, so no order among equals is to keep. (std::stable_sort's temporary
  // buffer trips AddressSanitizer's allocation check with this standard library.)
  std::sort(
      events.begin(), events.end(),
      [](const TDataSetMember<C>& A, const TDataSetMember<C>& B) { return A.Name() < B.Name(); });
  for (const TDataSetMember<C>& member : events) member.PublishInto(P);
}

template <class C>
void TDataSetMember<C>::PublishInto(rtl::TPublisher<C>& P) const {
  static_assert(std::is_base_of_v<TWexCustomData, C>, "the catalogue is for dataset classes");
  if (FPublish) {
    FPublish(P);
  } else {
    rtl::TPublisher<TWexCustomData> catalogue = P.template AsBase<TWexCustomData>();
    PublishDataSetProperty(catalogue, FName);
  }
}

}  // namespace wex
