// The reflection facility: a class publishes its properties in a few lines, and code that does
// not know the class lists, reads and writes them by name.
#include <cstdio>

#include "rtl/classes/persistent.h"
#include "rtl/system/currency.h"
#include "rtl/system/format.h"
#include "rtl/system/small_set.h"
#include "rtl/typinfo/register.h"
#include "rtl/typinfo/typinfo.h"
#include "tools/demo/demo.h"

namespace demo {

enum TBinding : rtl::Byte { bnPaperback, bnHardcover };
// Makes the names of the values known to the type information, so that a property of this type can
// be shown and set as text.
RTL_ENUMERATION(TBinding, bnPaperback, bnHardcover)
enum TTopic : rtl::Byte { tpData, tpDesign, tpHistory };
RTL_ENUMERATION(TTopic, tpData, tpDesign, tpHistory)

class TBook : public rtl::TPersistent {
  // Goes together with RTL_IMPLEMENT_CLASS below, which supplies the other half for the class.
  RTL_DECLARE_CLASS(TBook, rtl::TPersistent)

 public:
  rtl::String FTitle = "Tables and Their Keepers";
  rtl::Integer FPages = 412;
  TBinding FBinding = bnHardcover;
  rtl::TSmallSet<TTopic> FTopics{tpData, tpHistory};
  rtl::Currency FPrice = rtl::Currency::FromRaw(395000);
};

RTL_IMPLEMENT_CLASS(TBook)

RTL_PUBLISHED(TBook) {
  // The member is named twice because a property takes one way to read and one to write; here both
  // go straight to the field.
  P.Property("Title", &TBook::FTitle, &TBook::FTitle);
  P.Property("Pages", &TBook::FPages, &TBook::FPages);
  // The default is only recorded with the property and does not set the field: a new book still
  // starts as bnHardcover.
  P.Property("Binding", &TBook::FBinding, &TBook::FBinding).Default(bnPaperback);
  P.Property("Topics", &TBook::FTopics, &TBook::FTopics);
  P.Property("Price", &TBook::FPrice, &TBook::FPrice);
}

void Reflection() {
  using namespace rtl;
  TBook book;
  for (PPropInfo property : GetPropList(&book)) {
    const String kind = GetEnumName(TypeInfo<TTypeKind>(), property->Kind());
    std::printf("%s\n", Format("  %-8s %-14s %-16s %s",
                               {property->Name(), kind, property->PropType()->Name(),
                                VarToStr(GetPropValue(&book, property))})
                            .c_str());
  }

  SetPropValue(&book, "Binding", "BNPAPERBACK");
  SetPropValue(&book, "Topics", "[tpDesign, tpData]");
  std::printf("%s\n", Format("  %-40s %s, %s", {"after writing text by name:",
                                                VarToStr(GetPropValue(&book, "Binding")),
                                                VarToStr(GetPropValue(&book, "Topics"))})
                          .c_str());
}

}  // namespace demo
